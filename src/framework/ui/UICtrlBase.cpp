/*
 * Connects controller classes and their layer settings to layouts. Registering a class stores its
 * factory in one shared map and also gives the layout loader a callback that runs the factory and
 * then ReadSettings. Code that wants a controller by name goes through Add, which uses the same
 * map but reads no settings. Priorities may arrive as text or numbers, and ReadPriority turns both
 * into a LayerPriority.
 */
#include "framework/ui/UICtrlBase.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"
#include "framework/ui/CanvasUICtrl.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/WidgetLayoutTypes.h"

namespace GameFrameWork::UIHelper {

namespace {

std::map<std::string, UICtrlRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so classes can register during static initialisation in any order. The
    // std::less<> comparator lets find take a string_view without building a string.
    static std::map<std::string, UICtrlRegistry::Factory, std::less<>> factories;
    return factories;
}

struct PriorityName {
    std::string_view name;
    LayerPriority value;
};
constexpr PriorityName kPriorityNames[] = {
    {"Default_0", LayerPriority::Default_0},
    {"Spin_bottom_1", LayerPriority::Spin_bottom_1},
    {"Spin_item_A_3", LayerPriority::Spin_item_A_3},
    {"Spin_item_B_5", LayerPriority::Spin_item_B_5},
    {"Spin_Circle_7", LayerPriority::Spin_Circle_7},
    {"Spin_Prob_9", LayerPriority::Spin_Prob_9},
    {"PriorityMain_10", LayerPriority::PriorityMain_10},
    {"PriorityMainForSystem_20", LayerPriority::PriorityMainForSystem_20},
    {"PriorityShop_30", LayerPriority::PriorityShop_30},
    {"PriorityCommonMessageBoxTips_50", LayerPriority::PriorityCommonMessageBoxTips_50},
    {"PriorityNewPlayerGuide_80", LayerPriority::PriorityNewPlayerGuide_80},
    {"PrioritySys_100", LayerPriority::PrioritySys_100},
    {"PrioritySys_999", LayerPriority::PrioritySys_999},
};

// A layer priority given by member name or by number.
LayerPriority ReadPriority(const engine::ui::LayoutFields& f, std::string_view key,
                           LayerPriority fallback) {
    if (!f.Has(key)) return fallback;
    // Parsing with exceptions off yields a discarded value for bad JSON; that is not a string, so
    // it falls through to the integer read below.
    nlohmann::json value = nlohmann::json::parse(f.Json(key), nullptr, false);
    if (value.is_string()) {
        if (auto p = LayerPriorityFromName(value.get<std::string>())) return *p;
        f.Error("field \"" + std::string(key) + "\" names no layer priority");
        return fallback;
    }
    // The number is cast without a check against the table, so 25 stays 25 although no member has
    // that value.
    return static_cast<LayerPriority>(f.Int(key, static_cast<int>(fallback)));
}

void ReadCanvasUICtrl(engine::SceneObject& o, const engine::ui::LayoutFields& f) {
    auto* c = o.AddComponent<CanvasUICtrl>();
    c->CLayerPriority = ReadPriority(f, "CLayerPriority", c->CLayerPriority);
    c->OrderInLayer = f.Int("OrderInLayer", c->OrderInLayer);
}

}  // namespace

std::optional<LayerPriority> LayerPriorityFromName(std::string_view name) {
    // The match is exact and case-sensitive. A new enum member needs a row in kPriorityNames
    // before layouts can name it.
    for (const auto& p : kPriorityNames)
        if (p.name == name) return p.value;
    return std::nullopt;
}

void UICtrlBase::ApplySettings(const UICtrlBaseParam& s) {
    // Assigns only the UICtrlBaseParam part; the canvas handle and the view pointer stay
    // untouched.
    static_cast<UICtrlBaseParam&>(*this) = s;
}

UICtrlBaseParam UICtrlBase::Settings() const {
    return static_cast<const UICtrlBaseParam&>(*this);
}

void UICtrlBase::ReadSettings(const engine::ui::LayoutFields& f) {
    CLayerPriority = ReadPriority(f, "CLayerPriority", CLayerPriority);
    AlwaysShow = f.Bool("AlwaysShow", AlwaysShow);
    HideOtherLayerWhenThisOnTop =
        f.Bool("HideOtherLayerWhenThisOnTop", HideOtherLayerWhenThisOnTop);
    HideOtherLayerWhenThisOnTopByForce =
        f.Bool("HideOtherLayerWhenThisOnTopByForce", HideOtherLayerWhenThisOnTopByForce);
    IsFixed = f.Bool("IsFixed", IsFixed);
    IsCanKeyBack = f.Bool("IsCanKeyBack", IsCanKeyBack);
    // The result is cast straight to the enum, so the names must stand in the order of the enum's
    // numbers: "HideAndCache" is at position 3, and LayerState::HideAndCache is 3.
    LayerState = static_cast<UIHelper::LayerState>(
        f.Enum("LayerState", {"Default", "Show", "Hide", "HideAndCache", "Close"},
               static_cast<int>(LayerState)));
    LayerStyle = static_cast<LayerType>(
        f.Enum("LayerStyle", {"Def", "Main", "PopUp", "Fixed"}, static_cast<int>(LayerStyle)));
}

// The loader gets copies of name and factory first, because both are moved from in the last
// statement. Registering a name again replaces its factory in the map.
void UICtrlRegistry::Register(std::string name, Factory factory) {
    engine::ui::RegisterLayoutComponent(
        name, [factory](engine::SceneObject& o, const engine::ui::LayoutFields& f) {
            if (UICtrlBase* ctrl = factory(o)) ctrl->ReadSettings(f);
        });
    Factories()[std::move(name)] = std::move(factory);
}

bool UICtrlRegistry::Has(std::string_view name) {
    return Factories().find(name) != Factories().end();
}

// The new controller has its default settings; a caller with others has to pass them to
// ApplySettings.
UICtrlBase* UICtrlRegistry::Add(std::string_view name, engine::SceneObject& object) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second(object);
}

void UICtrlRegistry::RegisterFrameworkTypes() {
    static std::once_flag once;
    // Later calls skip the block, and a concurrent caller waits until the first has finished.
    std::call_once(once, [] {
        Register<UICtrlBase>("UICtrlBase");
        // This type goes to the layout loader alone and gets no entry in Factories(), since it is
        // not created through a UICtrlBase factory.
        engine::ui::RegisterLayoutComponent("CanvasUICtrl", ReadCanvasUICtrl);
        EventTriggerListener::RegisterLayoutType();
        RegisterWidgetLayoutTypes();
    });
}

}  // namespace GameFrameWork::UIHelper

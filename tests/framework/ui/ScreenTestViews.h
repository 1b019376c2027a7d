#pragma once
// Views for the screen-stack tests: each class takes its layout from a table
// (JSON text by view name) instead of a bundle and writes what happens to it
// into a shared journal.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/UIViewBase.h"

namespace screentest {

using GameFrameWork::UIHelper::GameUIManager;
using GameFrameWork::UIHelper::UIOpenViewParamsBase;
using GameFrameWork::UIHelper::UIViewBase;

inline std::map<std::string, std::string>& Layouts() {
    static std::map<std::string, std::string> layouts;
    return layouts;
}
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A screen layout: the root with a controller of `settings` (JSON fields) and a
// canvas, and one full-size image "Panel" so the screen can be hit.
inline std::string ScreenLayout(const std::string& name, const std::string& settings,
                                const std::string& ctrlType = "UICtrlBase") {
    std::string fields = settings.empty() ? "" : ", " + settings;
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + ctrlType + "\"" + fields +
           R"(}, {"type": "Canvas"}], "children": [{"name": "Panel", "rect": {"size": [400, 400]},
             "components": [{"type": "Image"}]}]})";
}

struct Probe {
    bool existedDuringLoad = true;
    int canvasOrderDuringLoad = -1;
    int updates = 0;
    int fixedUpdates = 0;
    std::function<void()> onUpdate;
};

template <class Tag>
class View : public UIViewBase {
  public:
    explicit View(std::shared_ptr<UIOpenViewParamsBase> p) : UIViewBase(Tag::Name, std::move(p)) {}
    View(std::shared_ptr<UIOpenViewParamsBase> p, const GameFrameWork::UIHelper::UICtrlBaseParam& s)
        : UIViewBase(Tag::Name, std::move(p), s) {}

    Probe probe;

    std::optional<engine::ui::LayoutTemplate> LoadView(const std::string& name) override {
        auto it = Layouts().find(name);
        if (it == Layouts().end()) return std::nullopt;
        return engine::ui::LayoutTemplate::Parse(it->second, name);
    }
    void LoadSuccess() override {
        probe.existedDuringLoad = GameUIManager::GetInstance()->IsExist(typeid(View<Tag>));
        probe.canvasOrderDuringLoad = CtrlBase()->CtrlCanvas->sortingOrder;
        Journal().push_back(ViewName() + ":load");
    }
    void LogicUpdate() override {
        ++probe.updates;
        if (probe.onUpdate) probe.onUpdate();
    }
    void LogicFixedUpdate() override { ++probe.fixedUpdates; }
    void ViewShowCallback() override { Journal().push_back(ViewName() + ":show"); }
    void ViewHideCallback() override { Journal().push_back(ViewName() + ":hide"); }
    void OnBack() override {
        Journal().push_back(ViewName() + ":back");
        UIViewBase::OnBack();
    }
};

struct TagA {
    static constexpr const char* Name = "ALayer";
};
struct TagB {
    static constexpr const char* Name = "BLayer";
};
struct TagC {
    static constexpr const char* Name = "CLayer";
};
struct TagD {
    static constexpr const char* Name = "DLayer";
};
using ViewA = View<TagA>;
using ViewB = View<TagB>;
using ViewC = View<TagC>;
using ViewD = View<TagD>;

}  // namespace screentest

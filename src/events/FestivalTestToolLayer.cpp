/*
 * Runs the developer screen: LoadSuccess wires four buttons and gives each time group it finds a
 * component that reads that group's input fields. Points go straight to the unit in focus, while
 * Reset clears and reloads the festivals at once and writes the typed times a second later.
 * Numbers are parsed strictly, and input that does not read writes no points or times and logs a
 * warning.
 */
#include "events/FestivalTestToolLayer.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/ui/CustomLayerShow.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "play/PlayDeveloperSetting.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using Time = GameFestivalUnit::TimeKind;

// ---------------------------------------------------------------- time fields

engine::ui::InputField* TestTimeInputField::Field(int i) const {
    // The nodes are numbered from 1, so callers pass their index plus one: index 0 is the year in
    // "InputField (1)", index 4 the minute in "InputField (5)".
    return GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::InputField>(
        Owner(), "InputField (" + std::to_string(i) + ")");
}

void TestTimeInputField::OnCreate() {
    // The subtraction carries over into day, month and year: 03:00 on 1 May fills in 19:00 on 30
    // April.
    const engine::DateTime t = engine::DateTime::Now().AddSeconds(-8 * 3600.0);
    const int parts[] = {t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute()};
    for (int i = 0; i < 5; ++i)
        if (auto* f = Field(i + 1)) f->SetTextWithoutNotify(std::to_string(parts[i]));
}

std::optional<engine::DateTime> TestTimeInputField::data() const {
    std::string v[5];
    for (int i = 0; i < 5; ++i)
        if (auto* f = Field(i + 1)) v[i] = f->GetText();
    // The fields as typed ("9:5:00" for a minute typed as 5), read as a date and time.
    int n[5] = {};
    for (int i = 0; i < 5; ++i) {
        auto [p, ec] = std::from_chars(v[i].data(), v[i].data() + v[i].size(), n[i]);
        // The whole text must be used up: "12a" stops at the "a" and is refused, and so is " 5",
        // since from_chars skips no blanks. A field that was not found left its string empty and
        // ends here too.
        if (v[i].empty() || ec != std::errc() || p != v[i].data() + v[i].size())
            return std::nullopt;
    }
    // The month is tested before DaysInMonth is asked about it, and the day limit follows the
    // month, so 31 April is refused.
    if (n[1] < 1 || n[1] > 12 || n[2] < 1 || n[2] > engine::DateTime::DaysInMonth(n[0], n[1]) ||
        n[3] < 0 || n[3] > 23 || n[4] < 0 || n[4] > 59 || n[0] < 1 || n[0] > 9999)
        return std::nullopt;
    return engine::DateTime(n[0], n[1], n[2], n[3], n[4], 0);
}

// ---------------------------------------------------------------- screen

void FestivalTestToolLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<FestivalTestToolLayerCtrl>(
        "FestivalTestToolLayerCtrl");
}

FestivalTestToolLayer::FestivalTestToolLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("FestivalTestToolLayer", std::move(param)) {}

bool FestivalTestToolLayer::Open() {
    if (!play::DeveloperSettingOn()) {
        engine::Log::Warning("festival test tool needs the developer setting");
        return false;
    }
    OpenViewManager::OpenLayer(std::string_view("FestivalTestToolLayer"), Bundle);
    return true;
}

engine::SceneObject* FestivalTestToolLayer::Find(const char* name) const {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(ViewRoot.Get(), name);
}

void FestivalTestToolLayer::LoadSuccess() {
    engine::SceneObject* screen = ViewRoot.Get();
    auto* show = screen->GetComponent<GameFrameWork::CustomLayerShow>();
    // A component the layout already carries is reused; a second one is not added.
    if (!show) show = screen->AddComponent<GameFrameWork::CustomLayerShow>();
    show->Init();
    show->GeneralLayerOpenAction();
    customLayerShow = show;
    // Reset later looks for this component on the same groups, so a group missing from the layout
    // makes Reset stop without writing times.
    for (const char* group : TimeGroups)
        if (engine::SceneObject* g = Find(group)) g->AddComponent<TestTimeInputField>();
    const std::pair<const char*, void (FestivalTestToolLayer::*)()> buttons[] = {
        {"Button_AddScore", &FestivalTestToolLayer::AddScore},
        {"Button_Reset", &FestivalTestToolLayer::Reset},
        {"Button_Reset_Net", &FestivalTestToolLayer::ResetNet},
        {"Button_Close", &FestivalTestToolLayer::CloseOrShow}};
    // The handler calls through `this`, so the view has to outlive its buttons' events.
    for (auto [name, action] : buttons)
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            Find(name), [this, action](engine::SceneObject*) { (this->*action)(); }, 1);
    if (engine::SceneObject* root = Find("Image_Bg"))
        root->Transform().localScale = PlayerSavedSetManager::Instance()->SetHWRelate();
}

void FestivalTestToolLayer::AddScore() {
    auto* field =
        GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::InputField>(
            ViewRoot.Get(), "InputField_AddScore");
    if (!field) return;
    const std::string& text = field->GetText();
    int points = 0;
    // A leading minus is accepted, so "-5" passes -5 on; "+5" and "5.0" are refused.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), points);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) {
        engine::Log::Warning("festival test tool: \"" + text + "\" is no whole number");
        return;
    }
    auto* manager = GameFestivalManager::GetInstance();
    // With no unit in focus the points are dropped without a message.
    if (GameFestivalUnit* unit = manager->GameFestivalList.Get(manager->FocusFestivalID()))
        unit->AddScoreTest(points);
}

void FestivalTestToolLayer::ResetNet() {
    // Only switched on; no button on this screen switches it off again.
    GameDef::FestivalNetworkFlag = true;
}

void FestivalTestToolLayer::Reset() {
    GameDef::FestivalNetworkFlag = true;
    auto* manager = GameFestivalManager::GetInstance();
    // Cleared before loading, so the reload does not meet the festivals of the previous run.
    manager->Clear();
    manager->LoadForRemot(engine::Application::BundlePath() + BuiltInBundle, true);
    // The five times as typed now, written once the bundle has been applied; the
    // write belongs to the festival manager, so closing the tool meanwhile keeps it.
    std::optional<engine::DateTime> times[5];
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject* group = Find(TimeGroups[i]);
        auto* fields = group ? group->GetComponent<TestTimeInputField>() : nullptr;
        times[i] = fields ? fields->data() : std::nullopt;
        // All five times or none: one group that does not read ends the method before the write is
        // scheduled. The flag, the clearing and the load above have already been done by then and
        // stay.
        if (!times[i]) {
            engine::Log::Warning(std::string("festival test tool: ") + TimeGroups[i] +
                                 " does not read as a time");
            return;
        }
    }
    // The closure gets its own copy of the times, so it needs neither this screen nor its input
    // fields when it runs.
    const std::array<std::optional<engine::DateTime>, 5> kept{times[0], times[1], times[2],
                                                              times[3], times[4]};
    engine::tween::DelayedCall(1.0f, [kept] {
        auto* m = GameFestivalManager::GetInstance();
        // Looked up only now, because the list was cleared and loaded again after the button was
        // pressed.
        GameFestivalUnit* unit = m->GameFestivalList.Get(m->FocusFestivalID());
        if (!unit) return;
        // The order must match TimeGroups, as both are walked with the same index: "Time_Start" at
        // 1 goes to Begin, "Time_Close" at 3 to Close.
        const Time kinds[] = {Time::Standby, Time::Begin, Time::End, Time::Close,
                              Time::AbandonReward};
        // Each value can be dereferenced unchecked, because Reset returns before scheduling this
        // when one is empty.
        for (int i = 0; i < 5; ++i) unit->SetTime(kinds[i], *kept[static_cast<size_t>(i)]);
    }).SetTarget(manager->Owner());
}

void FestivalTestToolLayer::CloseOrShow() {
    engine::SceneObject* panel = Find("Image_Bg");
    GameFrameWork::CustomLayerShow* show = customLayerShow.Get();
    // A hidden panel is brought back and the layer stays open; a visible panel, or none at all,
    // leads on to closing.
    if (panel && !panel->ActiveSelf()) {
        panel->SetActive(true);
        if (show) show->GeneralLayerOpenAction();
        return;
    }
    auto close = [] {
        OpenViewManager::CloseLayer(std::string_view("FestivalTestToolLayer"), Bundle);
    };
    // The layer's removal is handed to the closing action as its callback; without that component
    // it happens right away.
    if (show)
        show->GeneralLayerCloseAction(close);
    else
        close();
}

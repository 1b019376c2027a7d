// Play screen: the developer tool box and the developer level jump. Both are
// reachable only while the developer setting is on, and take only levels of
// the level table (1 to its count).

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "levels/LevelManager.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayDeveloperSetting.h"
#include "play/PlayManagers.h"
#include "puzzle/Level.h"

using GameFrameWork::GameDef;
using play::LM;

namespace {

// Writes to the first text found on or below the button. An element without an object, or a button
// without a text, is passed over silently.
void Label(const GameLayerCtrl::Element& button, const std::string& text) {
    if (engine::SceneObject* o = button.Get())
        if (auto* t = o->GetComponentInChildren<engine::ui::Text>(true)) t->text = text;
}

// Looks the component up on every call, so callers test the result each time and a missing object
// or component simply skips their work.
engine::ui::InputField* Field(const GameLayerCtrl::Element& e) {
    return e.Get() ? e.Get()->GetComponent<engine::ui::InputField>() : nullptr;
}

engine::ui::Toggle* ToggleOf(const GameLayerCtrl::Element& e) {
    return e.Get() ? e.Get()->GetComponent<engine::ui::Toggle>() : nullptr;
}

void ShowMessage(const std::string& text) {
    GameFrameWork::Messenger::Broadcast<std::string>("ShowMessage", text);
}

// A level of the table, or 0 (with the notice shown) for anything else.
int CheckedLevel(int level) {
    // The table's size serves as the highest level number, so serials have to run from 1 without
    // gaps. With 200 entries, 200 passes, while 0 and 201 bring the notice and return 0.
    const int configured = static_cast<int>(LM()->LevelConfigDic.size());
    if (level < 1 || level > configured) {
        ShowMessage("请重新输入关卡数");
        return 0;
    }
    return level;
}

}  // namespace

// Swaps the box for the button that opens it. That button appears only while the developer setting
// is on, so with the setting off this call hides both.
void GameLayer::HideToolBox() {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    if (engine::SceneObject* box = c->ToolBox.Get()) box->SetActive(false);
    if (engine::SceneObject* open = c->OpenToolBoxBtn.Get())
        open->SetActive(play::DeveloperSettingOn());
}

// Each label tells the flag's present state, not what a press would do. It has to run again after
// each flip, which is why the three flip buttons and the open button all call it.
void GameLayer::RefreshToolBoxLabels() {
    GameLayerCtrl* c = Ctrl();
    Label(c->SetSolveStateBtn, GameDef::TestLab_SolveState ? "有解" : "无解");
    Label(c->SetFaucetStateBtn, GameDef::TestLab_FaucetState ? "底流可用" : "底流不可用");
    Label(c->SetCanSendEvetnBtn, GameDef::IsUSRegion_EventTest ? "是US地区" : "不是US地区");
}

void GameLayer::BindToolBox() {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    // Runs before the setting is tested, so that a player's screen has the box and its open button
    // hidden although nothing else is set up.
    HideToolBox();
    if (!play::DeveloperSettingOn()) return;  // nothing of it is bound for players
    using GameFrameWork::EventTriggerListener;
    // The wrapper tests the layer and the setting at press time, not only at binding, so a button
    // already bound falls silent once the setting is turned off.
    auto bind = [this](const GameLayerCtrl::Element& e, std::function<void()> action) {
        EventTriggerListener::RigisterButtonEvent(
            e.Get(),
            [this, action = std::move(action)](engine::SceneObject*) {
                if (IsOpen() && play::DeveloperSettingOn()) action();
            },
            1, false);
    };
    bind(c->OpenToolBoxBtn, [this] {
        GameLayerCtrl* ctrl = Ctrl();
        RefreshToolBoxLabels();
        // Cleared without notifying, so that opening the box does not run the level listener bound
        // to this same field.
        if (auto* field = Field(ctrl->LevelInputField)) field->SetTextWithoutNotify("");
        if (engine::SceneObject* box = ctrl->ToolBox.Get()) box->SetActive(true);
        if (engine::SceneObject* open = ctrl->OpenToolBoxBtn.Get()) open->SetActive(false);
    });
    bind(c->CloseToolBoxBtn, [this] { HideToolBox(); });
    // Runs on each change of the text, not on a final confirmation. With 200 levels, typing 201
    // digit by digit sets the serial to 2, then 20, and then shows the notice and leaves it at 20.
    if (auto* field = Field(c->LevelInputField))
        field->onValueChanged.AddListener([this](const std::string& text) {
            if (!IsOpen() || !play::DeveloperSettingOn()) return;
            int level = 0;
            // Text that is no number is dropped without a word; only a number outside the table
            // brings the notice.
            if (!GameFrameWork::Extensions::IntTryParse(text, level)) return;
            if (CheckedLevel(level) > 0) LM()->CurLevelSerial = level;
        });
    // Completes the current level without touching CurLevelSerial, unlike SkipToLevel, which sets
    // the serial first and passes true.
    bind(c->SkipLevelBtn, [this] {
        OnCurLevelComplete(false);
        HideToolBox();
    });
    // The pointer to member lets one routine serve both LabelCount and CapacityCount. The value is
    // read through LM() at each use, never copied, so buttons and field work on the same number.
    auto counter = [this, bind](
                       const GameLayerCtrl::Element& minus, const GameLayerCtrl::Element& plus,
                       const GameLayerCtrl::Element& fieldElement, int LevelManager::*value) {
        auto show = [fieldElement, value] {
            if (auto* field = Field(fieldElement))
                field->SetTextWithoutNotify(std::to_string(LM()->*value));
        };
        show();
        bind(minus, [value, show] {
            // The count stops at 0: from 1 a press gives 0, and the next press only redraws the 0.
            if (LM()->*value > 0) LM()->*value -= 1;
            show();
        });
        bind(plus, [value, show] {
            LM()->*value += 1;
            show();
        });
        if (auto* field = Field(fieldElement))
            field->onValueChanged.AddListener([this, value](const std::string& text) {
                int n = 0;
                // A negative or unreadable entry leaves the count alone and the typed text
                // standing. With a count of 3, typing -2 keeps 3, and a press on plus then shows
                // 4.
                if (IsOpen() && GameFrameWork::Extensions::IntTryParse(text, n) && n >= 0)
                    LM()->*value = n;
            });
    };
    counter(c->ReduceLabelBtn, c->AddLabelBtn, c->LabelCountInputField, &LevelManager::LabelCount);
    counter(c->ReduceCapacityBtn, c->AddCapacityBtn, c->CapacityCountInputField,
            &LevelManager::CapacityCount);
    if (auto* t = ToggleOf(c->LabelControllerToggle)) {
        // The toggle shows the opposite of the flag: on means TwoLabelsInOneBottle is false. The
        // listener negates as well, so the two lines must change together.
        t->SetIsOnWithoutNotify(!LM()->TwoLabelsInOneBottle);
        t->onValueChanged.AddListener([](bool on) { LM()->TwoLabelsInOneBottle = !on; });
    }
    const std::pair<const GameLayerCtrl::Element*, bool LevelManager::*> mirrors[] = {
        {&c->RegenerationLevelToggle, &LevelManager::RegenerationLevel},
        {&c->RegenerationLabelToggle, &LevelManager::RegenerationLabel},
        {&c->CapacityModeToggle, &LevelManager::CapacityMode},
    };
    for (const auto& [element, flag] : mirrors)
        if (auto* t = ToggleOf(*element)) {
            t->SetIsOnWithoutNotify(LM()->*flag);
            // The init capture copies the member pointer, because C++17 does not allow a
            // structured binding to be captured by its plain name. The copy also outlives the
            // local array.
            t->onValueChanged.AddListener([flag = flag](bool on) { LM()->*flag = on; });
        }
    bind(c->RegenerationBtn, [this] {
        if (!LM()->RegenerationCurLevel() || !LM()->CurLevel) return;
        // The rebuild is a chain: background, bottle prefab, bottle list, prop bar.
        // RefreshBackground drops its callback when there is no controller, and the rest of the
        // chain then does not run.
        RefreshBackground([this] {
            InitBottlePrefab(Guard([this] {
                if (GameLayerCtrl* ctrl = Ctrl()) ctrl->Owner()->SetActive(true);
                InitBottleList(LM()->CurLevel.get());
                LayOutPropBar();
            }));
        });
    });
    bind(c->SetSolveStateBtn, [this] {
        GameDef::TestLab_SolveState = !GameDef::TestLab_SolveState;
        RefreshToolBoxLabels();
    });
    bind(c->SetFaucetStateBtn, [this] {
        GameDef::TestLab_FaucetState = !GameDef::TestLab_FaucetState;
        RefreshToolBoxLabels();
    });
    bind(c->SetCanSendEvetnBtn, [this] {
        GameDef::IsUSRegion_EventTest = !GameDef::IsUSRegion_EventTest;
        RefreshToolBoxLabels();
    });
    // The box closes first, then the mode is applied to the level, and the bottles are redrawn
    // last so that they show the change.
    auto fog = [this](puzzle::GameMode mode) {
        HideToolBox();
        LM()->AddLabelTestMethod(static_cast<int>(mode));
        RefreshBottlesDFUI();
    };
    bind(c->AddLabel1Btn, [fog] { fog(puzzle::GameMode::Label1); });
    bind(c->AddLabel2Btn, [fog] { fog(puzzle::GameMode::Label2); });
}

// The refusals come in order: setting off, infinite mode, level outside the table. Each returns
// before CurLevelSerial is written, so a refused jump changes nothing.
void GameLayer::SkipToLevel(int level) {
    if (!play::DeveloperSettingOn()) {
        engine::Log::Warning("GameLayer: the level jump needs the developer setting");
        return;
    }
    if (LM()->IsOpenInfiniteLevel()) {
        ShowMessage("The level jump is not available in the infinite mode");
        return;
    }
    if (CheckedLevel(level) == 0) return;
    // Set before the completion call, so that OnCurLevelComplete already runs with the chosen
    // serial.
    LM()->CurLevelSerial = level;
    OnCurLevelComplete(true);
}

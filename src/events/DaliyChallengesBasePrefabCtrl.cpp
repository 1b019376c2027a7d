/*
 * Draws one calendar cell from the state held by DailyChallengeManager and turns a tap on it into
 * a new selection. initData stores the cell's place and colours, then ReflashData works out the
 * day and picks one look for it. OnClick hands the cell's index to the manager and broadcasts a
 * message, so the cell does not redraw itself directly. The month's start and length must be
 * computed before a cell is drawn, which OnCreate sees to. Child nodes are looked up by name at
 * each redraw, and a missing one is skipped.
 */
#include "events/DaliyChallengesBasePrefabCtrl.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/DailyChallengeManager.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/LocalizationCtrl.h"

namespace tween = engine::tween;

namespace {

engine::SceneObject* Part(engine::SceneObject* root, const char* name) {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name);
}

void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

// Expects "#" and six hex digits, and the result is opaque. For "#5B352A", byte(1) reads "5B",
// which is 91, and gives 91 / 255, about 0.357. std::stoi throws if a pair does not start with a
// hex digit.
engine::Color Html(const char* hex) {
    auto byte = [hex](int at) {
        return static_cast<float>(std::stoi(std::string(hex + at, 2), nullptr, 16)) / 255.0f;
    };
    return {byte(1), byte(3), byte(5), 1.0f};
}

DailyChallengeManager* DC() {
    return DailyChallengeManager::GetInstance();
}

}  // namespace

void DaliyChallengesBasePrefabCtrl::OnCreate() {
    DailyChallengeManager* dc = DC();
    // StartOfMonth enters the day arithmetic below, so the -1 of a month not yet computed would
    // shift the days.
    if (dc->StartOfMonth == -1 || dc->EndOfMonth == -1) dc->ReflashMonthData();
    // The listener holds a handle and tests it before the call, so a tap that comes after the cell
    // is gone does nothing.
    engine::Handle<DaliyChallengesBasePrefabCtrl> self(this);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        Owner(),
        [self](engine::SceneObject*) {
            if (self) self->OnClick();
        },
        0);
}

int DaliyChallengesBasePrefabCtrl::Day() const {
    if (RowIndex == 0) return 0;
    const DailyChallengeManager* dc = DailyChallengeManager::GetInstance();
    // The weekday row comes first, so day 1 sits at index 7 plus the weekday of the 1st. With
    // StartOfMonth 3, index 10 gives 10 - 3 - 6 = 1, while index 9 gives 0 and shows no day.
    const int day = Index - dc->StartOfMonth - 6;
    return day >= 1 && day <= dc->EndOfMonth ? day : 0;
}

void DaliyChallengesBasePrefabCtrl::initData(int rowIndex, int columnIndex, int index) {
    // The colours must be set before ReflashData, which draws with them.
    TitleColor = Html("#5B352A");
    SelectColor = Html("#FFFFFF");
    ClearColor = Html("#18A743");
    UnClearColor = Html("#F91802");
    LockColor = Html("#731E06");
    RowIndex = rowIndex;
    ColumnIndex = columnIndex;
    Index = index;
    ReflashData();
}

void DaliyChallengesBasePrefabCtrl::SetTextColor(engine::Color color) {
    if (engine::SceneObject* label = Part(Owner(), "DayText"))
        if (auto* text = label->GetComponent<engine::ui::Text>()) text->color = color;
}

void DaliyChallengesBasePrefabCtrl::SetButton(bool shown, bool interactable) {
    if (auto* button = Owner()->GetComponent<engine::ui::Button>()) {
        button->interactable = interactable;
        button->SetEnabled(shown);
    }
}

// The first matching case wins: weekday title, outside the month, selected, future, then cleared
// or open. A selected day is therefore drawn as selected even when it is also cleared or in the
// future.
void DaliyChallengesBasePrefabCtrl::ReflashData() {
    engine::SceneObject* root = Owner();
    engine::SceneObject* label = Part(root, "DayText");
    engine::SceneObject* select = Part(root, "Selected");
    engine::SceneObject* clear = Part(root, "Cleared");
    engine::SceneObject* content = Part(root, "LockObj");
    auto* bg = root->GetComponent<engine::ui::Image>();
    // Without a content node, the day text and the background stand for it.
    auto showContent = [&](bool on) {
        if (content) {
            Show(content, on);
            return;
        }
        Show(label, on);
        if (bg) bg->color.a = on ? 1.0f : 0.0f;
    };
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    if (RowIndex == 0) {
        showContent(true);
        // Comes after showContent, which sets the background's alpha to 1 when there is no content
        // node; a title cell shows no background.
        if (bg) bg->color.a = 0;
        if (label) {
            // The text comes from a localization key made from the column: column 0 uses "b127"
            // and column 6 "b133". The component is added if the label has none.
            auto* key = label->GetComponent<LocalizationCtrl>();
            (key ? key : label->AddComponent<LocalizationCtrl>())
                ->SetKey("b" + std::to_string(127 + ColumnIndex));
        }
        Show(select, false);
        Show(clear, false);
        SetTextColor(TitleColor);
        return;
    }
    DailyChallengeManager* dc = DC();
    const int day = Index - dc->StartOfMonth - 6;
    // IsClear and DayIndex keep their earlier values in such a cell; Day() is what reports 0 for
    // it.
    if (day < 1 || day > dc->EndOfMonth) {
        showContent(false);
        Show(select, false);
        Show(clear, false);
        if (text) text->text.clear();
        SetButton(false, false);
        return;
    }
    showContent(true);
    if (text) text->text = std::to_string(day);
    IsClear = dc->IsDcClearLevel(day);
    DayIndex = day;
    // Both 0 and -1, a month without a record, count as not cleared. This also sets the colour
    // from which a selected day's text starts its tween.
    if (IsClear != 1) {
        Show(clear, false);
        SetButton(true, true);
        SetTextColor(UnClearColor);
    }
    if (day == dc->SelectIndex) {
        // Filled only while empty, so a cell claims the selection after OnClick has reset the
        // handle.
        if (!dc->SelectObj) dc->SelectObj = root;
        // The two ids are shared by all cells, so starting a selection here first stops the
        // animation of the cell selected before.
        tween::Kill("SelectImgAnim");
        tween::Kill("DateTextAnim");
        Show(select, true);
        SetButton(true, true);
        if (auto* image = select ? select->GetComponent<engine::ui::Image>() : nullptr) {
            image->color.a = 0;
            tween::Fade(image, 1, 0.5f).SetId("SelectImgAnim");
        }
        if (text) tween::ColorTo(text, SelectColor, 0.5f).SetId("DateTextAnim");
        return;
    }
    // The manager's DayIndex is today in the current month and the month's length in others. With
    // DayIndex 12, day 13 is locked; in another month of 30 days it is 30 and nothing is.
    if (day > dc->DayIndex) {
        Show(select, false);
        SetButton(false, false);
        engine::Color dim = LockColor;
        dim.a = 0.4f;
        SetTextColor(dim);
        return;
    }
    Show(select, false);
    if (IsClear == 1) {
        Show(clear, true);
        // The button stays visible but not interactable, which is what makes OnClick ignore a
        // cleared day.
        SetButton(true, false);
        SetTextColor(ClearColor);
    } else {
        SetButton(true, true);
        SetTextColor(UnClearColor);
    }
}

void DaliyChallengesBasePrefabCtrl::OnClick() {
    if (RowIndex < 1 || Day() < 1) return;
    // The tap arrives through the cell's listener, which knows nothing of the
    // button: a cleared day's button is off and a future day's is hidden.
    const auto* button = Owner()->GetComponent<engine::ui::Button>();
    if (!button || !button->Enabled() || !button->IsInteractable()) return;
    DailyChallengeManager* dc = DC();
    // Must come before the broadcast: a redraw does not replace a handle that is still set, so it
    // would go on pointing at the old cell.
    dc->SelectObj.Reset();
    dc->SwitchSelectDay(Index);
    GameFrameWork::Messenger::Broadcast("MSG_DC_REFLASH_DDTE");
}

void DaliyChallengesBasePrefabCtrl::TestOut() const {
    const DailyChallengeManager* dc = DailyChallengeManager::GetInstance();
    GameFrameWork::Mydebug::Log(
        "DC 点击按钮 Year:" + std::to_string(dc->YearIndex) +
        " Month:" + std::to_string(dc->MonthIndex) + " Row:" + std::to_string(RowIndex) +
        " Column:" + std::to_string(ColumnIndex) + " Index:" + std::to_string(Index) + " ");
    GameFrameWork::Mydebug::Log("DC 点击按钮 StartOfMonth" + std::to_string(dc->StartOfMonth) +
                                " ");
    for (int d = 1; d <= 19; ++d)
        GameFrameWork::Mydebug::Log(std::to_string(d) + "号是星期几" +
                                    std::to_string(dc->ReturnWeeks(d)));
}

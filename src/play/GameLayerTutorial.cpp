// Play screen: the first levels' lessons and the idle finger guide's bookkeeping.

#include <string>

#include "arena/DataController.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/GameTool.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayManagers.h"
#include "puzzle/Level.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"

using play::LM;
using puzzle::PropType;

namespace {

// Tells whether the prop is offered at all, not whether the player owns one; the owned number
// comes from GetCount. Without a PropManager nothing is available.
bool Available(PropType type) {
    if (!PropManager::HasInstance()) return false;
    for (auto p : PropManager::Instance()->AvailableProps)
        if (p == type) return true;
    return false;
}

// The setting is stored as text, and only exactly "0" counts as never used. Any other text stops
// the forced first use.
bool NeverUsed(PlayerDataType type) {
    return PlayerSavedSetManager::GetPlayerData(type) == "0";
}

}  // namespace

// Finds the button now but opens the guide mask only after the delay. It does not test whether the
// prop is owned or was used before; that choice is left to the callers.
void GameLayer::ForceFirstUse(const char* name, float delay) {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    engine::Handle<engine::SceneObject> button(
        GameFrameWork::SceneObjectHelper::FindTheChildNode(c->Owner(), name));
    if (!button) return;
    GameFrameWork::Mydebug::Log("强制使用免费道具");
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        Guard([button] {
            // Resolved again when the delay is over, so a button that has gone by then brings no
            // mask.
            if (engine::SceneObject* b = button.Get())
                GameFrameWork::Messenger::Broadcast<engine::SceneObject*>("OpenGuideMask", b);
        }),
        delay);
}

// Sets the tool row for the current level and starts that level's lesson. Levels 1 to 5 and 10
// return from their own branch; 6 to 9 and the default branch go on to the faucet lesson at the
// end, so a new case must choose between return and break.
void GameLayer::Tutorial() {
    GameLayerCtrl* c = Ctrl();
    LevelManager* lm = LM();
    if (!c || !lm) return;
    const int level = lm->CurLevelSerial;
    auto show = [c](const char* name, bool on) {
        // Nodes are looked up by name on each call, and a name the layout lacks is skipped.
        // Renaming a node therefore switches it out of this logic without an error.
        if (engine::SceneObject* o =
                GameFrameWork::SceneObjectHelper::FindTheChildNode(c->Owner(), name))
            o->SetActive(on);
    };
    const bool dailyPopUp = DailyChallengeManager::IsPopWindowMode &&
                            DailyChallengeManager::HasInstance() &&
                            DailyChallengeManager::Instance()->IsOpenDaliyLevel;
    const bool newFlavour = lm->IsNewTutorial;
    const puzzle::Level* cur = lm->CurLevel.get();
    // Either flag counts as fog, and fog keeps the faucet from being forced below.
    const bool fog = cur && (cur->IsDF || cur->IsAllDF);
    const bool ownsFaucet =
        PropManager::HasInstance() && PropManager::Instance()->GetCount(PropType::Faucet) >= 1;
    const bool faucetDone =
        PropManager::HasInstance() && PropManager::Instance()->FaucetTutorialFinished;
    // The row every level from 3 on starts from.
    auto asLevelFour = [&](bool undoAndAdd) {
        show("TutorialText", false);
        show("ResetBtn", true);
        // Undo and Add share one switch: off on levels 2 and 3, on from level 4.
        show("UndoBtn", undoAndAdd);
        show("BackBtn", dailyPopUp);
        show("PauseBtn", !dailyPopUp);
        show("GoldBtn", Monetized());
        show("SkipBtn", false);
        show("HintBtn", false);
        show("AddBtn", undoAndAdd);
        show("ShuffleBtn", false);
        show("FaucetBtn", false);
    };

    if (level == 1) {
        for (const char* name : {"TutorialText", "ResetBtn", "UndoBtn", "PauseBtn", "GoldBtn",
                                 "SkipBtn", "HintBtn", "AddBtn", "ShuffleBtn", "FaucetBtn"})
            show(name, false);
        // Kept as a handle because it is used twice: now to place the text, and again after the
        // delay, when the view may be gone.
        engine::Handle<engine::SceneObject> first(ViewAt(0));
        if (engine::SceneObject* text = c->GuideText.Get(); text && first) {
            const engine::Vector2 at = engine::ui::LocalPosition(*first);
            // Half the bottle's drawn height, so that the text sits 100 above its top edge when
            // the pivot is central. With y at -50, a height of 400 and a scale of 0.5, half is 100
            // and the text goes to 150.
            const float half = engine::ui::RectSize(*first).y * first->Transform().localScale.y / 2;
            engine::ui::SetLocalPosition(*text, {at.x, at.y + 100 + half});
            text->SetActive(true);
        }
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            Guard([first] {
                if (engine::SceneObject* v = first.Get())
                    GameFrameWork::Messenger::Broadcast<engine::SceneObject*>("MSG_SHOW_FINGER", v);
            }),
            0.15f);
        return;
    }
    if (level == 2) {
        asLevelFour(false);
        // Has to follow asLevelFour, which hides this same banner.
        show("TutorialText", true);
        if (engine::SceneObject* banner = c->TutorialText.Get())
            if (auto* text = banner->GetComponentInChildren<engine::ui::Text>(true))
                text->text = LocalizationManager::GetInstance()->GetText("b45");
        return;
    }
    // Reached by every level except 1 and 2, which have returned by now.
    DeleteClikTip();
    bool faucetForced = false;
    switch (level) {
        case 3:
            asLevelFour(false);
            return;
        case 4:
            asLevelFour(true);
            return;
        case 5:
            // Only on the first way through: with a MaxLevelSerial of 5 the message may appear,
            // while a replay with a maximum of 8 stays quiet.
            if (lm->CurLevelSerial >= lm->MaxLevelSerial) {
                auto* rank = MyLeaderboard::DataController::GetInstance();
                if (rank->IsShowRank() && MyLeaderboard::DataController::RankSwitch())
                    GameFrameWork::Messenger::Broadcast<std::string>(
                        GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE,
                        LocalizationManager::GetInstance()->GetText("b70"));
            }
            asLevelFour(true);
            // The new flavour teaches the Add button here; the other one does so on level 7, with
            // a longer delay. Both stop once the button has been used.
            if (newFlavour && NeverUsed(PlayerDataType::UsedAddCount))
                ForceFirstUse("AddBtn", 0.1f);
            return;
        case 6:
        case 7:
        case 8:
        case 9:
            asLevelFour(true);
            // On these levels the faucet shows only in the new flavour. Level 9 can still switch
            // it on for the other one below.
            show("FaucetBtn", newFlavour && Available(PropType::Faucet));
            if (level == 7 && !newFlavour && NeverUsed(PlayerDataType::UsedAddCount))
                ForceFirstUse("AddBtn", 0.3f);
            if (level == 9) {
                // Shuffle takes precedence on level 9: the faucet is looked at only when Shuffle
                // is not available, so at most one of the two is forced.
                if (Available(PropType::Shuffle)) {
                    show("ShuffleBtn", true);
                    if (NeverUsed(PlayerDataType::UsedShuffleCount))
                        ForceFirstUse("ShuffleBtn", 0.1f);
                } else if (Available(PropType::Faucet)) {
                    show("FaucetBtn", true);
                    // Forced only in the old flavour, with the faucet tutorial unfinished, at
                    // least one faucet owned and no fog. The result is kept because it also holds
                    // back the finger on the bottle at the end.
                    faucetForced = !newFlavour && !faucetDone && ownsFaucet && !fog;
                    if (faucetForced) ForceFirstUse("FaucetBtn", 0.1f);
                }
            }
            break;
        case 10:
            asLevelFour(true);
            show("ShuffleBtn", Available(PropType::Shuffle));
            show("FaucetBtn", Available(PropType::Faucet));
            if (Available(PropType::Hint)) {
                show("HintBtn", true);
                // The only forced use on level 10. The return below skips the faucet lesson, so
                // the finger is not sent to a bottle here.
                if (NeverUsed(PlayerDataType::UsedHintCount)) ForceFirstUse("HintBtn", 0.1f);
            }
            return;
        default:
            // 11 and above, and 0.
            show("TutorialText", false);
            show("ResetBtn", true);
            show("UndoBtn", true);
            show("BackBtn", dailyPopUp);
            show("PauseBtn", !dailyPopUp);
            show("GoldBtn", Monetized());
            show("AddBtn", true);
            // From here on availability alone decides these three buttons, with no regard to the
            // tutorial flavour.
            show("HintBtn", Available(PropType::Hint));
            show("ShuffleBtn", Available(PropType::Shuffle));
            show("FaucetBtn", Available(PropType::Faucet));
            // The same conditions as on level 9, and the infinite mode is left out as well.
            faucetForced = Available(PropType::Faucet) && !newFlavour && !faucetDone &&
                           ownsFaucet && !fog && !lm->IsOpenInfiniteLevel();
            if (faucetForced) ForceFirstUse("FaucetBtn", 0.1f);
            break;
    }
    // The lesson takes one bottle first: point at it as level 1 does, unless
    // the faucet button's forced use leads there.
    if (FaucetLessonRuns() && !faucetForced && cur && !cur->IsCompleted())
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            Guard([this] { PointAtFaucetLesson(); }), 0.15f);
}

// Points at the third bottle from the end: with 6 bottles that is index 3. Tutorial calls it after
// a delay, so the count is the one at that moment; without a view no finger is requested.
void GameLayer::PointAtFaucetLesson() {
    if (engine::SceneObject* first = ViewAt(static_cast<int>(BottleList.size()) - 3))
        GameFrameWork::Messenger::Broadcast<engine::SceneObject*>("MSG_SHOW_FINGER", first);
}

// ---------------------------------------------------------------- idle finger guide

void GameLayer::FingerGuideManager(ClickType nowClickType) {
    // Below level 13 the method does nothing, so neither the timer nor the counters change.
    if (LM()->CurLevelSerial < 13) return;
    // Taken before the switch because run and pause both clear IsFingerShowing; read later, it
    // would miss a finger that was on screen when the click came. ShowAddCount does not count
    // towards it.
    const bool engaged = IsFingerShowing || ShowUndoCount > 0 || ShowFaucatCount > 0;
    // Differs from pause only in the timer flag. Both clear IsFingerShowing but leave the pointer
    // object itself to hide.
    auto run = [this] {
        IsCanCountTimer = true;
        IsFingerShowing = false;
    };
    auto pause = [this] {
        IsCanCountTimer = false;
        IsFingerShowing = false;
    };
    auto clearAll = [this] { UseResetCount = ShowFaucatCount = ShowUndoCount = ShowAddCount = 0; };
    auto hide = [this] {
        if (GameLayerCtrl* c = Ctrl())
            if (engine::SceneObject* pointer = c->FingerGuideAnim.Get()) pointer->SetActive(false);
    };
    const std::string label = GameFrameWork::GameTool::Level2304Lable();
    auto note = [&](const char* what) {
        GameFrameWork::Mydebug::Log("<color=green>" + label + what +
                                    std::to_string(PlayerSleepTime) + "</color>");
    };
    switch (nowClickType) {
        case ClickType::GameInit:
            // A fresh start waits with the timer stopped and all counters at 0. If the guide was
            // engaged, the counters stay and the timer runs at once.
            if (!engaged) {
                pause();
                PlayerSleepTime = 10;
                clearAll();
            } else {
                // While the faucet animation plays the event is dropped whole: timer, counters and
                // pointer stay as they are, and the closing log is skipped.
                if (IsFaucetAniShowing) return;
                run();
                PlayerSleepTime = 10;
                hide();
            }
            break;
        case ClickType::ClickedAdd:
        case ClickType::ClickedUndo:
        case ClickType::ClickedFaucetDone:
            run();
            PlayerSleepTime = 10;
            clearAll();
            if (engaged) hide();
            break;
        case ClickType::ClickedReset:
            run();
            PlayerSleepTime = 10;
            // UseResetCount is left out, since resets are counted in a row: two without an engaged
            // guide give 2, and a reset while engaged starts again at 1. The Add, Undo and
            // finished-faucet clicks bring it back to 0.
            ShowFaucatCount = ShowUndoCount = ShowAddCount = 0;
            if (engaged) {
                UseResetCount = 1;
                hide();
            } else {
                ++UseResetCount;
            }
            break;
        case ClickType::ClickedFaucetSelect:
        case ClickType::ClickedOpenTimeReward:
        case ClickType::ClickedOpenPause:
        case ClickType::ClickedOpenShop:
            // Opening a panel or choosing the faucet only stops the clock. Unless the guide was
            // engaged, PlayerSleepTime is kept, so a value of 6 is still there for the matching
            // close or cancel.
            pause();
            if (engaged) {
                PlayerSleepTime = 10;
                hide();
            } else {
                note("pause timer T:");
            }
            break;
        case ClickType::ClickedFaucetCancel:
        case ClickType::ClickedCloseTimeReward:
        case ClickType::ClickedClosePause:
        case ClickType::ClickedCloseShop:
            // The opening click has already cleared IsFingerShowing, so here engaged rests on the
            // two Show counters unless a finger appeared in between.
            if (!engaged) {
                run();
                note("resume timer T:");
            } else {
                if (IsFaucetAniShowing) return;
                run();
                PlayerSleepTime = 10;
                hide();
            }
            break;
        case ClickType::LevelComplete:
            run();
            PlayerSleepTime = 10;
            UseResetCount = ShowFaucatCount = ShowUndoCount = 0;
            // Hidden whether or not the guide was engaged, as the pointer must not stay over a
            // finished level.
            hide();
            break;
        default:
            // Any other click restarts the wait at 10 but leaves the counters, so the guide's
            // progress survives it. During the faucet animation it is ignored.
            if (IsFaucetAniShowing) return;
            run();
            PlayerSleepTime = 10;
            if (engaged) hide();
            break;
    }
    GameFrameWork::Mydebug::Log("<color=green>" + label + "R:" + std::to_string(UseResetCount) +
                                " T:" + std::to_string(PlayerSleepTime) +
                                " FGshow:" + (IsFingerShowing ? "True" : "False") +
                                " isCanTimer:" + (IsCanCountTimer ? "True" : "False") +
                                " type:" + std::to_string(static_cast<int>(nowClickType)) +
                                " fauce:" + (IsFaucetAniShowing ? "True" : "False") + "</color>");
}

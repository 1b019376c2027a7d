// Play screen: taps on bottle views (lift, choose the target, pour or put
// back), the pour's completion, click tips and the infinite mode's step score.

#include <cstdio>
#include <optional>
#include <string>

#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/Extensions.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "levels/GameTool.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayManagers.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Bottle.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"

using GameFrameWork::UserFileData;
using play::LM;
using play::Store;
using puzzle::Act_Kind;
using puzzle::BottleCtrl;
using puzzle::BottlePart;

namespace {

// "gga_tutorial" values: the level, then the step padded to three digits.
std::string TutorialValue(int serial, int step) {
    // Level 2 at step 7 gives "2007". Three digits are a minimum, so step 1000 on that level gives
    // "21000". The buffer holds the widest int.
    char pad[16];
    std::snprintf(pad, sizeof pad, "%03d", step);
    return std::to_string(serial) + pad;
}

// Without a PropManager no faucet is on offer, so the lesson that depends on it cannot run.
bool FaucetAvailable() {
    if (!PropManager::HasInstance()) return false;
    for (auto p : PropManager::Instance()->AvailableProps)
        if (p == puzzle::PropType::Faucet) return true;
    return false;
}

}  // namespace

// Three units play the long clip, two the middle one, and any other amount the short one. The
// second set needs both one of the three groups and IsOverwriteDone.
ClipType GameLayer::PourClip(int poured) {
    auto* sdk = MySdkTool::GetInstance();
    const int group = sdk->OverwriteInstallFirebaseGroup;
    const bool setB = (group == 40 || group == 43 || group == 46) && sdk->IsOverwriteDone();
    if (poured == 3) return setB ? ClipType::Water_long_2 : ClipType::Water_long;
    if (poured == 2) return setB ? ClipType::Water_mid_2 : ClipType::Water_mid;
    return setB ? ClipType::Water_short_2 : ClipType::Water_short;
}

// Spreadsheet column names counted from zero: 0 is A, 25 is Z, 26 is AA. PourAttempt passes -1 for
// a bottle without a view and gets "-1" back.
std::string GameLayer::ExcelAlphabetFromNumber(int n) {
    if (n < 0) return "-1";
    std::string letters;
    while (n >= 0) {
        letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
        // The extra -1 is needed because there is no zero digit. For 26 the first round writes A
        // and leaves 26 / 26 - 1 = 0, which writes a second A; without it the result would be BA.
        n = n / 26 - 1;
    }
    return letters;
}

// Level 10 is left out on purpose of the condition: 9 counts, and so does everything from 11 up.
// Without a PropManager the lesson counts as not finished, and FaucetLessonRuns then rules it out.
bool GameLayer::FaucetTutorialPending() const {
    const LevelManager* lm = LM();
    const int serial = lm->CurLevelSerial;
    const bool finished =
        PropManager::HasInstance() && PropManager::Instance()->FaucetTutorialFinished;
    return !lm->IsNewTutorial && (serial == 9 || serial >= 11) && !finished;
}

// Both taps ask this same question, so the lesson can't bind the first tap and let the second go
// free while its conditions hold.
bool GameLayer::FaucetLessonRuns() const {
    return FaucetTutorialPending() && FaucetAvailable() && !LM()->IsOpenInfiniteLevel();
}

// ---------------------------------------------------------------- tap

void GameLayer::OnBottleClick(engine::SceneObject* view) {
    // Handles both taps of a move. The first stores the source, the second the target, and a tap
    // that passes the checks is counted before PourAttempt runs. A tap refused by an early return
    // changes no tap counter.
    if (!view || closed_) return;
    LevelManager* lm = LM();
    puzzle::Level* level = lm->CurLevel.get();
    if (!level) return;
    // In shuffle mode the tap ends here whether or not the view can be shuffled, so it never
    // selects a bottle.
    if (ShuffleState) {
        if (CanShuffle(view)) Shuffle(view);
        return;
    }
    BottleCtrl* tappedCtrl = view->GetComponent<BottleCtrl>();
    if (!tappedCtrl) return;
    if (lm->IsOpenInfiniteLevel() && lm->InfiniteLevelStep == 5) return;
    // Each view has separate permission for the first and the second tap. The second check also
    // applies to a first tap, because no second bottle is chosen then either.
    if (!FirstBottle && !tappedCtrl->CanFirstBottleClick) return;
    if (!SecondBottle && !tappedCtrl->CanSecondBottleClick) return;
    const int serial = lm->CurLevelSerial;
    // Until the first effective step of level 1, only bottle 0 can be lifted and only the bottle
    // the finger points at can be the target. Tapping bottle 0 again to put it back is therefore
    // refused too.
    if (serial == 1 && level->EffectiveSteps() == 0) {
        if (!FirstBottle && view->Name() != "0") return;
        if (FirstBottle && ViewIndex(view) != FingerIndex) return;
    }
    GameLayerCtrl* c = Ctrl();
    if (serial == 1 && view->Name() == "0" && c)
        if (engine::SceneObject* text = c->GuideText.Get()) text->SetActive(false);

    // The view's name is the bottle's index in the level. A name that is no number or lies out of
    // range ends the tap, which is what makes the unchecked list access below valid.
    int index = 0;
    if (!GameFrameWork::Extensions::IntTryParse(view->Name(), index) || !level->IndexValid(index))
        return;
    const int count = static_cast<int>(level->BottleList.size());

    if (!FirstBottle) {
        // With the faucet on, only a bottle whose faucet marker is showing can be the source.
        if (FaucetState) {
            const engine::SceneObject* marker = tappedCtrl->Part(BottlePart::Faucet);
            if (!marker || !marker->ActiveSelf()) return;
        }
        FingerGuideManager(ClickType::ClickedTube);
        // The lesson fixes both bottles by their place from the end. With 8 bottles the source
        // must be index 5, and the finger then moves to 6, the target that the second tap demands.
        if (FaucetLessonRuns() && !level->IsCompleted()) {
            if (count < 2 || index != count - 3) return;
            if (engine::SceneObject* next = ViewAt(count - 2))
                GameFrameWork::Messenger::Broadcast<engine::SceneObject*>("MSG_SHOW_FINGER", next);
        }
        puzzle::Bottle* bottle = level->BottleList[static_cast<size_t>(index)].get();
        // An empty or completed bottle is not lifted, but the tap still goes on to CountTap.
        if (!bottle->IsEmpty() && !bottle->IsCompleted()) {
            FirstBottle = view;
            FirstBottleIndex = index;
            Initial = false;
            tappedCtrl->MoveUp();
            lm->RecordAct(FaucetState ? Act_Kind::Faucet_Select : Act_Kind::Bottle_Select,
                          level->GetActDataByBottleIndex(index));
            // FirstBottle must be set by now, since ShowClikTip finds no target without it. Its
            // search also sets FingerIndex, which the level 1 finger just below reads.
            if (CanClick()) ShowClikTip(view);
            if (serial == 1 && count > 1)
                if (engine::SceneObject* finger = ViewAt(FingerIndex))
                    GameFrameWork::Messenger::Broadcast<engine::SceneObject*>("MSG_SHOW_FINGER",
                                                                              finger);
            AudioManager::GetInstance()->PlayClip(ClipType::click_bottle_1);
        }
    } else if (!SecondBottle) {
        FingerGuideManager(ClickType::ClickedTube);
        // The lesson is skipped in the infinite mode, as on the first tap.
        if (FaucetLessonRuns()) {
            if (index != count - 2) return;
            GameFrameWork::Messenger::Broadcast("MSG_HIDE_FINGER");
            // Marked in memory and in the store before the pour is tried, so from here on the
            // lesson no longer counts as pending.
            PropManager::Instance()->FaucetTutorialFinished = true;
            Store()->SetBoolForKey("FaucetTutorialFinished", true, true);
        }
        SecondBottle = view;
        SecondBottleIndex = index;
    }

    // Lifting and choosing a target count separately, so one pour adds two. The call comes before
    // PourAttempt because that switches the faucet off, and the second tap of a faucet move would
    // then land in the wrong counter.
    CountTap();
    if (FirstBottle && SecondBottle && level->IndexValid(FirstBottleIndex) &&
        level->IndexValid(SecondBottleIndex))
        PourAttempt(view);
}

// FaucetState decides which pair of counters grows. Only the level totals are stored under the
// level's suffix; Acts and FMove are kept in memory here.
void GameLayer::CountTap() {
    const std::string suffix = LevelKeySuffix();
    if (FaucetState) {
        ++FMove;
        ++LevelAllFMove;
        Store()->SetIntForKey("LevelAllFMove" + suffix, LevelAllFMove, true);
    } else {
        ++Acts;
        ++LevelAllActs;
        Store()->SetIntForKey("LevelAllActs" + suffix, LevelAllActs, true);
    }
}

// ---------------------------------------------------------------- pour

void GameLayer::PourAttempt(engine::SceneObject* tapped) {
    // Makes the chosen move or hands it to RefusePour. The board changes at once and the animation
    // only follows it, so data about the board before the move is taken first, and the selection
    // is cleared at the end.
    LevelManager* lm = LM();
    puzzle::Level* level = lm->CurLevel.get();
    // Copies, because the members are reset and the faucet is switched off before this method has
    // finished with them.
    const int from = FirstBottleIndex, to = SecondBottleIndex;
    const bool faucet = FaucetState;
    // Counted before the move is checked, so that a tutorial error can report its own step number.
    // RefusePour takes the count back where the try should not stay counted.
    ++levelStep;
    ++EfficientStep_Play;
    ++EfficientStep_Play_Reset;
    Store()->SetIntForKey("EfficientStep_Play", EfficientStep_Play, true);
    if (!level->CanPour(from, to, faucet)) {
        RefusePour(tapped);
        return;
    }

    puzzle::Bottle* source = level->BottleList[static_cast<size_t>(from)].get();
    puzzle::Bottle* target = level->BottleList[static_cast<size_t>(to)].get();
    // What the move is, judged on the board before it.
    const bool targetWasEmpty = target->IsEmpty();
    int emptyBottles = 0;
    for (const auto& b : level->BottleList) emptyBottles += b->IsEmpty() ? 1 : 0;
    const int pourColour = source->GetPourOutColorIndex(faucet);
    // The faucet draws from the last colour group, a normal pour from the first. m is how much of
    // that run the target has room for.
    const std::vector<int> run = faucet ? source->GetLastColorIndexList()
                                        : source->GetFirstColorIndexList(source->IsFloat());
    const int colour = run.empty() ? 0 : run.front();
    const int m = std::min(static_cast<int>(run.size()), target->GetEmptyCountByColor(colour));
    bool effective, merge;
    if (targetWasEmpty) {
        // Moving a bottle of a single colour into an empty one gains nothing, so that is not
        // effective.
        effective = source->GetColorCount() > 1;
        merge = false;
    } else if (faucet) {
        effective = true;
        merge = source->GetCountOfLastColor() == m;
    } else {
        // A pour onto a colour is effective only if the whole run moves. A run of 3 with room for
        // 2 gives m = 2 and is not; with room for 3 it is, and it also counts as a merge.
        effective = source->GetCountOfFirstColor() == m;
        merge = effective;
    }

    int poured = 0;
    if (!level->SimulatePourColor(from, to, faucet, poured)) {
        engine::Log::Warning("GameLayer: the allowed pour " + std::to_string(from) + " -> " +
                             std::to_string(to) + " could not be made");
        // Only the target is given up. The source stays selected, so the next tap can choose
        // another target.
        SecondBottle.Reset();
        SecondBottleIndex = -1;
        FingerIndex = -1;
        return;
    }

    level->StepList.push_back(effective ? 1 : 0);
    if (effective) lm->ChangeLevelAllEffectiveSteps(1);
    if (merge && colour > 0) {
        // Makes the colour a valid index, with 0 in the slots added. Colour 0 never gets here, as
        // it also stands for an empty run.
        if (static_cast<int>(level->TubeArr.size()) <= colour)
            level->TubeArr.resize(static_cast<size_t>(colour) + 1, 0);
        level->TubeArr[static_cast<size_t>(colour)] = target->GetCountOfFirstColor() + m - 1;
        // Summed afresh because the slot above is overwritten, not added to; a running total would
        // keep the old value.
        int sum = 0;
        for (int v : level->TubeArr) sum += v;
        level->TubeCount = sum;
    }
    // Read after the pour, so the recorded act describes both bottles as the move left them.
    const std::string actFrom = level->GetActDataByBottleIndex(from);
    const std::string actTo = level->GetActDataByBottleIndex(to);
    lm->RecordAct(faucet ? Act_Kind::Faucet_Pour : Act_Kind::Bottle_Pour, actFrom + "#" + actTo);

    // First-move and first-merge data, now that the move is made.
    BottleCtrl* sourceCtrl = ViewCtrl(from);
    BottleCtrl* targetCtrl = ViewCtrl(to);
    const std::string fromCode = ExcelAlphabetFromNumber(sourceCtrl ? sourceCtrl->AbsoIndex : -1);
    const std::string toCode = ExcelAlphabetFromNumber(targetCtrl ? targetCtrl->AbsoIndex : -1);
    const std::string colourCode = ExcelAlphabetFromNumber(pourColour);
    DocumentStepsDetail_TrytoPlay(fromCode, toCode, colourCode, poured);
    DocumentStepsTime_TrytoPlay(faucet ? ClickType::ClickedFaucetDone : ClickType::ClickedTube);
    if (faucet) ++FaucetCount_Move_Merge;
    if (!IsSendEvent_Merge && !targetWasEmpty) {
        FirBottle_Merge = fromCode;
        SecBottle_Merge = toCode;
        EmptyBottle_Move = EmptyBottle_Merge = emptyBottles;
        DropColor_Merge = colourCode;
        SendEvent_FirstMerge();
    }
    if (!IsSendEvent_FirMove && targetWasEmpty) {
        FirBottle_Move = fromCode;
        SecBottle_Move = toCode;
        DropColor_Move = colourCode;
        SendEvent_FirstMove();
    }

    const int serial = lm->CurLevelSerial;
    // On the first three levels a pour that completes its target is sent as "step", and any other
    // pour that was made as "invalid".
    if (serial >= 1 && serial <= 3)
        MySdkTool::GetInstance()->MyTGAEvent("gga_tutorial",
                                             {target->IsCompleted() ? "step" : "invalid"},
                                             {TutorialValue(serial, levelStep)}, true, false);
    if (level->EffectiveSteps() == 1) level->FirestChooseBottle = from;
    CurLevelCompleted = LevelWon();
    Initial = false;
    // A copy for the callback, which may run after later moves have changed the member.
    const bool completed = CurLevelCompleted;

    AudioManager::GetInstance()->PlayClip(PourClip(poured));

    // The win waits for the animation to end. With a view missing there is nothing to animate, so
    // it is reported at once.
    if (sourceCtrl && targetCtrl)
        sourceCtrl->PourAnimation(targetCtrl, poured, faucet,
                                  Guard([this, completed] { PourFinished(completed); }));
    else if (completed)
        OnCurLevelComplete(false);

    // The faucet is paid for only here, after the pour was made, so a refused move costs nothing.
    if (faucet) {
        PropManager* props = PropManager::GetInstance();
        props->OnPropBeUsedInNormalGame(puzzle::PropType::Faucet, 1);
        ++LastFaucet;
        ChangeFaucetState(false);
        RefreshOtherPropEvent(puzzle::PropType::Faucet);
        bool usedOwned = false;
        // An active infinite faucet is free. Otherwise an owned one is spent first, and coins are
        // taken only when none is left and Monetized holds. usedOwned is true for an owned one
        // alone, so both other ways report 0.
        if (InfinitePropDic.find(puzzle::PropType::Faucet) == InfinitePropDic.end()) {
            if (props->GetCount(puzzle::PropType::Faucet) > 0) {
                props->ChangeCount(puzzle::PropType::Faucet, -1, false);
                FingerGuideManager(ClickType::ClickedFaucetDone);
                usedOwned = true;
            } else if (Monetized()) {
                play::PlayNeighbours::Get().ChangeCoin(-FaucetPrice, play::CoinLocation::NULL_);
                FingerGuideManager(ClickType::ClickedFaucetDone);
            }
        }
        play::PlayNeighbours::Get().CCConditionDetermination(2);
        RefreshPropUI(puzzle::PropType::Faucet);
        if (PlayerSavedSetManager::HasInstance())
            PlayerSavedSetManager::Instance()->AddFaucetUsedNum();
        PropReportEvent("bottom");
        GameFrameWork::GameTool::SendTGAEventGroup_gga_item_normal(puzzle::PropType::Faucet,
                                                                   usedOwned ? 1 : 0);
    }

    OnSuccessStep(to);
    if (sourceCtrl)
        if (engine::SceneObject* marker = sourceCtrl->Part(BottlePart::Faucet))
            marker->SetActive(faucet);
    // The handles must be empty before ShowClikTip runs: it then just hides the marks and leaves
    // FingerIndex at -1 instead of searching for a new target.
    FirstBottle.Reset();
    SecondBottle.Reset();
    FirstBottleIndex = SecondBottleIndex = -1;
    GameFrameWork::Messenger::Broadcast("MSG_HIDE_FINGER");
    FingerIndex = -1;
    ShowClikTip(tapped);
}

void GameLayer::RefusePour(engine::SceneObject* tapped) {
    // Puts the lifted bottle back and ends the selection. The faucet is not switched off here, so
    // the player can try again with it.
    LevelManager* lm = LM();
    puzzle::Level* level = lm->CurLevel.get();
    const int serial = lm->CurLevelSerial;
    // Tapping the lifted bottle again is a cancel, any other refused target an error. The two are
    // counted apart.
    const bool sameBottle = FirstBottleIndex == SecondBottleIndex;
    // A wrong target on levels 1 to 3 keeps its step and is sent under that number. Everywhere
    // else, and for a cancel, the three counters go back by one.
    if (serial >= 1 && serial <= 3 && !sameBottle) {
        MySdkTool::GetInstance()->MyTGAEvent("gga_tutorial", {"error"},
                                             {TutorialValue(serial, levelStep)}, true, false);
    } else {
        --levelStep;
        --EfficientStep_Play;
        --EfficientStep_Play_Reset;
        Store()->SetIntForKey("EfficientStep_Play", EfficientStep_Play, true);
    }
    if (!sameBottle) {
        ++ErrorClickBottleNum_Move;
        ++ErrorClickBottleNum_Merge;
        ++ErrorClickBottleNum_Play;
        Store()->SetIntForKey("ErrorClickBottleNum_Play", ErrorClickBottleNum_Play, true);
    } else {
        ++CancelClickBottleNum_Move;
        ++CancelClickBottleNum_Merge;
        ++CancelClickBottleNum_Play;
        Store()->SetIntForKey("CancelClickBottleNum_Play", CancelClickBottleNum_Play, true);
    }
    // The lowering and the recorded act both need the indices, so they come before the reset.
    if (BottleCtrl* lifted = ViewCtrl(FirstBottleIndex)) lifted->MoveDown();
    AudioManager::GetInstance()->PlayClip(ClipType::click_bottle_1);
    lm->RecordAct(FaucetState ? Act_Kind::Faucet_Cancel : Act_Kind::Bottle_Cancel,
                  level->GetActDataByBottleIndex(SecondBottleIndex));
    FirstBottle.Reset();
    SecondBottle.Reset();
    FirstBottleIndex = SecondBottleIndex = -1;
    ShowClikTip(tapped);
    if (serial == 1) GameFrameWork::Messenger::Broadcast("MSG_HIDE_FINGER");
}

void GameLayer::PourFinished(bool completed) {
    // PourAttempt clears its own selection, so after a running animation a bottle found here was
    // lifted in the meantime. Its marks are worked out again.
    if (LM()->CurLevelSerial == 2 && FirstBottle) ShowClikTip(FirstBottle.Get());
    // The endless board goes its own way whatever completed says, so no level win is reported from
    // here for it.
    if (LM()->IsOpenInfiniteLevel())
        InfinitePourFinished();
    else if (completed)
        OnCurLevelComplete(false);
}

// ---------------------------------------------------------------- click tips

void GameLayer::ShowClikTip(engine::SceneObject* view) {
    // Cleared before any early return, so wherever no marks apply there is no finger target
    // either.
    FingerIndex = -1;
    const int serial = LM()->CurLevelSerial;
    if (serial != 1 && serial != 2) return;
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* list = c ? c->GuideList.Get() : nullptr;
    const puzzle::Level* level = LM()->CurLevel.get();
    if (!list || !level) return;
    for (size_t i = 0; i < list->ChildCount(); ++i) list->Child(i)->SetActive(false);
    if (!FirstBottle) return;
    const int from = ViewIndex(view ? view : FirstBottle.Get());
    // Marks and bottles belong together by index, and the shorter list ends the loop.
    for (int i = 0;
         i < static_cast<int>(level->BottleList.size()) && i < static_cast<int>(list->ChildCount());
         ++i) {
        if (i == from) continue;
        engine::SceneObject* tip = list->Child(static_cast<size_t>(i));
        // The first lesson's guard takes only the finger's bottle: the marks agree.
        const bool lesson = serial == 1 && level->EffectiveSteps() == 0;
        // If bottles 1 and 2 could both take the pour from bottle 0, the first lesson marks only 1
        // as right. Later on both are right, and the finger still stays on 1, the first match.
        const bool allowed = level->CanPour(from, i, false) && (!lesson || FingerIndex < 0);
        if (auto* image = tip->GetComponent<engine::ui::Image>()) {
            const ClickTipSprite& look = allowed ? c->Right : c->Wrong;
            image->sprite = look.sprite;
            image->color = look.color;
        }
        tip->SetActive(true);
        if (allowed && FingerIndex < 0) FingerIndex = i;
    }
}

void GameLayer::InitGuideImage() {
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* list = c ? c->GuideList.Get() : nullptr;
    if (!list) return;
    for (size_t i = 0; i < list->ChildCount(); ++i) engine::Destroy(list->Child(i));
    // The old marks are removed on every level, but new ones are made only up to level 2.
    if (LM()->CurLevelSerial > 2) return;
    for (const auto& handle : BottleList) {
        engine::SceneObject* bottle = handle.Get();
        if (!bottle) continue;
        engine::SceneObject* mark = engine::CreateObject("image", list);
        auto* image = mark->AddComponent<engine::ui::Image>();
        // The mark must not catch touches meant for a bottle.
        image->raycastTarget = false;
        mark->Transform().sizeDelta = {72, 72};
        // The mark sits 200 plus half the bottle's height above its position: at y 100 with a
        // height of 400 that is 500.
        const engine::Vector2 at = engine::ui::LocalPosition(*bottle);
        engine::ui::SetLocalPosition(*mark,
                                     {at.x, at.y + 200 + engine::ui::RectSize(*bottle).y / 2});
        mark->SetActive(false);
    }
}

// Hides the marks but keeps the objects, so ShowClikTip can show them again. FingerIndex is left
// as it is.
void GameLayer::DeleteClikTip() {
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* list = c ? c->GuideList.Get() : nullptr;
    if (!list) return;
    for (size_t i = 0; i < list->ChildCount(); ++i) list->Child(i)->SetActive(false);
}

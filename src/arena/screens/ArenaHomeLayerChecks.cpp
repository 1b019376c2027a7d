// The arena home's three pop-up step machines and their checks. A state runs
// when it is its machine's current state and the machine is not paused; it
// pauses the machine, logs, and runs its check with a `next` that moves the
// machine on. States are tested in order within one fixed step, so checks
// that pass at once all run in the same step.

#include <exception>
#include <string>
#include <vector>

#include "arena/ArenaManager.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "arena/screens/ArenaHomeLayer.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/FestivalEntrance.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "events/recurring/CyclicalFestivalEntrance.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "home/HomeNeighbours.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/PlayNeighbours.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using home::HomeNeighbours;
namespace tween = engine::tween;

namespace {

// Short access to the shared home helper. The checks ask it whether a pop-up is due and open
// pop-ups through its OpenPopUp, whose result tells them whether to wait or to move on.
HomeNeighbours& N() {
    return HomeNeighbours::Get();
}

void Yellow(const std::string& text) {
    engine::Log::Info("<color=yellow>" + text + "</color>");
}

// Null for a missing parent and for an index past the last child, so lookups can be chained:
// ChildAt(ChildAt(board, 1), 1) gives null when either level is absent, and one test at the end is
// enough.
engine::SceneObject* ChildAt(engine::SceneObject* o, size_t i) {
    return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}

// The controller's field of this name is the scene element, while the template argument is the
// component on it. Null when the controller, the element or the component is missing, so callers
// test the result before use.
GotoArenaRankBt* RankIcon(ArenaHomeLayerCtrl* c) {
    engine::SceneObject* o = c ? c->GotoArenaRankBt.Get() : nullptr;
    return o ? o->GetComponent<GotoArenaRankBt>() : nullptr;
}

// A missing leaderboard counts as not running.
bool Running(const ArenaManager& arena) {
    return arena.CurLeaderboard && arena.CurLeaderboard->Status == ArenaLeaderboard::InProgress;
}

}  // namespace

// ---------------------------------------------------------------- arrival

void ArenaHomeLayer::AutoEnterAnime() {
    if (!_LayerCtrl) return;
    engine::Log::Info(std::string(GameDef::isHomeAniDone ? "True" : "False") + " " +
                      (GameDef::isClearAniDone ? "True" : "False") + " " +
                      (isBackHomeAniDone ? "True" : "False"));
    // The animation ends later, perhaps after this layer is gone, so its callbacks hold a weak
    // reference. If the layer has died, they leave the static machine neither reset nor started.
    std::weak_ptr<ArenaHomeLayer> weak = Weak();
    // Capturing `this` is fine here because the lambda is called only inside this function. The
    // two effects go dark before the entrance animation; in the clear machine ButtonFadeAnime
    // lights them again.
    auto effects = [this] {
        SetActive(StartBt_PE, false);
        SetActive(StartBt_LE, false);
    };
    // The order of these tests picks the machine and must match AdvanceActive, which reads the
    // same three flags. With home done and clear not done, for example, both choose the clear
    // machine. If the orders differed, an answer from a pop-up would move a machine that is not
    // the one running.
    if (!GameDef::isHomeAniDone) {
        effects();
        engine::Log::Info("启动游戏状态机");
        EnterAnime([weak] {
            if (!weak.lock()) return;
            // The machine is put at its start before the pause is lifted, and both happen only
            // when the entrance animation has ended, so no check opens a pop-up over a moving
            // screen.
            FSMManager::InitLoadArena();
            FSMManager::isLoadArenaPause = false;
        });
    } else if (!GameDef::isClearAniDone) {
        effects();
        SetActive(_LayerCtrl->LockObj, true);
        engine::Log::Info("游戏通关状态机");
        ClearAnime([weak] {
            if (!weak.lock()) return;
            FSMManager::InitClearArena();
            FSMManager::isClearArenaPause = false;
        });
    } else if (isBackHomeAniDone) {
        // The checks of this arrival have already finished, so no machine starts and no animation
        // plays; only the input lock is taken away.
        SetActive(_LayerCtrl->LockObj, false);
    } else {
        effects();
        engine::Log::Info("返回游戏状态机");
        EnterAnime([weak] {
            if (!weak.lock()) return;
            FSMManager::InitBackArena();
            FSMManager::isBackArenaPause = false;
        });
    }
    // Runs at once in every branch, while the animation may still be playing; it does not wait for
    // the machine.
    RefreshLevel();
}

// Moves on from whatever state the load machine is in now. The `next` callbacks differ: they name
// the state they were made for.
void ArenaHomeLayer::AdvanceLoad() {
    FSMManager::GoToNextState(FSMManager::myLoadArenaType);
}

// For answers that arrive without a `next`. When all three flags are set, no machine is running
// and the call does nothing.
void ArenaHomeLayer::AdvanceActive() {
    if (!GameDef::isHomeAniDone)
        AdvanceLoad();
    else if (!GameDef::isClearAniDone)
        FSMManager::GoToNextState(FSMManager::myClearArenaType);
    else if (!isBackHomeAniDone)
        FSMManager::GoToNextState(FSMManager::myBackArenaType);
}

// ---------------------------------------------------------------- machines

void ArenaHomeLayer::RunLoadMachine() {
    // Both halves matter: the current state stays the same while a pop-up is open, and the pause
    // flag alone keeps its check from running again on the following fixed step.
    auto due = [](LoadState s) {
        return FSMManager::CheckState(s) && !FSMManager::isLoadArenaPause;
    };
    // Pausing has to come before the check. A check with nothing to show calls `next` inside this
    // very call, and a pause set after that would stop the state just reached. The `next` made
    // here captures only the state by value, so it can be kept by an animation or pop-up after
    // this function returns.
    auto step = [&](LoadState s, const char* log, void (ArenaHomeLayer::*check)(const Next&)) {
        if (!due(s)) return;
        FSMManager::PauseStateCheck(s);
        engine::Log::Info(log);
        (this->*check)([s] { FSMManager::GoToNextState(s); });
    };
    // The calls stand in the order the states are walked. When one check passes, the following
    // line finds its own state due, so a run with nothing to show can go through several lines in
    // one fixed step; a check that waits makes the lines below it do nothing.
    step(LoadState::DeepLinkCheck, "state deeplink检测", &ArenaHomeLayer::CheckDeepLink);
    step(LoadState::AnrBoardCheck, "anr板子检测", &ArenaHomeLayer::CheckAnrBoard);
    step(LoadState::ColletMainReward, "state 检测遗忘main奖品", &ArenaHomeLayer::CheckMainReward);
    step(LoadState::ColletViceReward, "state 检测遗忘vice奖品", &ArenaHomeLayer::CheckViceReward);
    step(LoadState::OpenSpinRewardCheck, "state 未领取转盘奖励检测",
         &ArenaHomeLayer::CheckIsOpenSpinReward);
    step(LoadState::OpenSpin, "state 打开转盘检测", &ArenaHomeLayer::CheckIsOpenSpin);
    step(LoadState::ReviewGame, "state 检测评分窗口", &ArenaHomeLayer::CheckIsOpenReviewSystem);
    step(LoadState::ArenaRank, "state 竞技场活动", &ArenaHomeLayer::CheckArenaRank);
    // Written out rather than passed to `step` because the wait is ended by a message, not by a
    // `next`. A manager that is not ready, or one without a focus festival, is passed at once, and
    // the cyclical check below can still run in this step.
    if (due(LoadState::FestivalGen2)) {
        FSMManager::PauseStateCheck(LoadState::FestivalGen2);
        engine::Log::Info("state 检测Festival Gen2相关");
        GameFestivalManager* festivals = GameFestivalManager::GetInstance();
        GameFestivalUnit* unit = festivals->isReady() ? festivals->focusFestival() : nullptr;
        if (unit)
            unit->SceneCheck(CheckScene::Login);  // ends with "MSG_CLOSE_FESTICVAL_GEN2"
        else
            FSMManager::GoToNextState(LoadState::FestivalGen2);
    }
    step(LoadState::CyclicalFestival, "state 检测Cyclical Festival 相关",
         &ArenaHomeLayer::CheckIsOpenCyclical);
    if (due(LoadState::LoadDone)) {
        FSMManager::PauseStateCheck(LoadState::LoadDone);  // for good
        engine::Log::Info("完成所有初始化检查");
        // Setting the back flag too means a later AutoEnterAnime on this same layer does not start
        // the back machine for an arrival already handled.
        isBackHomeAniDone = true;
        GameDef::isHomeAniDone = true;
        ArenaManager* arena = ArenaManager::GetInstance();
        // Stored only when the value changes, so a player already marked as being in the arena
        // causes no further write here.
        if (arena->Player && !arena->Player->InArenaLayer) {
            arena->Player->InArenaLayer = true;
            arena->SetPlayerInfoToStorage();
        }
        SetActive(_LayerCtrl->LockObj, false);
    }
}

void ArenaHomeLayer::RunClearMachine() {
    auto due = [](ClearState s) {
        return FSMManager::CheckState(s) && !FSMManager::isClearArenaPause;
    };
    // Builds the callback for one state, holding that state by value, so it stays valid when an
    // animation calls it long after this function has returned.
    auto next = [](ClearState s) { return [s] { FSMManager::GoToNextState(s); }; };
    if (due(ClearState::ArenaRank)) {
        FSMManager::PauseStateCheck(ClearState::ArenaRank);
        engine::Log::Info("返回界面  竞技场排行榜 动画");
        CheckArenaRank(next(ClearState::ArenaRank));
    }
    if (due(ClearState::FestivalGen2)) {
        FSMManager::PauseStateCheck(ClearState::FestivalGen2);
        engine::Log::Info("结算界面  活动gen2 动画");
        // False means the machine has already been moved on, and leaving here keeps the new state
        // for the next fixed step. On true the tests below still run, but they fail for as long as
        // the machine is paused on the festival.
        if (!FestivalStep(next(ClearState::FestivalGen2))) return;
    }
    if (due(ClearState::CyclicalFestival)) {
        FSMManager::PauseStateCheck(ClearState::CyclicalFestival);
        engine::Log::Info("state 检测Cyclical Festival 相关");
        CheckIsOpenCyclical(next(ClearState::CyclicalFestival));
    }
    if (due(ClearState::ButtonFade)) {
        FSMManager::PauseStateCheck(ClearState::ButtonFade);
        engine::Log::Info("结算界面  按钮浮现 动画");
        ButtonFadeAnime(next(ClearState::ButtonFade));
    }
    if (due(ClearState::FollowFb)) {
        FSMManager::PauseStateCheck(ClearState::FollowFb);
        engine::Log::Info("结算界面  Fb粉丝页 动画");
        CheckShowFbLayer(next(ClearState::FollowFb));
    }
    if (due(ClearState::ClearDone)) {
        FSMManager::PauseStateCheck(ClearState::ClearDone);  // for good
        engine::Log::Info("完成结算界面动画");
        // Both flags are set before the lock goes, so by the time input is possible AdvanceActive
        // no longer finds the clear machine unfinished.
        isBackHomeAniDone = true;
        GameDef::isClearAniDone = true;
        SetActive(_LayerCtrl->LockObj, false);
    }
}

// Runs the same arena, festival and cyclical checks as the clear machine, but has no button or fan
// page step. Only its own flag is set at the end, since the other two were already true when this
// machine was chosen.
void ArenaHomeLayer::RunBackMachine() {
    auto due = [](BackState s) {
        return FSMManager::CheckState(s) && !FSMManager::isBackArenaPause;
    };
    auto next = [](BackState s) { return [s] { FSMManager::GoToNextState(s); }; };
    if (due(BackState::ArenaRank)) {
        FSMManager::PauseStateCheck(BackState::ArenaRank);
        engine::Log::Info("返回界面  竞技场排行榜 动画");
        CheckArenaRank(next(BackState::ArenaRank));
    }
    if (due(BackState::FestivalGen2)) {
        FSMManager::PauseStateCheck(BackState::FestivalGen2);
        engine::Log::Info("返回界面  活动gen2 动画");
        if (!FestivalStep(next(BackState::FestivalGen2))) return;
    }
    if (due(BackState::CyclicalFestival)) {
        FSMManager::PauseStateCheck(BackState::CyclicalFestival);
        engine::Log::Info("返回界面 检测Cyclical Festival 相关");
        CheckIsOpenCyclical(next(BackState::CyclicalFestival));
    }
    if (due(BackState::BackDone)) {
        FSMManager::PauseStateCheck(BackState::BackDone);  // for good
        engine::Log::Info("完成返回界面动画");
        isBackHomeAniDone = true;
        SetActive(_LayerCtrl->LockObj, false);
    }
}

// Stricter than the load machine's festival state: the festival's resources must also have
// finished downloading, otherwise the step counts as having nothing to show.
bool ArenaHomeLayer::FestivalStep(const Next& next) {
    GameFestivalManager* festivals = GameFestivalManager::GetInstance();
    GameFestivalUnit* unit = festivals->isReady() && festivals->CheckIsFestivalResDownLoadFinish()
                                 ? festivals->focusFestival()
                                 : nullptr;
    if (!unit) {
        next();
        return false;
    }
    engine::SceneObject* gen2 = _LayerCtrl->GotoFestivalGen2Bt.Get();
    // Set before LevelEndStep so that the flag is already right if the score animation answers
    // during that call. It is assigned, not just raised, so a value left from an earlier step is
    // overwritten when no score is due or the unit has no entrance.
    waitingFestivalScore_ = festivals->isNeedAddScore && unit->entrance;
    // A missing entrance and one hidden by a parent both count as not visible.
    FestivalEntrance::LevelEndStep(gen2 && gen2->ActiveInHierarchy());
    // The machine waits for "MSG_CLOSE_FESTICVAL_GEN2" or "MSG_COLLET_FESTICVAL_REWARD".
    return true;
}

// ---------------------------------------------------------------- checks

void ArenaHomeLayer::CheckDeepLink(const Next& next) {
    // A redeem result waiting to be shown answers with "MSG_DEEPLINK_FINISHED".
    if (N().RedeemResultWaiting()) return;
    // Reached only when no redeem result is waiting; otherwise the machine stays paused until the
    // message comes.
    next();
}

// The board opens only if it is wanted, the stored key is 0, it is not open yet and the pop-up is
// accepted. Failing any one of these, the machine moves on in this call.
void ArenaHomeLayer::CheckAnrBoard(const Next& next) {
    const bool wanted = N().IsNeedAnrBoard();
    const int key =
        GameFrameWork::UserFileData::Instance()->GetIntForKey("IsCanNotificationANR", 0);
    engine::Log::Info("ANR board checkout " + std::string(wanted ? "True" : "False") + " " +
                      std::to_string(key));
    // Read once, before the attempt to open, so the closing branch below concerns a board that was
    // up before this check, not one opened by it.
    const bool open = OpenViewManager::IsExist("AnrBoardLayer");
    if (wanted && key == 0 && !open &&
        N().OpenPopUp("AnrBoardLayer", [] { OpenViewManager::OpenAnrBoardLayer(); }))
        return;
    if (open) {
        OpenViewManager::CloseAnrBoardLayer();
        engine::Log::Info("关闭anr面板  homelayer");
    }
    next();
}

void ArenaHomeLayer::CheckMainReward(const Next& next) {
    const int owed = ProgressRewardBetaManager::GetInstance()->IsForgerMainReward;
    if (owed > 0) {
        Yellow("领取了Main奖励!!!!!!!!!!  " + std::to_string(owed));
        N().GrantSelectedGift();
        play::PlayNeighbours::Get().ChangeCoinView();
        Messenger::Broadcast(GameDef::MSG_CLOSE_MAIN_PRGREWARD_LAYER);  // advances the machine
        // The broadcast above has already answered for this state, so `next` is not called as
        // well.
        return;
    }
    next();
}

void ArenaHomeLayer::CheckViceReward(const Next& next) {
    // "0" marks that nothing is owed. Both debts are read before anything is granted, because
    // CollectReward resets the stored value, and both can be paid in the same pass.
    const bool vice = PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward) != "0";
    const bool main = ProgressRewardBetaManager::GetInstance()->IsForgerMainReward != 0;
    if (vice) {
        engine::Log::Info("新版卡牌动画");
        CollectReward();
    }
    if (main) {
        Yellow("领取了main奖励!!!!!!!!!!");
        N().GrantSelectedGift();
        ProgressRewardBetaManager::GetInstance()->ClearForgetRewardData();
    }
    // Whatever was owed, the machine moves on: an unknown kind or a main reward
    // alone would otherwise leave it waiting behind the lock for good.
    next();
}

void ArenaHomeLayer::CollectReward() {
    Yellow("领取了vice奖励!!!!!!!!!!");
    const std::string index = PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward);
    // The stored value is an index that the home helper turns into a kind and a count in text
    // form. With kind "coins" and count "50", ChangeCoin receives 50; other kinds go to
    // GrantReward, which reports an unknown one by returning false.
    const auto [kind, countText] = N().OwedViceReward(index);
    int count = 0;
    if (!GameFrameWork::Extensions::IntTryParse(countText, count))
        engine::Log::Error("arena home: owed reward count is not a number: " + countText);
    if (kind == "coins")
        play::PlayNeighbours::Get().ChangeCoin(count, play::CoinLocation::stagegift);
    else if (!ProgressRewardManager::GrantReward(kind, count))
        engine::Log::Error("arena home: owed reward of unknown kind '" + kind + "' dropped");
    // Reset after every outcome, including an unknown kind, so the same entry is not taken up
    // again by the next check.
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "0");
}

void ArenaHomeLayer::CheckIsOpenSpinReward(const Next& next) {
    SpinDataManager* spin = SpinDataManager::GetInstance();
    engine::SceneObject* board = _LayerCtrl->SpinRewardCheckBoard.Get();
    // The data is split at "^" into an item name and a count. "coins^50" gives the text "x50" and
    // the picture "coins_big", while "^50" leaves a single part and shows no board, as two are
    // required.
    const std::vector<std::string> parts = GameFrameWork::Extensions::StringSplitRemoveEmptyEntries(
        spin->UnCollectSpinRewardData, {"^"});
    if (board && !board->ActiveSelf() && parts.size() >= 2 && spin->PalyerSpinLockState == 1) {
        engine::Log::Info("spin未领取的奖励是" + spin->UnCollectSpinRewardData);
        engine::SceneObject* panel = ChildAt(board, 1);
        engine::SceneObject* item = ChildAt(panel, 1);
        if (item) {
            if (auto* text = item->GetComponentInChildren<engine::ui::Text>(true))
                text->text = "x" + parts[1];
            if (auto* image = item->GetComponent<engine::ui::Image>()) {
                auto art = GameFrameWork::AssetHelper::AssetManager::GetInstance()
                               ->LoadSpriteFromSpriteAtlas("general", "general", "general",
                                                           parts[0] + "_big", true);
                // The image takes a sprite name; if the atlas returns nothing, the expected name
                // is used in its place.
                image->sprite = art ? art->Name() : parts[0] + "_big";
            }
        }
        // The small scale is set before the board becomes active, so the panel is never drawn at
        // full size first. It then grows from 0.8 to FullScale in 0.45 seconds with a slight
        // overshoot.
        if (panel) panel->Transform().localScale = {0.8f, 0.8f, 0.8f};
        board->SetActive(true);
        if (panel)
            tween::ScaleTo(panel, FullScale, 0.45f).SetEase(tween::Ease::OutBack).SetTarget(panel);
        return;  // the confirm button moves the machine on
    }
    // With no board to raise, the stored reward entry is cleared and the board is kept hidden
    // before moving on.
    spin->ClearSpinData(SpinDataManager::ClearDataType::ForgetReward);
    SetActive(_LayerCtrl->SpinRewardCheckBoard, false);
    next();
}

void ArenaHomeLayer::CheckIsOpenSpin(const Next& next) {
    SpinDataManager* spin = SpinDataManager::GetInstance();
    // Waits only if the spin is unlocked, at least one spin is left and the pop-up really opens. A
    // refused pop-up falls through to `next`, since nothing would be there to send the closing
    // answer.
    if (spin->PalyerSpinLockState == 1 && spin->SpinsLeft() > 0 &&
        N().OpenPopUp("SpinLayer", [] { OpenViewManager::OpenSpinLayer(); }))
        return;
    next();
}

void ArenaHomeLayer::CheckIsOpenReviewSystem(const Next& next) {
    // Level 5 is still too early; a highest level of 6 is the first that can be asked for a
    // review.
    if (LevelManager::GetInstance()->MaxLevelSerial <= 5) {
        engine::Log::Info("评分面板未解锁");
        next();
        return;
    }
    const std::string reviewed =
        PlayerSavedSetManager::GetPlayerData(PlayerDataType::IsReviewedGame);
    if (GameDef::IsFirstTimeOpenReviewInOneDay && reviewed == "0") {
        engine::Log::Info("评分面板  一天只发送一次 且从未评价");
        // Cleared before the attempt to open, so a refused pop-up also uses up the day's request
        // and the check passes.
        GameDef::IsFirstTimeOpenReviewInOneDay = false;
        if (N().OpenPopUp("ReviewLayer", [] { OpenViewManager::OpenReviewLayer(); })) return;
        next();
        return;
    }
    engine::Log::Info(std::string("评分面板 当天是否弹出过:") +
                      (GameDef::IsFirstTimeOpenReviewInOneDay ? "True" : "False") +
                      ",是否已经评分:" + reviewed);
    next();
}

// Shared by all three machines. It ends in one of three ways: `next` at once, a wait for a pop-up
// or for the icon's score animation, or, after a won level with no board to score on, a return to
// the normal home.
void ArenaHomeLayer::CheckArenaRank(const Next& next) {
    ArenaManager* arena = ArenaManager::GetInstance();
    GotoArenaRankBt* icon = RankIcon(_LayerCtrl);
    if (!arena->Player) {
        // Every road here brings a record; without one there is no arena to check.
        engine::Log::Warning("竞技场 no player record; going on");
        next();
        return;
    }
    // An empty name marks a first visit. This comes before the leaderboard branches, so a player
    // without a name is asked for one even when a reward board is waiting.
    if (arena->Player->Name.empty()) {
        engine::Log::Info("竞技场 首次进入");
        OpenViewManager::OpenArenaSetNameLayer();
        if (icon) icon->ShowPlayerRank();
        return;  // the pop-up ends with "MSG_ARENA_RANK_FSM_END"
    }
    // This flag stays false while the clear machine is at this state, so the branch serves
    // arrivals without a fresh win: show a finished board, or refresh level, time and rank and go
    // on.
    if (GameDef::isClearAniDone) {
        if (arena->RewardLeaderboard) {
            engine::Log::Info("竞技场 finish");
            OpenViewManager::OpenArenaRankLayer();
            return;
        }
        engine::Log::Info("竞技场 普通进入");
        RefreshLevel();
        arena->TryGetActiveTimeAndRank();
        if (icon) icon->ShowPlayerRank();
        next();
        return;
    }
    engine::Log::Info(std::string("竞技场 通关加分 ") +
                      (arena->CanShowLBEntrance ? "True" : "False"));
    if (arena->RewardLeaderboard || Running(*arena)) {
        // The pending error is shown as the no-network-time notice and then reset, so it is
        // reported once. It takes precedence over both the reward board and the score.
        if (GameDef::MyError == ErrorCode::code_4) {
            FestivalEntrance::ShowNoNetworkTimeNotice();
            GameDef::MyError = ErrorCode::NoError;
            next();
        } else if (arena->RewardLeaderboard) {
            OpenViewManager::OpenArenaRankLayer();
        } else if (arena->CanShowLBEntrance && icon) {
            // No `next` here: the machine stays paused until the score animation is answered.
            // Without the icon or a visible entrance there is nothing to play, so the last branch
            // moves on at once.
            icon->AddScore();
        } else {
            next();
        }
        return;
    }
    // Neither a finished nor a running board exists, so the player leaves the arena. `next` is not
    // called and ClearDone is not reached from here, which is why the flag it would set is set by
    // hand first.
    GameDef::isClearAniDone = true;
    ClickBackMainHome();
}

void ArenaHomeLayer::CheckIsOpenCyclical(const Next& next) {
    auto* cf = CyclicalFestivalManager::GetInstance();
    // Owed rewards come before the week's state, so they are offered even when the current week is
    // closed or absent.
    if (cf->GetRewardsBackups()) {
        engine::Log::Info("周期性活动 补偿奖励");
        SetActive(_LayerCtrl->CyclicalRewardCheckBoard, true);
        return;  // its confirm button moves the machine on
    }
    const auto& week = cf->CurCF;
    if (!cf->InEffect || !week || week->Status == CFStatus::Before ||
        week->Status == CFStatus::After) {
        engine::Log::Info("周期性活动 关闭中");
        // A closed week still refreshes its display; only a missing one is skipped.
        if (week) week->Show();
        next();
        return;
    }
    engine::Log::Info("周期性活动 开启中");
    // The week's pop-ups, as the home decides them (none without network time).
    switch (N().CyclicalCheck()) {
        case HomeNeighbours::CyclicalDue::Prepare:
            if (N().OpenPopUp("CyclicalFestivalPrepareLayer",
                              [] { OpenViewManager::OpenCyclicalFestivalPrepareLayer(); })) {
                // Sent only when the pop-up has opened. If it is refused, the switch is left and
                // the machine moves on without the event.
                cf->SendOfficialShowEvent();
                return;  // its close sends "MSG_CLOSE_CYCLICAL_FESTICVAL"
            }
            break;
        case HomeNeighbours::CyclicalDue::Notice:
            if (N().OpenPopUp("CyclicalFestivalNoticeLayer",
                              [] { OpenViewManager::OpenCyclicalFestivalNoticeLayer(); }))
                return;
            break;
        // Owed rewards have their own board, tested at the top, so this case adds nothing here.
        case HomeNeighbours::CyclicalDue::OwedRewards:
        case HomeNeighbours::CyclicalDue::Nothing:
            break;
    }
    next();
}

void ArenaHomeLayer::CheckCyclicalFestival() {
    CyclicalFestivalEntrance::CheckButton(_LayerCtrl->GotoCyclicalFestival.Get());
}

void ArenaHomeLayer::GotoCyclicalFestival() {
    CyclicalFestivalEntrance::Press();
}

void ArenaHomeLayer::ButtonFadeAnime(const Next& next) {
    SetActive(StartBt_PE, true);
    SetActive(StartBt_LE, true);
    engine::SceneObject* back = _LayerCtrl->BackMainHomeBt.Get();
    engine::SceneObject* start = _LayerCtrl->StartGameBt.Get();
    // Both buttons grow to 1.2 between 0 and 0.3 seconds, then shrink back to 1.0 between 0.3 and
    // 0.5. The second pair is inserted at a fixed time, so the appended interval does not delay
    // it. A missing button is left out, and the sequence still has the interval to run if both are
    // missing.
    tween::Tween seq = tween::Sequence();
    seq.SetTarget(_LayerCtrl->Owner());
    for (engine::SceneObject* o : {back, start})
        if (o) seq.Insert(0, tween::ScaleTo(o, 1.2f, 0.3f));
    seq.AppendInterval(0.1f);
    for (engine::SceneObject* o : {back, start})
        if (o) seq.Insert(0.3f, tween::ScaleTo(o, 1.0f, 0.2f));
    std::weak_ptr<ArenaHomeLayer> weak = Weak();
    seq.OnComplete([weak, next] {
        // If the layer or its controller has gone by the end of the animation, the machine is not
        // moved on. Otherwise the level text is updated before `next`, so the button shows the
        // player's current arena level before later steps run.
        auto self = weak.lock();
        if (!self || !self->_LayerCtrl) return;
        const ArenaManager& arena = *ArenaManager::GetInstance();
        if (arena.Player) self->ShowStartLevel(arena.Player->LevelSerial);
        next();
    });
}

void ArenaHomeLayer::CheckShowFbLayer(const Next& next) {
    const int level = LevelManager::GetInstance()->MaxLevelSerial;
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    engine::Log::Info("FB 粉丝页 level:" + std::to_string(level) + " " +
                      " IsHadShowFollowFbLayer:" + flag(GameDef::IsHadShowFollowFbLayer) + " " +
                      " IsClickedShowFollowFbLayer:" + flag(GameDef::IsClickedShowFollowFbLayer) +
                      " " + " IsCanShowFollowFbLayer:" + flag(GameDef::IsCanShowFollowFbLayer) +
                      " ");
    // Level 27 is the first that qualifies. The page must also be allowed, never shown before and
    // never clicked.
    if (level > 26 && !GameDef::IsHadShowFollowFbLayer && !GameDef::IsClickedShowFollowFbLayer &&
        GameDef::IsCanShowFollowFbLayer) {
        // The shown mark is set in memory and in the user file before the pop-up is tried, so even
        // a refused attempt counts as shown and is not repeated.
        GameDef::IsHadShowFollowFbLayer = true;
        GameFrameWork::UserFileData::Instance()->SetBoolForKey("IsHadShowFollowFbLayer", true,
                                                               true);
        if (N().OpenPopUp("FollowFBLayer", [] { OpenViewManager::OpenFollowFBLayer(); }))
            return;  // "MSG_CLOSE_FOLLOW_FB_LAYER" moves the machine on
    }
    next();
}

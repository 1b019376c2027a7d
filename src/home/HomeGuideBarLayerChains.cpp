// The home screen's two pop-up chains and its steady-state fixed step.

#include "arena/ArenaManager.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "home/HomeGuideBarLayer.h"
#include "home/HomeNeighbours.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/PlayNeighbours.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using BackHome = FSMManager::BackHomeState;
using home::HomeNeighbours;

namespace {

// The idle period between the home screen's random reward-box animations.
constexpr float kHomeAnimeIdle = 10;

// Short access to the shared neighbour interface, through which the chains ask about other systems
// and open their pop-ups.
HomeNeighbours& N() {
    return HomeNeighbours::Get();
}

}  // namespace

// ---------------------------------------------------------------- opening a step's pop-up

bool HomeGuideBarLayer::OpenStep(const char* view, const char* bundle,
                                 const std::function<void()>& open, const FollowUp& next) {
    // False means the pop-up was not opened. Nothing is recorded then, and the caller must run
    // next itself; the checks below do so by falling through to their last line. On true, bundle
    // and follow-up are kept so OnOpenFailed can continue the chain if the bundle fails later.
    if (!N().OpenPopUp(view, open)) return false;
    waitingBundle_ = bundle;
    waitingNext_ = next;
    return true;
}

bool HomeGuideBarLayer::OpenByName(const char* view, const char* bundle, const FollowUp& next) {
    return OpenStep(
        view, bundle,
        [view, bundle] { OpenViewManager::OpenLayer(std::string_view(view), bundle); }, next);
}

bool HomeGuideBarLayer::ChainWaiting() const {
    // The start-up chain waits when nowType is None, because a step parks it there before its
    // check runs. After start-up, the back-home chain waits when it is unfinished and its pause
    // flag is set.
    if (!GameDef::isHomeAniDone) return nowType == LoadType::None;
    return !isBackHomeAniDone && FSMManager::BackHomePauseFlag;
}

void HomeGuideBarLayer::OnOpenFailed(const std::string& bundle) {
    // The rank step waits for whichever local-rank screen its check opened.
    const bool rankScreen = bundle == GameDef::ASSET_PATH_ROOT_LOCAL_RANK_LAYER ||
                            bundle == GameDef::ASSET_PATH_ROOT_LOCAL_RANK_OVER_LAYER;
    // The rank step calls LocalRankOverCheck directly and not through OpenStep, so waitingBundle_
    // doesn't name its screen. It has to be recognised by bundle and state instead.
    if (rankScreen && GameDef::isHomeAniDone && nowBackHomeType == BackHome::ShortRank &&
        ChainWaiting()) {
        engine::Log::Warning("home: " + bundle + " did not open; the chain goes on");
        NextBackHome();
        return;
    }
    // Ignores failures of bundles the chain isn't waiting for, and late reports that arrive after
    // the step was moved on; either would otherwise skip a step.
    if (bundle != waitingBundle_ || !ChainWaiting()) return;
    engine::Log::Warning("home: " + bundle + " did not open; the chain goes on");
    waitingBundle_.clear();
    // The follow-up is moved out and the record emptied before it is called, so a repeated failure
    // report for the same bundle can't advance the chain twice.
    FollowUp next = std::move(waitingNext_);
    waitingNext_ = nullptr;
    if (next) next();
}

// ---------------------------------------------------------------- checks

void HomeGuideBarLayer::CheckDeepLink(const FollowUp& next) {
    // The redeem manager shows its result itself once loading has closed.
    if (N().RedeemResultWaiting()) return;
    next();
}

// Used by both chains. It doesn't know which one it serves: next sets nowType for the start-up
// chain and calls NextBackHome for the other.
void HomeGuideBarLayer::CheckCoinToItme(const FollowUp& next) {
    if (MonetizeManager::GetInstance()->CoinToItemNotic &&
        OpenStep(
            "CoinToItemLayer", "cointoitemlayer", [] { OpenViewManager::OpenCoinToItemLayer(); },
            next))
        return;
    next();
}

void HomeGuideBarLayer::CheckAnrBoard(const FollowUp& next) {
    // Read once before the conditions. A board that is already open is not opened again but
    // closed, and the chain goes on; a missing "IsCanNotificationANR" key counts as 0 and permits
    // the board.
    const bool open = OpenViewManager::IsExist("AnrBoardLayer");
    if (N().IsNeedAnrBoard() &&
        GameFrameWork::UserFileData::Instance()->GetIntForKey("IsCanNotificationANR", 0) == 0 &&
        !open &&
        OpenStep(
            "AnrBoardLayer", "anrboardlayer", [] { OpenViewManager::OpenAnrBoardLayer(); }, next))
        return;
    if (open) OpenViewManager::CloseAnrBoardLayer();
    next();
}

void HomeGuideBarLayer::CheckMainReward(const FollowUp& next) {
    if (ProgressRewardBetaManager::GetInstance()->IsForgerMainReward > 0) {
        N().GrantSelectedGift();
        play::PlayNeighbours::Get().ChangeCoinView();
        Messenger::Broadcast(GameDef::MSG_CLOSE_MAIN_PRGREWARD_LAYER);
        return;
    }
    next();
}

void HomeGuideBarLayer::CheckViceReward(const FollowUp& next) {
    // The stored string "0" means that no vice reward is owed; other values are the index
    // CollectReward looks up. Both debts are read before either is paid.
    const bool vice = PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward) != "0";
    const bool main = ProgressRewardBetaManager::GetInstance()->IsForgerMainReward != 0;
    if (!vice && !main) {
        next();
        return;
    }
    if (vice) CollectReward();
    if (main) CollectMainReward();
    // Whatever was owed, the chain goes where it goes after a vice reward; a
    // main reward alone, or a kind the table does not know, would leave it
    // waiting behind the lock.
    next();
}

void HomeGuideBarLayer::CollectReward() {
    const std::string index = PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward);
    const auto [kind, countText] = N().OwedViceReward(index);
    // Stays 0 if the text can't be parsed. std::stoi throws both for text without a number and for
    // a number too large for int, and both are caught here, so a bad record can't break off the
    // chain.
    int count = 0;
    try {
        count = std::stoi(countText);
    } catch (const std::exception&) {
        engine::Log::Error("home: owed reward count is not a number: " + countText);
    }
    if (kind == "coins")
        play::PlayNeighbours::Get().ChangeCoin(count, play::CoinLocation::stagegift);
    else if (!ProgressRewardManager::GrantReward(kind, count))
        engine::Log::Error("home: owed reward of unknown kind '" + kind + "' dropped");
    // Reset whatever the outcome above, so a reward is not paid again at the next start and an
    // unusable record is not tried again.
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "0");
}

void HomeGuideBarLayer::CollectMainReward() {
    N().GrantSelectedGift();
    ProgressRewardBetaManager::GetInstance()->IsForgerMainReward = 0;
}

void HomeGuideBarLayer::CheckIsOpenSpin(const FollowUp& next) {
    if (SpinDataManager::GetInstance()->PalyerSpinLockState == 1 && N().SpinChance() > 0 &&
        OpenStep(
            "SpinLayer", "spinlayer", [] { OpenViewManager::OpenSpinLayer(); }, next))
        return;
    next();
}

void HomeGuideBarLayer::CheckIsOpenReviewSystem(const FollowUp& next) {
    // Level 6 is the first that qualifies. The flag is cleared only after the layer has opened, so
    // a failed attempt doesn't use up the chance.
    if (LevelManager::GetInstance()->MaxLevelSerial > 5 && GameDef::IsFirstTimeOpenReviewInOneDay &&
        PlayerSavedSetManager::GetPlayerData(PlayerDataType::IsReviewedGame) == "0" &&
        OpenStep(
            "ReviewLayer", "reviewlayer", [] { OpenViewManager::OpenReviewLayer(); }, next)) {
        GameDef::IsFirstTimeOpenReviewInOneDay = false;
        return;
    }
    next();
}

void HomeGuideBarLayer::CheckIsOpenNewbiesGift(const FollowUp& next) {
    const int max = LevelManager::GetInstance()->MaxLevelSerial;
    // The offer covers highest levels 21 to 61: 20 is still too low and 62 too high.
    if (N().NewbiesGiftGroup() == 55 && max > 20 && max <= 61 && N().NewbiesGiftReady() &&
        OpenByName("NewPlayerPackLayer", "newplayerpacklayer", next))
        return;
    next();
}

// Opens at most one thing. If the prepare or notice pop-up can't be opened, the case breaks out of
// the switch and reaches next, just as when nothing is due.
void HomeGuideBarLayer::CheckIsOpenCyclical(const FollowUp& next) {
    switch (N().CyclicalCheck()) {
        case HomeNeighbours::CyclicalDue::OwedRewards:
            // The board is part of this layer and not a pop-up, so next is not stored.
            // ConfirmCyclicalRewards moves the chain on.
            SetActive(_LayerCtrl->CyclicalRewardCheckBoard, true);
            return;
        case HomeNeighbours::CyclicalDue::Prepare:
            if (OpenStep(
                    "CyclicalFestivalPrepareLayer", "cyclicalfestivalpreparelayer",
                    [] { OpenViewManager::OpenCyclicalFestivalPrepareLayer(); }, next)) {
                CyclicalFestivalManager::GetInstance()->SendOfficialShowEvent();
                return;
            }
            break;
        case HomeNeighbours::CyclicalDue::Notice:
            if (OpenStep(
                    "CyclicalFestivalNoticeLayer", "cyclicalfestivalnoticelayer",
                    [] { OpenViewManager::OpenCyclicalFestivalNoticeLayer(); }, next))
                return;
            break;
        case HomeNeighbours::CyclicalDue::Nothing:
            break;
    }
    if (next) next();
}

void HomeGuideBarLayer::ConfirmCyclicalRewards() {
    GameDef::SmallRewardBoxPos_Cyclical = {};
    GameDef::SmallRewardBoxScale_Cyclical = {};
    // The box type is set before the layer is opened, because the open call itself passes no
    // argument that would tell which reward is meant.
    GameDef::MyRewardBoxType = ReawrdBoxType::Cyclical;
    N().OpenPopUp("GeneralRewardBoxLayer", [] { OpenViewManager::OpenGeneralRewardBoxLayer(); });
    SetActive(_LayerCtrl->CyclicalRewardCheckBoard, false);
    // ShowRank is the step that follows the cyclical check at start-up. During the back-home chain
    // ChainMove ignores the argument and just takes the next state.
    ChainMove(LoadType::ShowRank);
}

// ---------------------------------------------------------------- chains

void HomeGuideBarLayer::ChainMove(LoadType state) {
    if (!GameDef::isHomeAniDone && !isBackHomeAniDone)
        nowType = state;
    else if (GameDef::isHomeAniDone && !isBackHomeAniDone)
        NextBackHome();
}

void HomeGuideBarLayer::NextBackHome() {
    nowBackHomeType = FSMManager::GoToNextState(nowBackHomeType);
}

// The order matters: stale wait data goes first, before a step can record its own, and the steady
// state comes last, so it sees a chain that has finished in this same call.
void HomeGuideBarLayer::LogicFixedUpdate() {
    if (!_LayerCtrl) return;
    // A step that was moved on no longer waits for its pop-up's bundle.
    if (!ChainWaiting()) {
        waitingBundle_.clear();
        waitingNext_ = nullptr;
    }
    RunStartUpChain();
    RunBackHomeChain();
    SteadyState();
}

void HomeGuideBarLayer::FestivalStep(const char* scene, const FollowUp& next) {
    // Cleared before the check so that a failure of an earlier step's bundle can't be taken for
    // one of the festival screen. If the check moves the chain on during the call, ChainWaiting is
    // false and nothing is recorded.
    waitingBundle_.clear();
    N().FestivalSceneCheck(scene);
    // Still waiting: the festival screen is on its way (its close message moves on).
    if (ChainWaiting()) {
        waitingBundle_ = GameDef::FestivalGen2LayerCtrl;
        waitingNext_ = next;
    }
}

// The steps are tested in chain order, so a step that calls next at once lets the following one
// run in the same call. With nothing to show, the chain can go from LoadDone to ShowRank in a
// single fixed step; an opened pop-up stops it at None.
void HomeGuideBarLayer::RunStartUpChain() {
    auto due = [this](LoadType s) { return nowType == s && !GameDef::isHomeAniDone; };
    // The returned function holds this and the state by value. It may be stored in waitingNext_
    // and run long after this method has returned, so it must not refer to locals.
    auto then = [this](LoadType s) { return [this, s] { nowType = s; }; };
    auto step = [&](LoadType s, void (HomeGuideBarLayer::*check)(const FollowUp&), LoadType next) {
        if (!due(s)) return;
        // Parked before the check, not after: the check may call next at once, and a later None
        // would wipe out the new state. It also keeps the check from running again on each fixed
        // step while a pop-up is open.
        nowType = LoadType::None;
        (this->*check)(then(next));
    };
    auto pass = [&](LoadType s, LoadType next) {
        if (due(s)) nowType = next;
    };
    if (due(LoadType::LoadDone)) {
        // The lock object stays on for the whole chain. SteadyState takes it off once both done
        // flags are set.
        SetActive(_LayerCtrl->LockObj, true);
        nowType = LoadType::DeepLinkCheck;
    }
    step(LoadType::DeepLinkCheck, &HomeGuideBarLayer::CheckDeepLink, LoadType::CoinToItemCheck);
    step(LoadType::CoinToItemCheck, &HomeGuideBarLayer::CheckCoinToItme, LoadType::AnrBoardCheck);
    step(LoadType::AnrBoardCheck, &HomeGuideBarLayer::CheckAnrBoard, LoadType::ColletMainReward);
    step(LoadType::ColletMainReward, &HomeGuideBarLayer::CheckMainReward,
         LoadType::ColletViceReward);
    step(LoadType::ColletViceReward, &HomeGuideBarLayer::CheckViceReward,
         LoadType::OpenSpinRewardCheck);
    pass(LoadType::OpenSpinRewardCheck, LoadType::OpenSpin);
    step(LoadType::OpenSpin, &HomeGuideBarLayer::CheckIsOpenSpin, LoadType::ReviewGame);
    step(LoadType::ReviewGame, &HomeGuideBarLayer::CheckIsOpenReviewSystem,
         LoadType::RandomModelRank);
    step(LoadType::RandomModelRank, &HomeGuideBarLayer::CheckIsOpenRandomModel,
         LoadType::NewbiesGiftPack);
    step(LoadType::NewbiesGiftPack, &HomeGuideBarLayer::CheckIsOpenNewbiesGift,
         LoadType::FestivalRewardError);
    pass(LoadType::FestivalRewardError, LoadType::RankRewardError);
    pass(LoadType::RankRewardError, LoadType::Festival);
    pass(LoadType::Festival, LoadType::FestivalGen2);
    if (due(LoadType::FestivalGen2)) {
        // None has to be set before FestivalStep, which asks ChainWaiting whether the festival
        // check has already moved the chain on.
        nowType = LoadType::None;
        if (N().FestivalReady())
            FestivalStep("Login", then(LoadType::CyclicalFestival));
        else
            nowType = LoadType::CyclicalFestival;
    }
    step(LoadType::CyclicalFestival, &HomeGuideBarLayer::CheckIsOpenCyclical, LoadType::ShowRank);
    if (due(LoadType::ShowRank)) {
        // Start-up ends by setting both flags, since SteadyState does its main work only when
        // neither chain is open.
        isBackHomeAniDone = true;
        GameDef::isHomeAniDone = true;
        OpenViewManager::SetCanDoProcess(true);
        GameDef::IS_ON_HOMELAYER = true;
        BannerRule();
    }
}

// Same pattern as the start-up chain, with FSMManager holding the order of the states. Each step
// pauses its state before its check, so that a call to next made inside the check comes after the
// pause and is not undone by it.
void HomeGuideBarLayer::RunBackHomeChain() {
    auto due = [this](BackHome s) {
        return FSMManager::CheckState(nowBackHomeType, s, GameDef::isHomeAniDone,
                                      isBackHomeAniDone);
    };
    auto next = [this] { NextBackHome(); };
    if (due(BackHome::BackHomeDone)) {
        SetActive(_LayerCtrl->LockObj, true);
        FSMManager::PauseState(nowBackHomeType);
        next();
    }
    if (due(BackHome::CoinToItem)) {
        FSMManager::PauseState(nowBackHomeType);
        CheckCoinToItme(next);
    }
    if (due(BackHome::ShortRank)) {
        FSMManager::PauseState(nowBackHomeType);
        N().LocalRankOverCheck(true);  // "MSG_SHORT_RANK" moves the chain on
    }
    if (due(BackHome::Festival)) {
        FSMManager::PauseState(nowBackHomeType);
        // When the festival is not ready, the step advances directly. The cyclical step below has
        // the same condition here, while the start-up chain runs its cyclical check without it.
        if (N().FestivalReady())
            FestivalStep("BackHome", next);
        else
            next();
    }
    if (due(BackHome::CyclicalFestival)) {
        FSMManager::PauseState(nowBackHomeType);
        if (N().FestivalReady())
            CheckIsOpenCyclical(next);
        else
            next();
    }
    if (due(BackHome::GuideToDC)) {
        FSMManager::PauseState(nowBackHomeType);
        next();
        DailyChallengeManager::GetInstance()->IsNeedGuideToPage2 = false;
    }
    if (due(BackHome::CheckDone)) {
        isBackHomeAniDone = true;
        GameDef::isHomeAniDone = true;
        // Both flags are set before the lock goes, so the screen becomes usable only when the
        // chain counts as finished.
        SetActive(_LayerCtrl->LockObj, false);
        BannerRule();
    }
}

void HomeGuideBarLayer::SteadyState() {
    const float dt = engine::Time::FixedDeltaTime();
    // Video polling, the festival's end and the arena boards wait until both chains are done. The
    // code after this block runs during the chains as well.
    if (GameDef::isHomeAniDone && isBackHomeAniDone) {
        SetActive(_LayerCtrl->LockObj, false);
        TryLoadingVideo();
        CyclicalFestivalManager* cf = CyclicalFestivalManager::GetInstance();
        // Needs a running festival as well as a time of 0, so that a manager without a festival
        // does not cause the check on each fixed step.
        if (cf->CurCF && cf->TimeLeft == 0) CheckCyclicalFestival();
        FollowArenaBoards(_LayerCtrl->GotoArenaHomeBt, RankTime, dt);
    }
    SetShopTopMask();
    // Counts down from 10 s; at a fixed step of 0.02 s that is about 500 calls between two
    // wobbles. The timer is set back to the full period, so time beyond zero is not carried over.
    AnimeTime -= dt;
    if (AnimeTime <= 0) {
        AnimeTime = kHomeAnimeIdle;
        RandomRefreshRewardBox();
    }
    LevelManager* lm = LevelManager::GetInstance();
    // Evaluated on each fixed step, so the button follows a change of the switch or of the
    // player's level without a separate refresh. Reaching the unlock level itself is enough.
    SetActive(_LayerCtrl->GotoInfinitModeHomeBt,
              lm->InfiniteLevelSwitch && lm->MaxLevelSerial >= lm->InfiniteLevelUnlockSerial);
}

/*
 * Runs the local race as a state machine whose state, scores and targets are held by
 * LocalRankDataManager. One routine checks the end time and refreshes the entrance text each
 * second, and another advances the opponents. A newly won level adds a point to the front row,
 * which is the player's; OverCheck then turns a finished row into OVER or WAITING and opens a
 * screen, and GetReward closes the event. Where OverCheck opens nothing it broadcasts
 * MSG_SHORT_RANK, because home's chain waits for either a screen or that message.
 */
#include "arena/LocalRankManager.h"

#include <string_view>

#include "arena/localrank/LocalRankAI.h"
#include "arena/localrank/LocalRankData.h"
#include "arena/localrank/LocalRankScreens.h"
#include "economy/CoinManager.h"
#include "economy/ShopManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "levels/LevelManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;

namespace {

LocalRankDataManager* Data() {
    return LocalRankDataManager::Instance();
}

const char* StateName(eEventState s) {
    switch (s) {
        case eEventState::NULL_:
            return "NULL";
        case eEventState::STANDBY:
            return "STANDBY";
        case eEventState::RUNING:
            return "RUNING";
        case eEventState::WAITING:
            return "WAITING";
        case eEventState::OVER:
            return "OVER";
    }
    return "?";
}

int DailyGroup() {
    return MySdkTool::GetInstance()->DaliyChallengesFirebaseGroup;
}

void ShortRank() {
    Messenger::Broadcast(GameDef::MSG_SHORT_RANK);
}

}  // namespace

void LocalRankManager::Init() {
    Data()->LocalDebugLog("本地排行榜初始化");
    Data()->Init();
    LocalRankAI::Instance()->InitIntensityInfoList();
    StartRoutine(TimeUpdata());
    StartRoutine(AIUpdata());
    // An event whose end time passed while the game was closed becomes WAITING before Init
    // returns, whether or not the clock routine has taken its first step.
    StateChangeCheck();
    MonoSingleton::Init();
}

// Not a plain getter: with 0 stored it draws and saves a target, so a call after OVER has cleared
// the old one already fixes the next event's number.
int LocalRankManager::TargetScore() {
    int score = Data()->CurLocalRankTargetScore();
    if (score != 0) return score;
    score = IsRandom() && !Data()->IsFirstShowRank() ? engine::Random::Shared().Range(10, 14) : 10;
    Data()->SetCurLocalRankTargetScore(score);
    return score;
}

void LocalRankManager::SetTargetScore(int score) {
    Data()->SetCurLocalRankTargetScore(score);
}

int LocalRankManager::BoardTargetScore() {
    // After OVER the stored target is 0 and TargetScore would draw a new one, so the played target
    // is asked for first: an event played to 12 keeps showing 12.
    if (Data()->CurEventState() == eEventState::OVER)
        if (const int played = Data()->LastLocalRankTargetScore(); played > 0) return played;
    return TargetScore();
}

bool LocalRankManager::IsFinish() const {
    for (const auto& row : Data()->LocalRankItems)
        if (row.IsFinished()) return true;
    return false;
}

// The player's row is found by position, while its rank is in mCurRankNum. Sorting LocalRankItems
// itself would make this, CurrentPack and OnLevelWon work on an opponent's row.
bool LocalRankManager::IsWin() const {
    const auto& rows = Data()->LocalRankItems;
    return !rows.empty() && rows.front().IsFinished();
}

bool LocalRankManager::IsRandom() const {
    const int group = DailyGroup();
    return group == 65 || group == 67;
}

bool LocalRankManager::IsUnLock() const {
    const auto* levels = LevelManager::GetInstance();
    const int top = levels->MaxLevelSerial;
    const int group = DailyGroup();
    // With 200 levels, 21 to 184 pass. The size is cast before the subtraction, so a list shorter
    // than 15 gives a negative bound and stays locked instead of wrapping to a huge unsigned
    // number.
    return top >= 21 && group != 63 && group != 0 &&
           top < static_cast<int>(levels->LevelConfigDic.size()) - 15;
}

std::string LocalRankManager::CurLastTimeText() {
    // Tested before the state, so a finished row shows the done text even while the event is still
    // RUNING and waits for OverCheck.
    if (IsFinish()) return LocalizationManager::GetInstance()->GetText("b141");
    const eEventState state = Data()->CurEventState();
    if (state == eEventState::WAITING) return LocalizationManager::GetInstance()->GetText("b35");
    if (state == eEventState::OVER) return "待开始";
    const engine::TimeSpan r = Data()->GetRemainingTime();
    if (r.Hours() != 0) return std::to_string(r.Hours()) + "H" + std::to_string(r.Minutes()) + "M";
    return std::to_string(r.Minutes()) + "M" + std::to_string(r.Seconds()) + "S";
}

void LocalRankManager::ChangeState(eEventState state) {
    Data()->LocalDebugLog(std::string("LoaclRankStateChange ") +
                          StateName(Data()->CurEventState()) + " => " + StateName(state));
    if (state == eEventState::WAITING) Data()->SetIsGetReward(false);
    if (state == eEventState::RUNING) Data()->SetLastLocalRankTargetScore(0);
    if (state == eEventState::OVER) {
        // Entering OVER a second time finds the target at 0, and this test then keeps the last
        // played value: 12 is copied once and not overwritten by 0.
        if (const int played = Data()->CurLocalRankTargetScore(); played != 0)
            Data()->SetLastLocalRankTargetScore(played);
        SetTargetScore(0);
        if (auto* entrance = mLocalRankEntrance.Get())
            if (entrance->Owner()->ActiveSelf()) entrance->Owner()->SetActive(false);
    }
    Data()->SetCurEventState(state);
}

void LocalRankManager::StateChangeCheck() {
    // Only RUNING is moved on, so the check made each second enters WAITING once and does not keep
    // clearing the reward flag.
    if (Data()->CurEventState() == eEventState::RUNING &&
        LocalRankDataManager::CurTime() > Data()->CurIssueEndTime())
        ChangeState(eEventState::WAITING);
}

void LocalRankManager::OverCheck(bool /*isGoHoom*/) {
    if (LevelManager::GetInstance()->MaxLevelSerial <= 20) {
        ShortRank();
        return;
    }
    switch (Data()->CurEventState()) {
        case eEventState::RUNING:
            // After a skipped level nothing opens, and the home chain must not wait.
            if (!IsSkipLevel && IsFinish()) {
                // The state changes before the board opens, so after a win BoardTargetScore
                // already answers with the played target. A loss goes to WAITING, where the next
                // OverCheck opens the over screen.
                ChangeState(IsWin() ? eEventState::OVER : eEventState::WAITING);
                OpenViewManager::OpenLayer(std::string_view(LocalRankLayer::kViewName),
                                           GameDef::ASSET_PATH_ROOT_LOCAL_RANK_LAYER);
            } else {
                ShortRank();
            }
            break;
        case eEventState::WAITING:
            OpenViewManager::OpenLayer(std::string_view(LocalRankOverLayer::kViewName),
                                       GameDef::ASSET_PATH_ROOT_LOCAL_RANK_OVER_LAYER);
            break;
        case eEventState::OVER:
        default:
            // No event started (the game never starts one) or one that is over:
            // nothing to show, and the home chain must not wait for a screen.
            ShortRank();
            break;
    }
}

void LocalRankManager::RankStart() {
    OpenViewManager::OpenLayer(std::string_view(LocalRankStartLayer::kViewName),
                               GameDef::ASSET_PATH_ROOT_LOCAL_RANK_START_LAYER);
}

void LocalRankManager::Reset() {
    Data()->DataInit();
    Data()->SetRank1Pack(Product());
    Data()->RewardInit();
}

void LocalRankManager::TempResetColdDown() {
    // At level 30 with a target of 12 this holds 42. It stays a temporary value until
    // ResetColdDown stores it, so this method has to run first.
    Data()->TempTargetLevel = LevelManager::GetInstance()->MaxLevelSerial + TargetScore();
}

void LocalRankManager::ResetColdDown() {
    Data()->SetTargetLevel(Data()->TempTargetLevel);
}

void LocalRankManager::ChangeUserName(const std::string& head, const std::string& name) {
    auto& rows = Data()->LocalRankItems;
    if (rows.empty()) return;
    Data()->SetUserHead(head);
    rows.front().Head = Data()->UserHead();
    Data()->SetUserName(name);
    rows.front().Name = Data()->UserName();
}

void LocalRankManager::EntranceIdle() {
    auto* entrance = mLocalRankEntrance.Get();
    if (!entrance) return;
    if (auto* skeleton = entrance->Owner()->GetComponent<engine::anim::SkeletonAnimation>()) {
        skeleton->ClearTracks();
        skeleton->SetAnimation("daiji", false);
    }
}

Product LocalRankManager::CurrentPack() const {
    const auto& rows = Data()->LocalRankItems;
    if (rows.empty()) return {};
    const int rank = rows.front().mCurRankNum;
    const auto& packs = Data()->RankPacks;
    // Ranks count from 1: rank 1 reads packs[0], and with three packs rank 4 gives the empty
    // bundle.
    if (rank < 1 || rank > static_cast<int>(packs.size())) {
        engine::Log::Warning("LocalRankManager: no pack for rank " + std::to_string(rank));
        return {};
    }
    return packs[static_cast<size_t>(rank - 1)];
}

void LocalRankManager::GetReward() {
    if (Data()->IsGetReward()) {
        engine::Log::Warning("LocalRankManager: the rank reward was taken already");
        return;
    }
    const Product pack = CurrentPack();
    // An empty bundle grants nothing, but the steps below still run, so a player whose rank has no
    // bundle can end the event too.
    if (!pack.IsEmpty())
        ShopManager::GetInstance()->GetPackage(pack, static_cast<int>(CoinLocation::NULL_));
    Data()->SetIsGetReward(true);
    ChangeState(eEventState::OVER);
    CoinManager::GetInstance()->RefreshCoinBar();
    // The board closed behind the reward box; home's chain goes on from here.
    ShortRank();
}

void LocalRankManager::OnLevelWon(bool isNewLevel, bool skip, bool dailyLevel) {
    IsClearNewLevel = isNewLevel;
    if (!isNewLevel) return;
    IsSkipLevel = skip;
    auto& rows = Data()->LocalRankItems;
    if (skip || dailyLevel || rows.empty() || Data()->CurEventState() != eEventState::RUNING)
        return;
    rows.front().AddScoreData(1);
    // A win goes from RUNING straight to OVER without passing WAITING, where the flag is otherwise
    // cleared. A flag left from the previous event would make GetReward refuse this one.
    if (IsFinish()) Data()->SetIsGetReward(false);
}

engine::Routine LocalRankManager::TimeUpdata() {
    for (;;) {
        StateChangeCheck();
        if (auto* entrance = mLocalRankEntrance.Get()) entrance->SetTimeText(CurLastTimeText());
        co_await engine::WaitRealSeconds{1};
    }
}

engine::Routine LocalRankManager::AIUpdata() {
    for (;;) {
        // The state is read before the pause, so an event that starts during it is picked up in
        // the next pass. While RUNING there is one wait before the opponents' step and one after
        // it, which makes one step every two seconds.
        const eEventState state = Data()->CurEventState();
        co_await engine::WaitRealSeconds{1};
        if (state == eEventState::RUNING) {
            LocalRankAI::Instance()->AIScoreUpdata();
            co_await engine::WaitRealSeconds{1};
        }
    }
}

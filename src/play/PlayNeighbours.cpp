#include "play/PlayNeighbours.h"

#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "events/DailyChallengeManager.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/GameUIManager.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/GameLayer.h"
#include "remote/MonetizeManager.h"
#include "sdk/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/NotificationManager.h"
#include "shell/DataManager.h"
#include "shell/openview/OpenViewManager.h"

namespace play {

std::string VideoIndexName(VIDEO_INDEX index) {
    static const char* const names[] = {"null",     "skip", "add",    "hint",   "undo",
                                        "shuffle",  "spin", "end",    "faucet", "shopcoin",
                                        "pickgift", "time", "bubble", "daily"};
    const int i = static_cast<int>(index);
    if (i < 0 || i >= static_cast<int>(std::size(names))) return std::to_string(i);
    return names[i];
}

namespace {
std::unique_ptr<PlayNeighbours>& Slot() {
    static std::unique_ptr<PlayNeighbours> slot;
    return slot;
}
}  // namespace

PlayNeighbours& PlayNeighbours::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<PlayNeighbours>();
    return *slot;
}

void PlayNeighbours::Install(std::unique_ptr<PlayNeighbours> neighbours) {
    Slot() = std::move(neighbours);
}

// ---------------------------------------------------------------- set-up
// The subsystems behind most of these (coins, remote control, leaderboard,
// session counters) are not part of this build yet: their defaults do nothing.

void PlayNeighbours::CCConditionDetermination(int) {}
void PlayNeighbours::SetProgress(bool) {}
void PlayNeighbours::CloudCtrlGameInit() {}
void PlayNeighbours::InitLevelCoinInfo() {}
void PlayNeighbours::ClearLevelUsePropCount() {
    PropManager::GetInstance()->LevelUsePropCountDic.clear();
}
void PlayNeighbours::AddDayStartLevel() {}
bool PlayNeighbours::IsShowRankAndSwitch() {
    return false;
}
void PlayNeighbours::SendStartNewLevelEvent() {}

// ---------------------------------------------------------------- level report

void PlayNeighbours::AddDayCompleteLevel() {}
void PlayNeighbours::SucPassLevel() {}
void PlayNeighbours::FetchLeaderboardABTestGroup() {}
void PlayNeighbours::CheckNewPlayerPack(int) {}
long long PlayNeighbours::PlayTimeSinceUpload() {
    return DataManager::HasInstance() ? static_cast<long long>(DataManager::Instance()->PlayTime)
                                      : 0;
}
void PlayNeighbours::CountryRulesAndCharacteristicEvents() {}
void PlayNeighbours::SessionLevelCompleted() {}
bool PlayNeighbours::FestivalIsReady() {
    return false;
}
void PlayNeighbours::FestivalAddScore() {}
void PlayNeighbours::LocalRankOnLevel(bool, bool, bool) {}
void PlayNeighbours::TryGetExtraReward() {}
void PlayNeighbours::SetRestartIntersIntervalCD() {}
void PlayNeighbours::TryRefreshRestartCD() {}
int PlayNeighbours::ArenaPlayerLevelSerial() {
    return 0;
}
namespace {
puzzle::PropType Prop(int type) {
    return static_cast<puzzle::PropType>(type);
}
}  // namespace
int PlayNeighbours::PropUseCount(int type) {
    return PropManager::GetInstance()->GetUseCount(Prop(type));
}
int PlayNeighbours::PropUsedCount(int serial, int type) {
    return PropManager::GetInstance()->GetPropUsedCount(serial, Prop(type));
}
void PlayNeighbours::ClearPropUsedCount(int serial, int type) {
    PropManager::GetInstance()->ClearPropUsedCount(serial, Prop(type));
}
int PlayNeighbours::PropUsedCountInNormalGame(int type) {
    return PropManager::GetInstance()->GetPropUsedCountInNormalGame(Prop(type));
}
int PlayNeighbours::LvStartCoinCount() {
    return 0;
}
int PlayNeighbours::LvGetCoinCount() {
    return 0;
}
int PlayNeighbours::CoinCount() {
    return CoinManager::GetInstance()->CoinCount;
}
void PlayNeighbours::RefreshCoinBar() {}
void PlayNeighbours::CyclicalLevelCompleted() {}
void PlayNeighbours::DailyLevelCompleted() {}
void PlayNeighbours::ArenaLevelCompleted(int) {}
void PlayNeighbours::NormalLevelCompletedForArena() {}
void PlayNeighbours::CyclicalCheckLevel() {}
void PlayNeighbours::RescheduleNotifications() {
    NotificationManager::GetInstance()->InitNotification(NotificationType::ClearLevel);
}
int PlayNeighbours::DailyUnlockLevel() {
    return MonetizeManager::GetInstance()->DailyChallengeUnlockLevel;
}
void PlayNeighbours::DailyGuideInit() {
    if (DailyChallengeManager::HasInstance()) DailyChallengeManager::Instance()->InitGuideData();
}
void PlayNeighbours::DailyGuideCountDailyClear() {}
void PlayNeighbours::DailyGuideCountLevelClear() {}
void PlayNeighbours::LeaderboardOnLevelComplete(bool) {}
void PlayNeighbours::SetForgetRewardData(int) {}
int PlayNeighbours::MainProgressData(int) {
    return 0;
}

// ---------------------------------------------------------------- coins

// The switch the coin bar stores when the play screen registers it: shown
// while monetisation is on.
bool PlayNeighbours::CoinSwitch() {
    return !MonetizeManager::GetInstance()->IsRemoveMonetiza;
}
void PlayNeighbours::ChangeCoin(int add, CoinLocation location) {
    ChangeCoinData(add, location);
    ChangeCoinView();
}
void PlayNeighbours::ChangeCoinData(int add, CoinLocation) {
    CoinManager* coins = CoinManager::GetInstance();
    coins->CoinCount += add;
    coins->SaveCoinMemory();
}
void PlayNeighbours::ChangeCoinView() {
    RefreshCoinBar();
}
bool PlayNeighbours::OpenGameShopLayer() {
    return false;
}  // no coin shop in this build

// ---------------------------------------------------------------- rewarded videos
// The desktop has no advert network: a video is always ready and counts as
// watched on the next frame, so a player at the desk earns the reward at once.

bool PlayNeighbours::SendVideoTap(VIDEO_INDEX index) {
    const double now = engine::Time::RealtimeSinceStartup();
    auto it = videoTaps_.find(index);
    if (it != videoTaps_.end() && now - it->second <= 3.0) return false;
    videoTaps_[index] = now;
    return true;
}
void PlayNeighbours::TriggerPlacementRewardVideo(VIDEO_INDEX index) {
    engine::Log::Info("Test_trigger_Placement_RewardVideo " + VideoIndexName(index));
}
bool PlayNeighbours::CanShowRewardVideo(VIDEO_INDEX) {
    return true;
}
void PlayNeighbours::ShowRewardVideo(VIDEO_INDEX index) {
    if (index == VIDEO_INDEX::Add || index == VIDEO_INDEX::Undo || index == VIDEO_INDEX::Faucet)
        LevelManager::GetInstance()->RecordAct(puzzle::Act_Kind::Video_Start,
                                               VideoIndexName(index));
    GameFrameWork::Loom::GetInstance()->QueueOnMainThreadNextFrame(
        [index] { PlayNeighbours::Get().RewardVideoWatched(index); });
}
void PlayNeighbours::CheckVideoShow(VIDEO_INDEX index) {
    if (index == VIDEO_INDEX::Null) return;
    MySdkTool::GetInstance()->MyTGAEvent("gga_video_should_1", {"location"},
                                         {VideoIndexName(index)});
}
void PlayNeighbours::RewardVideoWatched(VIDEO_INDEX index) {
    using GameFrameWork::Messenger;
    using puzzle::PropType;
    MySdkTool::GetInstance()->MyTGAEvent("gga_video", {"location"}, {VideoIndexName(index)}, true,
                                         false);
    if (index == VIDEO_INDEX::Add || index == VIDEO_INDEX::Undo || index == VIDEO_INDEX::Faucet)
        LevelManager::GetInstance()->RecordAct(puzzle::Act_Kind::Video_True,
                                               std::to_string(static_cast<int>(index)));
    PropType prop = PropType::None;
    switch (index) {
        case VIDEO_INDEX::Skip:
            Messenger::Broadcast("MSG_GAMELAYER_SKIPCURLEVEL");
            return;
        case VIDEO_INDEX::Add:
            Messenger::Broadcast("MSG_GAMELAYER_ADDBOTTLE");
            Messenger::Broadcast<PropType>("MSG_GAMELAYER_PROP_VIDEO_SUC", PropType::Add);
            return;
        case VIDEO_INDEX::Time:
            Messenger::Broadcast("MSG_GAMELAYER_GOTCOIN");
            return;
        case VIDEO_INDEX::Bubble:
            Messenger::Broadcast("MSG_BUBBLE_VIDEO_ON_GET_REWARD");
            return;
        case VIDEO_INDEX::Hint:
            prop = PropType::Hint;
            break;
        case VIDEO_INDEX::Undo:
            prop = PropType::Undo;
            break;
        case VIDEO_INDEX::Shuffle:
            prop = PropType::Shuffle;
            break;
        case VIDEO_INDEX::Faucet:
            prop = PropType::Faucet;
            break;
        default:
            return;
    }
    PropManager* props = PropManager::GetInstance();
    int count = props->PropRewardDic.count(prop) ? props->PropRewardDic[prop] : 1;
    if (MonetizeManager::GetInstance()->IsRemoveMonetiza) {
        if (prop == PropType::Undo) count = 3;
        if (prop == PropType::Faucet) count = 1;
    }
    props->ChangeCount(prop, count, false);
    Messenger::Broadcast<PropType>("MSG_GAMELAYER_REFRESHPROPUI", prop);
    Messenger::Broadcast<PropType>("MSG_GAMELAYER_PROP_VIDEO_SUC", prop);
}
void PlayNeighbours::SdkDebugLog(const std::string&) {}  // the SDK's debug log does nothing

// ---------------------------------------------------------------- buffs and restart

// No bubble rewards in this build: no buff is ever running.
std::string PlayNeighbours::BuffName(int) {
    return "error";
}
long long PlayNeighbours::BuffSecondsLeft(int) {
    return 0;
}
void PlayNeighbours::TryPlayRestartAD(InterstitialPlacement placement) {
    ShowInterstitial(placement);
}
int PlayNeighbours::TryGetRestartCoins() {
    return 0;
}
int PlayNeighbours::RestartCoinState() {
    return 0;
}
int PlayNeighbours::RestartTimer() {
    return 0;
}

// ---------------------------------------------------------------- hand-off

// No advert network on the desktop: no interstitial is ever shown.
bool PlayNeighbours::ShowInterstitial(InterstitialPlacement) {
    return false;
}
bool PlayNeighbours::TryPlayEvenEndAD(int) {
    return false;
}
bool PlayNeighbours::IntersEndShowed() {
    return false;
}
void PlayNeighbours::SetIntersEndShowed(bool) {}
int PlayNeighbours::CurBigAdType() {
    return 0;
}
InterstitialPlacement PlayNeighbours::CurIntersIndex() {
    return InterstitialPlacement::Null;
}
void PlayNeighbours::ClearCurrentAd(bool, bool) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PauseBGM(true);
}
void PlayNeighbours::ShowBanner() {}

void PlayNeighbours::DcLevelCompelte() {
    if (DailyChallengeManager::HasInstance())
        DailyChallengeManager::Instance()->IsOpenDaliyLevel = false;
    engine::Log::Info(
        "PlayNeighbours: daily level done; the daily-challenge screen is not in "
        "this build, the next level follows");
    OpenSettlementBetaLayer();
}

void PlayNeighbours::OpenSettlementBetaLayer() {
    // The settlement's next-level button: the play screen sets up the next level.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] { GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_INITGAMELAYER"); }, 0.3f);
}

void PlayNeighbours::StoreCyclicalFestival() {}
int PlayNeighbours::CyclicalLayerStackTop() {
    return 0;
}
void PlayNeighbours::SetCyclicalClearLevelIndex(int) {}
void PlayNeighbours::OpenCyclicalFestivalPlayLayer() {}

void PlayNeighbours::CloseGameLayer() {
    using GameFrameWork::UIHelper::GameUIManager;
    OpenViewManager::CloseGameLayer();
    // A play screen opened without the opener (tools, tests) is closed here.
    if (GameUIManager::HasInstance() && GameUIManager::Instance()->CloseView<GameLayer>())
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->DisposeAssetBundle(
            "gamelayer", "gamelayer", false);
}

void PlayNeighbours::OpenArenaHomeLayer() {
    OpenViewManager::OpenArenaHomeLayer(false);
}
bool PlayNeighbours::IsNeedAnrBoard() {
    return false;
}  // the desktop never stalls that way
bool PlayNeighbours::IsAnrBoardOpen() {
    return OpenViewManager::IsExist("AnrBoardLayer");
}
void PlayNeighbours::OpenAnrBoardLayer() {
    OpenViewManager::OpenAnrBoardLayer();
}
void PlayNeighbours::CloseAnrBoardLayer() {
    OpenViewManager::CloseAnrBoardLayer();
}

}  // namespace play

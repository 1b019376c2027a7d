/*
 * Carries out the play screen's requests by looking up the responsible manager at the time of the
 * call, so the object itself holds no game state. Get creates the default object on first use, and
 * Install swaps it. Some methods are built from other virtual ones: ChangeCoin runs ChangeCoinData
 * and then ChangeCoinView, which goes through RefreshCoinBar, and IsRankingShownAndSwitch asks
 * IsShowRankAndSwitch. Overriding an inner method therefore changes the outer one as well.
 */
#include "play/PlayNeighbours.h"

#include "arena/ArenaManager.h"
#include "arena/DataController.h"
#include "arena/LocalRankManager.h"
#include "arena/leaderboard/LeaderboardRun.h"
#include "cloudsave/CloudSyncManager.h"
#include "economy/CoinManager.h"
#include "economy/MobileRewardManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/GameFestivalManager.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/GameUIManager.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/GameLayer.h"
#include "remote/CloudCtrlManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "sdk/session/MySessionEventManager.h"
#include "settings/AudioManager.h"
#include "settings/NotificationManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "shell/DataManager.h"
#include "shell/openview/OpenViewManager.h"

namespace play {

using VELUNOR::Tools::Wrapper::VNSDK;

// The enum value is the position in the table, so the names must stay in the order of VIDEO_INDEX.
// Value 1 gives "skip" and 9 gives "shopcoin"; with 14 names, 14 falls outside and gives "14", and
// -1 gives "-1".
std::string VideoIndexName(VIDEO_INDEX index) {
    static const char* const names[] = {"null",     "skip", "add",    "hint",   "undo",
                                        "shuffle",  "spin", "end",    "faucet", "shopcoin",
                                        "pickgift", "time", "bubble", "daily"};
    const int i = static_cast<int>(index);
    if (i < 0 || i >= static_cast<int>(std::size(names))) return std::to_string(i);
    return names[i];
}

namespace {
// The slot is a local static, built on the first call, so Get and Install can be used during
// start-up whatever the order in which other globals are initialised.
std::unique_ptr<PlayNeighbours>& Slot() {
    static std::unique_ptr<PlayNeighbours> slot;
    return slot;
}
}  // namespace

// The slot keeps ownership. A reference obtained here is good only until the next Install, so
// fetch it anew for each use instead of storing it.
PlayNeighbours& PlayNeighbours::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<PlayNeighbours>();
    return *slot;
}

// The previous object is destroyed by this assignment, so no call on it may still be running.
// Passing null leaves the slot empty, and the next Get fills it.
void PlayNeighbours::Install(std::unique_ptr<PlayNeighbours> neighbours) {
    Slot() = std::move(neighbours);
}

// ---------------------------------------------------------------- set-up
// The subsystems behind some of these (leaderboard, session counters) are
// not part of this build yet: their defaults do nothing.

void PlayNeighbours::CCConditionDetermination(int position) {
    CloudCtrlManager::Instance()->CCConditionDetermination(
        static_cast<CloudCtrlManager::CCPosition>(position));
}
// The flag chooses only how ProgressRewardManager recomputes; the beta bar is recomputed the same
// way in both cases.
void PlayNeighbours::SetProgress(bool monetize) {
    if (monetize)
        ProgressRewardManager::GetInstance()->SetProgressMonetize();
    else
        ProgressRewardManager::GetInstance()->SetProgress();
    ProgressRewardBetaManager::GetInstance()->SetProgress();
}
void PlayNeighbours::CloudCtrlGameInit() {
    CloudCtrlManager::Instance()->GameInit();
}
void PlayNeighbours::InitLevelCoinInfo() {
    CoinManager::Instance()->InitLevelCoinInfo();
}
void PlayNeighbours::ClearLevelUsePropCount() {
    PropManager::GetInstance()->LevelUsePropCountDic.clear();
}
void PlayNeighbours::AddDayStartLevel() {
    MySdkTool::Instance()->addDayStartLevel();
}
bool PlayNeighbours::IsShowRankAndSwitch() {
    return MyLeaderboard::DataController::GetInstance()->IsShowRank() &&
           MyLeaderboard::DataController::RankSwitch();
}
// The running event is tested first; the rank and switch test goes through the virtual method, so
// a replacement of that one counts here too.
bool PlayNeighbours::IsRankingShownAndSwitch() {
    return MyLeaderboard::DataController::GetInstance()->IsRanking() && IsShowRankAndSwitch();
}

// ---------------------------------------------------------------- level report

void PlayNeighbours::AddDayCompleteLevel() {
    MySdkTool::Instance()->addDayCompleteLevel();
}
void PlayNeighbours::SucPassLevel() {
    MySdkTool::Instance()->SucPassLevel();
}
void PlayNeighbours::FetchLeaderboardABTestGroup() {
    MyLeaderboard::DataController::GetInstance()->SetFireBaseABTestGroupID(
        VNSDK::getFireBaseCfgString(MyLeaderboard::DataController::AB_TEST_FIREBASE_KEY));
}
// The flag is only ever raised here, and only while it is still down, so repeated calls within the
// range do not set it again. Serials 20 and 60 both qualify; 19 and 61 do nothing.
void PlayNeighbours::CheckNewPlayerPack(int maxSerial) {
    auto* data = MyLeaderboard::DataController::GetInstance();
    if (MySdkTool::GetInstance()->NewbiesGiftFirebaseGroup == 55 && maxSerial > 19 &&
        maxSerial <= 60 && !data->IsReadyShowNewPlayerPackLayer())
        data->SetIsReadyShowNewPlayerPackLayer(true);
}
// With no DataManager there are no freshly counted seconds to add, so the stored total is returned
// unchanged, or 0 if none was stored.
long long PlayNeighbours::BankPlayTime() {
    if (DataManager::HasInstance()) return DataManager::Instance()->BankPlayTime();
    return GameFrameWork::UserFileData::GetInstance()->GetLongForKey("PlayTime_l", 0);
}
// The order matters to the reader of these three: the country is decided first, then the rule is
// set, and events are sent last.
void PlayNeighbours::CountryRulesAndCharacteristicEvents() {
    MySdkTool* sdk = MySdkTool::Instance();
    sdk->GetCountryByMax();
    sdk->SetFirebaseRule1();
    sdk->CheckAndSendEvent();
}
// A won level is reported twice on purpose of the two counters: once as completed and once as
// completed with success.
void PlayNeighbours::SessionLevelCompleted() {
    auto* session = MySessionEventManager::Instance();
    session->OnLevelCompleted();
    session->OnLevelSuccessCompleted();
}
bool PlayNeighbours::FestivalIsReady() {
    return GameFestivalManager::GetInstance()->isReady();
}
void PlayNeighbours::FestivalAddScore() {
    auto* festivals = GameFestivalManager::GetInstance();
    festivals->AddScore(festivals->FocusFestivalID(), 0);  // occasion 0: a won level
}
void PlayNeighbours::LocalRankOnLevel(bool isNewLevel, bool skip, bool dailyOpen) {
    LocalRankManager::Instance()->OnLevelWon(isNewLevel, skip, dailyOpen);
}
void PlayNeighbours::TryGetExtraReward() {
    CloudCtrlManager::Instance()->TryGetExtraReward();
}
void PlayNeighbours::SetRestartIntersIntervalCD() {
    CloudCtrlManager::Instance()->SetRestartIntersIntervalCD();
}
void PlayNeighbours::TryRefreshRestartCD() {
    CloudCtrlManager::Instance()->TryRefreshRestartCD();
}
// The player can be absent even though the manager exists, hence the test before its serial is
// read.
int PlayNeighbours::ArenaPlayerLevelSerial() {
    const auto& player = ArenaManager::GetInstance()->Player;
    return player ? player->LevelSerial : 0;
}
namespace {
// The interface passes prop types as plain integers. This cast does not check them, so callers
// must pass values of puzzle::PropType.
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
    return CoinManager::Instance()->LvStartCoinCount;
}
int PlayNeighbours::LvGetCoinCount() {
    return CoinManager::Instance()->LvGetCoinCount;
}
int PlayNeighbours::CoinCount() {
    return CoinManager::GetInstance()->CoinCount();
}
void PlayNeighbours::RefreshCoinBar() {
    CoinManager::Instance()->RefreshCoinBar();
}
void PlayNeighbours::CyclicalLevelCompleted() {
    CyclicalFestivalManager::GetInstance()->OnLevelCompleted();
}
void PlayNeighbours::DailyLevelCompleted() {
    DailyChallengeManager::Instance()->OnLevelCompleted();
}
void PlayNeighbours::ArenaLevelCompleted(int score) {
    ArenaManager::GetInstance()->OnArenaLevelComplete(score);
}
void PlayNeighbours::NormalLevelCompletedForArena() {
    ArenaManager::GetInstance()->OnNormalLevelComplete();
}
void PlayNeighbours::CyclicalCheckLevel() {
    CyclicalFestivalManager::GetInstance()->CheckLevel();
}
void PlayNeighbours::RescheduleNotifications() {
    NotificationManager::GetInstance()->InitNotification(NotificationType::ClearLevel);
}
int PlayNeighbours::DailyUnlockLevel() {
    return DailyChallengeManager::Instance()->UnlockLevel;
}
// Skipped when no daily manager exists, so setting up a level does not depend on the daily
// challenge.
void PlayNeighbours::DailyGuideInit() {
    if (DailyChallengeManager::HasInstance()) DailyChallengeManager::Instance()->InitGuideData();
}
// The count goes up in memory first, then is saved, then the guide is refreshed, so both later
// steps work from the new number. It counts cleared daily levels, while DailyGuideCountLevelClear
// keeps a separate count with the same steps.
void PlayNeighbours::DailyGuideCountDailyClear() {
    DailyChallengeManager* dc = DailyChallengeManager::Instance();
    ++dc->clearDCLevelRound_day;
    dc->SaveGuideData('d');
    dc->RefreshGuideData();
}
void PlayNeighbours::DailyGuideCountLevelClear() {
    DailyChallengeManager* dc = DailyChallengeManager::Instance();
    ++dc->clearLevelRound_day;
    dc->SaveGuideData('d');
    dc->RefreshGuideData();
}
// The skip flag is written before the test, so both the test and the run's handler find this
// level's value, and it is recorded even when no point can be earned. A level that qualifies
// passes 1 to the run.
void PlayNeighbours::LeaderboardOnLevelComplete(bool skip) {
    auto* data = MyLeaderboard::DataController::GetInstance();
    data->IsSkipLevel = skip;
    if (data->IsCanGetPonit()) MyLeaderboard::LeaderboardRun::GetInstance()->OnLevelComplete(1);
}
void PlayNeighbours::SetForgetRewardData(int reward) {
    ProgressRewardBetaManager::GetInstance()->SetForgetRewardData(reward);
}
// ProgressData is read only for items 0 to 3; any other index, such as -1 or 4, gives 0 instead of
// reading outside that range.
int PlayNeighbours::MainProgressData(int item) {
    return item >= 0 && item < 4 ? ProgressRewardBetaManager::ProgressData[item] : 0;
}

// ---------------------------------------------------------------- coins

// The switch the coin bar stores when the play screen registers it: shown
// while monetisation is on.
bool PlayNeighbours::CoinSwitch() {
    return CoinManager::GetInstance()->Switch;
}
// The balance changes before the bars are refreshed, because the bars roll to the balance they
// find. Callers that want to delay the roll call the two halves themselves, in the same order.
void PlayNeighbours::ChangeCoin(int add, CoinLocation location) {
    ChangeCoinData(add, location);
    ChangeCoinView();
}
// CoinManager takes the location as an integer, so the enum is converted here and callers keep the
// typed value.
void PlayNeighbours::ChangeCoinData(int add, CoinLocation location) {
    CoinManager::GetInstance()->ChangeCoinData(add, static_cast<int>(location));
}
void PlayNeighbours::ChangeCoinView() {
    RefreshCoinBar();
}
void PlayNeighbours::OpenGameShopLayer_Later() {
    OpenViewManager::OpenGameShopLayer_Later();
}
bool PlayNeighbours::OpenGameShopLayer() {
    // The board has slid away already: the shop opens and shows at once.
    OpenViewManager::OpenGameShopLayer();
    return true;
}

// ---------------------------------------------------------------- rewarded videos
// Through the SDK facade, which grants a watched video's reward.

bool PlayNeighbours::SendVideoTap(VIDEO_INDEX index) {
    return MySdkTool::GetInstance()->SendVideoTap(index);
}
void PlayNeighbours::TriggerPlacementRewardVideo(VIDEO_INDEX index) {
    MySdkTool::GetInstance()->Test_trigger_Placement_RewardVideo(index);
}
bool PlayNeighbours::CanShowRewardVideo(VIDEO_INDEX index) {
    return MySdkTool::GetInstance()->MyIsCanShowRewardVideoGroup(index);
}
void PlayNeighbours::ShowRewardVideo(VIDEO_INDEX index) {
    MySdkTool::GetInstance()->MyShowRewardVideo(index);
}
void PlayNeighbours::CheckVideoShow(VIDEO_INDEX index) {
    MySdkTool::GetInstance()->CheckVideoShow(index);
}
// The placement reaches the callback through CurVideoIndex and not as an argument, so the fields
// must be set before FinishRVCallBack runs. Otherwise the reward would be routed by whatever
// placement was there before.
void PlayNeighbours::RewardVideoWatched(VIDEO_INDEX index) {
    // A recorded video is granted as the facade grants a watched one.
    auto* sdk = MySdkTool::GetInstance();
    sdk->RVCallbackTimes = 30;
    sdk->CurVideoIndex = index;
    sdk->FinishRVCallBack("");
}
void PlayNeighbours::SdkDebugLog(const std::string& line) {
    VNSDK::VNSDKDebugLog(line);
}

// ---------------------------------------------------------------- buffs and restart

std::string PlayNeighbours::BuffName(int key) {
    return MobileRewardManager::GetInstance()->GetName(key);
}
long long PlayNeighbours::BuffSecondsLeft(int key) {
    const double left =
        (MobileRewardManager::GetInstance()->GetBuffEndTime(key) - engine::DateTime::Now())
            .TotalSeconds();
    return left > 0 ? static_cast<long long>(left) : 0;
}
void PlayNeighbours::TryPlayRestartAD(InterstitialPlacement placement) {
    // Whether an advert came does not change what the restart does next.
    CloudCtrlManager::Instance()->TryPlayRestartAD(placement);
}
int PlayNeighbours::TryGetRestartCoins() {
    return CloudCtrlManager::Instance()->TryGetRestartCoins();
}
// Returned as a plain integer so that users of the interface need not know the remote-control
// enum; the numbers follow that enum's values.
int PlayNeighbours::RestartCoinState() {
    return static_cast<int>(CloudCtrlManager::Instance()->RestartCoinState);
}
int PlayNeighbours::RestartTimer() {
    return CloudCtrlManager::Instance()->RestartTimer_CC;
}

// ---------------------------------------------------------------- hand-off

bool PlayNeighbours::ShowInterstitial(InterstitialPlacement placement) {
    return MySdkTool::GetInstance()->MyShowInterstitial(placement);
}
// Unlike ShowInterstitial, this takes the placement as an integer and casts it unchecked, so it
// must be a value of INTERSTITIAL_INDEX.
bool PlayNeighbours::TryPlayEvenEndAD(int placement) {
    return CloudCtrlManager::Instance()->TryPlayEvenEndAD(
        static_cast<MySdkTool::INTERSTITIAL_INDEX>(placement));
}

void PlayNeighbours::DcLevelCompelte() {
    DailyChallengeManager::Instance()->DcLevelCompelte();
}

// Tests the same conditions as GuideToDaily::Init, so a change to one belongs in the other, or the
// icon and this answer will disagree. Both the highest and the current serial must reach the
// unlock level: with 20 to unlock, highest 40 and current 19 gives false.
bool PlayNeighbours::DailyGuideShown() {
    auto* lm = LevelManager::GetInstance();
    auto* dc = DailyChallengeManager::GetInstance();
    return (MonetizeManager::GetInstance()->IsShowDailyIcon ||
            DailyChallengeManager::IsPopWindowMode) &&
           lm->MaxLevelSerial >= dc->UnlockLevel && lm->CurLevelSerial >= dc->UnlockLevel &&
           !dc->IsOpenDaliyLevel && !lm->IsOpenInfiniteLevel();
}

// In pop-up mode the calendar opens and the play screen is left open, so the method returns early.
void PlayNeighbours::CilckToDaily() {
    if (DailyChallengeManager::IsPopWindowMode) {
        OpenViewManager::OpenDailyChallengeLayer();
        return;
    }
    // Set before the trip home begins, so that the request for the calendar page is already in
    // place when home comes up. The loading screen is opened before the play screen is closed.
    DailyChallengeManager::GetInstance()->IsNeedGuideToPage2 = true;
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
    OpenViewManager::CloseGameLayer();
}

void PlayNeighbours::OpenSettlementBetaLayer() {
    OpenViewManager::OpenSettlementBetaLayer();
}

void PlayNeighbours::StoreCyclicalFestival() {
    CyclicalFestivalManager::GetInstance()->StorageCurCF();
}
// The top of the stack is its last element. The empty test is needed because back() on an empty
// container is undefined; 0 then stands for no layer.
int PlayNeighbours::CyclicalLayerStackTop() {
    const auto& stack = CyclicalUIDataManager::GetInstance()->CFLayerStack;
    return stack.empty() ? 0 : static_cast<int>(stack.back());
}
void PlayNeighbours::SetCyclicalClearLevelIndex(int index) {
    CyclicalUIDataManager::GetInstance()->ClearLevelIndex = index;
}
void PlayNeighbours::OpenCyclicalFestivalPlayLayer() {
    OpenViewManager::OpenCyclicalFestivalPlayLayer();
}

// The login type is checked first, so a player who is not logged in causes no upload attempt.
void PlayNeighbours::UploadCloudSave() {
    using MyCloudSync::CloudSyncManager;
    if (CloudSyncManager::GetCurLoginType() != MyCloudSync::CSLoginType::None)
        CloudSyncManager::UploadData();
}
// Closes in two steps: first through the view manager, then through the UI manager for a GameLayer
// that is still open there. The asset bundle is released here only if that second step really
// closed a view; HasInstance keeps the step from running where no UI manager exists.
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
    return MySdkTool::GetInstance()->IsNeedAnrBoard();
}
// Looks the board up by its layer name, so the answer reflects what is on screen now and no
// separate flag has to be kept in step with OpenAnrBoardLayer and CloseAnrBoardLayer.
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

/*
 * Connects the player store to the game's managers, so the framework below need not know them.
 * Saving goes from the managers to the store through StoreManagers. A cloud restore goes the other
 * way: ReloadAfterRestore closes screens and refreshes the managers, then FinishRestore announces
 * the new data and opens the loading screen. Failures on upload end the sync through the callback
 * slots of CloudSyncManager, which GameRun fills during start-up.
 */
#include "shell/GameUserDataNeighbours.h"

#include "arena/ArenaManager.h"
#include "arena/LocalRankManager.h"
#include "arena/localrank/LocalRankData.h"
#include "cloudsave/CS_MyData.h"
#include "cloudsave/CloudSyncManager.h"
#include "economy/CoinManager.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/GameFestivalManager.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "levels/RemoteBottleManager.h"
#include "remote/CloudCtrlManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using MyCloudSync::CloudSyncManager;

namespace {

constexpr const char* kGameName = "flaskwise";

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

// Closes the loading panel before the error panel opens, which also clears
// GameDef::Sync_IsLoading. Either slot may still be empty before GameRun has registered its
// callbacks, hence the two checks.
void EndSyncWithFailure(int code) {
    if (CloudSyncManager::CloseLoadingPanel) CloudSyncManager::CloseLoadingPanel();
    if (CloudSyncManager::InstanceFailPanel) CloudSyncManager::InstanceFailPanel(code);
}

}  // namespace

// Managers that do not exist yet are skipped: they hold no unsaved state, and creating one in the
// middle of a save would be a side effect.
void GameUserDataNeighbours::StoreManagers() {
    // The order the store relies on: saved settings, prop counts, level, coins.
    if (PlayerSavedSetManager::HasInstance()) PlayerSavedSetManager::Instance()->SaveSetToString();
    if (PropManager::HasInstance()) PropManager::Instance()->StoragePropCount();
    if (LevelManager::HasInstance()) LevelManager::Instance()->StorageLevel();
    if (CoinManager::HasInstance()) CoinManager::Instance()->SaveCoinMemory();
}

void GameUserDataNeighbours::StoreAllManagers() {
    StoreManagers();
    DailyChallengeManager::Instance()->StorageDailyChallengesData();
}

// The live manager wins over the stored key, which can lag behind until the next save. Without a
// manager and without a stored value the answer is 1.
int GameUserDataNeighbours::MaxLevelSerial() {
    if (LevelManager::HasInstance()) return LevelManager::Instance()->MaxLevelSerial;
    return Store()->GetIntForKey("MaxLevelSerial", 1);
}

engine::DateTime GameUserDataNeighbours::NetUtcNow() {
    return MySdkTool::Instance()->GetRealNetUTCDateTime();
}

int GameUserDataNeighbours::AppVersion() {
    return MySdkTool::Instance()->GetVersion();
}

// ---------------------------------------------------------------- cloud save

GameFrameWork::UserDataNeighbours::CloudSummary GameUserDataNeighbours::MakeCloudSummary() {
    MyCloudSync::CS_MyData summary;
    summary.InitData();
    return {summary.ToJson(), summary.maxlevel};
}

void GameUserDataNeighbours::UploadArchive(const std::string& archivePath,
                                           const std::string& metadata, bool forced) {
    if (forced)
        VNSDK::forceUploadFirebaseFile(kGameName, archivePath, metadata);
    else
        VNSDK::uploadFirebaseFile(kGameName, archivePath, metadata);
}

void GameUserDataNeighbours::UploadFailed(const std::string& reason) {
    engine::Log::Error("Login+++++ upload not made: " + reason);
    EndSyncWithFailure(CloudSyncManager::FailUploadNotMade);
}

void GameUserDataNeighbours::ReloadAfterRestore() {
    // Screens that show player data close first, so nothing draws stale values.
    if (OpenViewManager::IsExist(GameDef::HomeGuideBarLayer)) OpenViewManager::CloseHomeLayer();
    if (OpenViewManager::IsExist(GameDef::GameLayer)) OpenViewManager::CloseGameLayer();
    if (OpenViewManager::IsExist(GameDef::SetReleaseLayer)) OpenViewManager::CloseSetReleaseLayer();
    for (const OpenViewManager::Screen screen :
         {OpenViewManager::Screen{GameDef::SettlementBetaLayer, "settlementbetalayer"},
          OpenViewManager::Screen{GameDef::SpinleLayer, "spinlayer"}})
        if (OpenViewManager::IsExist(screen.view)) OpenViewManager::PlainClose(screen);
    Messenger::Broadcast(GameDef::MSG_CLOSE_GAME_SHOP_LAYER);
    if (OpenViewManager::IsExist(GameDef::CyclicalFestivalPlayLayer))
        OpenViewManager::PlainClose(
            {GameDef::CyclicalFestivalPlayLayer, "cyclicalfestivalplaylayer"});

    // These managers keep values in memory. Left unrefreshed, the next StoreManagers call would
    // write the old counts, level and coins over the restored save.
    PropManager::Instance()->RefreshPropCount();
    LevelManager::Instance()->RefreshLevel();
    CoinManager::Instance()->RefreshCoinMemory();
    SpinDataManager::Instance()->RefreshSpinData();
    GameDef::IsHadShowFollowFbLayer = Store()->GetBoolForKey("IsHadShowFollowFbLayer", false);
    // The key differs from the field's name; a rename on either side must leave the key alone, or
    // saved values are lost.
    GameDef::IsClickedShowFollowFbLayer = Store()->GetBoolForKey("IsHadFollowFb", false);
    GameFestivalManager::Instance()->Init_Sync();
    const std::string root = engine::Application::PersistentDataPath();
    // Unlike start-up, no ReplaceUseAsset runs in between, so this tells whether an update is
    // waiting right now.
    const bool festivalUpdated =
        engine::Files::Exists(root + "/Update_FestivalDownload/myfestivalres.ab");
    RemoteBottleManager::Instance()->LoadDonwloadedBottles();
    const std::string festival = root + "/Use_FestivalDownload/myfestivalres.ab";
    if (engine::Files::Exists(festival))
        GameFestivalManager::Instance()->LoadForRemot(festival, festivalUpdated);
    // Also one of the managers that StoreManagers writes back, so it has to take over the restored
    // settings before the next save.
    PlayerSavedSetManager::Instance()->RefreshSetByString();
    CyclicalFestivalManager::Instance()->CloudSyncCallback();
    DailyChallengeManager::Instance()->RefreshDailyChallengesData();
    ArenaManager::Instance()->OnCloudSyncComplete();
    // A local-rank event already read its rows; its next save would put them back.
    if (LocalRankManager::HasInstance()) LocalRankDataManager::Instance()->Init();
    MySdkTool::Instance()->ResumeFirebaseKey();
}

void GameUserDataNeighbours::FinishRestore() {
    // The remote switches as the restored save records them.
    CloudCtrlManager::Instance()->SyncInit();
    // The notice is raised only when monetisation is removed and coins are left: with 0 coins the
    // flag keeps its value.
    MonetizeManager* monetize = MonetizeManager::Instance();
    if (monetize->IsRemoveMonetiza && CoinManager::Instance()->CoinCount() > 0)
        monetize->CoinToItemNotic = true;
    // Queued before the loading screen opens but run a second later, so the listeners refresh
    // after the switch of screens has begun. The same three messages end an ordinary sync in
    // CloudSyncEndCallback.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] {
            Messenger::Broadcast(GameDef::MSG_SYNC_REFRESH_DATA);
            Messenger::Broadcast(GameDef::MSG_SWITCH_BG);
            Messenger::Broadcast(GameDef::MSG_SWITCH_LANGUAGE);
        },
        1.0f);
    // ReloadAfterRestore has closed the home and game layers, so this screen is also what opens
    // home again.
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
    VNSDK::setFirebaseReplaceDataComplete();
}

// Does not call EndSyncWithFailure, unlike UploadFailed: that would show a second error panel
// beside the caller's own.
void GameUserDataNeighbours::RestoreFailed(const std::string& reason) {
    // The download state that asked ends the run with its own fail code.
    engine::Log::Error("Login+++++ restore not made: " + reason);
}

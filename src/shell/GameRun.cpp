/*
 * Runs start-up as a small state machine driven by flags. OnCreate brings the managers up, arms
 * the watchdog and requests three bundles; their completions set slots of _loadIndex, and
 * CheckLoadSuc, polled each frame, goes on once slots 0 to 2 are set. It then opens the loading
 * screen, fills CloudSyncManager's static callback slots and starts the downloads. _ifLoadSuc is
 * shared with the watchdog, so whichever of the two finishes first shuts the other path of
 * start-up out. The remaining methods pass application events on to the managers.
 */
#include "shell/GameRun.h"

#include "cloudsave/CloudSyncManager.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/StartTrace.h"
#include "events/DailyChallengeManager.h"
#include "events/GameFestivalManager.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/Timer.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/FrameRate.h"
#include "levels/LevelManager.h"
#include "levels/RemoteBottleManager.h"
#include "play/PlayDeveloperSetting.h"
#include "remote/MyDownloadManager.h"
#include "remote/RemoteSettings.h"
#include "remote/ResDownloadManager.h"
#include "sdk/facade/MySdkTool.h"
#include "sdk/session/MySessionEventManager.h"
#include "shell/DataManager.h"
#include "shell/GameFrameworkHelper.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::Timer;
using GameFrameWork::TimerManager;
using GameFrameWork::TimerType;
using GameFrameWork::AssetHelper::AssetManager;
using MyCloudSync::CloudSyncManager;

namespace {

// Each name serves as both folder and bundle name in the requests and in KeyOf, so request and
// arrival check cannot drift apart.
constexpr const char* kFramework = "frameworkdependencies";
constexpr const char* kLoading = "loadpercentagelayer";
constexpr const char* kBackground = "background";

std::string KeyOf(const char* bundle) {
    return AssetManager::BundleKey(bundle, bundle);
}

// Completion that runs only for the bundle itself (not for its dependencies)
// and only while the start-up object lives.
template <class F>
GameFrameWork::AssetHelper::DelegateLoadComplete OnArrival(engine::Handle<GameRun> self,
                                                           const char* bundle, F then) {
    // The key is worked out once, when the completion is made. The follow-up receives the live
    // object as a reference, so the lambdas passed in capture nothing and cannot hold a dangling
    // pointer.
    return [self, key = KeyOf(bundle), then](const std::string& loaded) {
        if (loaded != key) return;
        engine::StartTrace::Mark(key + " arrived");
        if (GameRun* live = self.Get()) then(*live);
    };
}

}  // namespace

// The order matters: managers first, then the watchdog, then the bundle requests, because the
// arrival of the background bundle resets the watchdog through MySdkTool.
void GameRun::OnCreate() {
    engine::StartTrace::Mark("GameRun created");
    GameFrameWork::Mydebug::EnableLog = false;
    engine::Application::multiTouchEnabled = false;

    // Creating the helper runs its Init, which creates DataManager and MySdkTool among others; the
    // lines below use both.
    GameFrameWork::GameFrameworkHelper::GetInstance();
    engine::StartTrace::Mark("managers up");
    StartRoutine(DataManager::Instance()->TimeCounter());
    // The frame-rate label is for developers only.
    if (play::DeveloperSettingOn()) {
        engine::SceneObject* fps = engine::CreateObject("FrameRate");
        fps->MarkDontDestroyOnLoad();
        fps->AddComponent<GameFrameWork::FrameRate>();
    }

    TimerManager::GetInstance()->HandlesDestroy(TimerType::GameStartLoadRes);
    auto watchdog = Timer::Create(TimerType::GameStartLoadRes, WatchdogSeconds, false, false);
    // The timer may outlive this object, so its end callback goes through a handle that yields
    // null once the object is gone.
    engine::Handle<GameRun> self(this);
    watchdog->onEnd = [self] {
        if (GameRun* live = self.Get()) live->OnWatchdogExpired();
    };
    // Shared through MySdkTool because the loading screen resets the same timer on its own bundle
    // arrivals, long after this method returned.
    MySdkTool::Instance()->GameRunTimer = watchdog;

    AssetManager* assets = AssetManager::GetInstance();
    // This arrival does not set its flag directly. It opens the splash at once and sets slot 0
    // after SplashSeconds: a bundle in at 1.0 s counts from 3.25 s, even if the other two came
    // earlier.
    assets->LoadAssetBundle(kFramework, kFramework, OnArrival(self, kFramework, [](GameRun& run) {
                                OpenViewManager::OpenLoadingLayer();
                                engine::Handle<GameRun> h(&run);
                                GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
                                    [h] {
                                        engine::StartTrace::Mark("splash time over");
                                        if (GameRun* live = h.Get()) live->_loadIndex[0] = true;
                                    },
                                    SplashSeconds);
                            }));
    assets->LoadAssetBundle(kLoading, kLoading, OnArrival(self, kLoading, [](GameRun& run) {
                                run._loadIndex[1] = true;
                            }));
    // Besides setting its flag, this arrival restarts the watchdog. If it comes 10 s after the
    // timer was armed, start-up has until about 25 s instead of 15.
    assets->LoadAssetBundle(kBackground, kBackground,
                            OnArrival(self, kBackground, [](GameRun& run) {
                                run._loadIndex[2] = true;
                                run.SetEmergencyMailTimer();
                            }));

    auto* store = GameFrameWork::UserFileData::Instance();
    store->CheckOutData("gameRun_0");
    store->CopyAllKey();
}

// Does nothing while no timer is published, since the shared pointer is then empty.
void GameRun::SetEmergencyMailTimer() {
    if (auto& timer = MySdkTool::Instance()->GameRunTimer) timer->Reset();
}

void GameRun::OnWatchdogExpired() {
    engine::Log::Error("GameRun: start-up stalled for " +
                       std::to_string(static_cast<int>(WatchdogSeconds)) +
                       " s; opening the emergency help screen");
    // Set although the load did not succeed: it makes CheckLoadSuc return from now on, so late
    // bundles cannot open the loading screen over the help screen.
    _ifLoadSuc = true;
    OpenViewManager::OpenEmergenHelpLayer();
}

// Called every frame, so the cheap test comes first. Slots 3 to 7 are not looked at.
void GameRun::CheckLoadSuc() {
    if (_ifLoadSuc || !_loadIndex[0] || !_loadIndex[1] || !_loadIndex[2]) return;
    // Set before the work below, so the sequence runs once even if a step leads back here.
    _ifLoadSuc = true;
    engine::StartTrace::Mark("start-up bundles in");
    // The tween engine recycles nothing, checks its targets and logs only errors by design.
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::ColdstartGame);
    OpenViewManager::OpenBroadcastLayer();
    GameFrameWork::UserFileData::Instance()->CheckOutData("gameRun_1");
    GameDef::IsCanOverwirteData = true;
    RegistCloudSyncCallBack();
    ResDownloadManagerCallback();
    MySdkTool* sdk = MySdkTool::Instance();
    sdk->SendEvent_TrytoPlay();
    sdk->SendEvent_FollowFaceBook();
}

// Fills static slots that the cloud-sync code and the player store's neighbours call later. The
// lambdas capture nothing, so they stay callable after this object is destroyed.
void GameRun::RegistCloudSyncCallBack() {
    CloudSyncManager::InstanceLoginPanel = [] {
        engine::Log::Info("login InstanceLoginPanel");
        OpenViewManager::OpenSyncRecommendLoginLayer();
    };
    CloudSyncManager::InstanceLoadingPanel = [] {
        // A second request while the panel is up is dropped, so the layer is not stacked.
        // CloseLoadingPanel clears the flag; a sync run that skipped it would block the panel next
        // time.
        if (GameDef::Sync_IsLoading) return;
        engine::Log::Info("login InstanceLoginPanel");
        GameDef::Sync_IsLoading = true;
        OpenViewManager::OpenSyncLoadingLayer();
    };
    CloudSyncManager::CloseLoadingPanel = [] {
        engine::Log::Info("login CloseLoadingPanel");
        Messenger::Broadcast("CloseSyncLoadingLayer");
        GameDef::Sync_IsLoading = false;
    };
    CloudSyncManager::InstanceFailPanel = [](int code) {
        // The code is stored before the error layer opens, so the layer can read it while it is
        // being built.
        GameDef::Sync_ErrorCode = code;
        engine::Log::Info("login InstanceFailPanel " + std::to_string(code));
        OpenViewManager::OpenSyncErrorLayer();
    };
    CloudSyncManager::InstanceSelectPanel = [](const MyCloudSync::CS_MyData& data) {
        engine::Log::Info("login InstanceSelectPanel " + data.ToString());
        CloudSyncManager::Sync_CloudData.InitData();
        CloudSyncManager::Sync_CloudData = data;
        OpenViewManager::OpenSyncSelectLayer();
    };
    CloudSyncManager::LoginSuccessCallback = [] {
        engine::Log::Info("login LoginSuccessCallback ");
        GameDef::Sync_RecommandFBGift = false;
        GameDef::Sync_PlayerChooseSignIn = false;
        GameDef::Sync_NoSeverData = false;
    };
    CloudSyncManager::CloudSyncSucCallback = [] {
        engine::Log::Info("login CloudSyncSucCallback");
        // Goes through the slot rather than repeating its body, so a replaced CloseLoadingPanel is
        // honoured here too.
        if (CloudSyncManager::CloseLoadingPanel) CloudSyncManager::CloseLoadingPanel();
    };
    CloudSyncManager::CloudSyncEndCallback = [] {
        engine::Log::Info("login CloudSyncEndCallback");
        Messenger::Broadcast(GameDef::MSG_SYNC_REFRESH_DATA);
        Messenger::Broadcast(GameDef::MSG_SWITCH_BG);
        Messenger::Broadcast(GameDef::MSG_SWITCH_LANGUAGE);
    };
}

// Prepares the local folders and configs, puts local bottles and festival art to use, and starts
// the network request last, when the callbacks and URL it depends on are set.
void GameRun::ResDownloadManagerCallback() {
    ResDownloadManager* downloads = ResDownloadManager::GetInstance();
    for (const char* name :
         {"BottleDownload", "FestivalDownload", "CyclicalDownload", "ArenaDownload"})
        downloads->CreateTwinDir(name);
    downloads->ReadLocalBackupsConfig("GroupConfigBackups");
    downloads->ReadLocalResConfig("LocalResConfig");
    const std::string root = engine::Application::PersistentDataPath();
    // Asked before ReplaceUseAsset runs, so the flag tells whether an update was waiting at
    // launch. Asking afterwards would describe the folder after the replacement.
    const bool festivalUpdated =
        engine::Files::Exists(root + "/Update_FestivalDownload/myfestivalres.ab");
    downloads->ReplaceUseAsset("BottleDownload");
    downloads->ReplaceUseAsset("FestivalDownload");
    RemoteBottleManager::GetInstance()->LoadDonwloadedBottles();
    const std::string festival = root + "/Use_FestivalDownload/myfestivalres.ab";
    if (engine::Files::Exists(festival))
        GameFestivalManager::GetInstance()->LoadForRemot(festival, festivalUpdated);
    // A callable that does nothing, as opposed to an empty slot, which could not be called.
    downloads->ConfigDownloadOverCallback = [] {};
    // The session-event table is handled by its own manager; any other table name starts the
    // download of the resources it stands for.
    downloads->AssetTableDownloadOverCallback = [](const DownloadUnitPtr& unit) {
        if (unit->name == MySessionEventManager::TableName)
            MySessionEventManager::GetInstance()->OnConfigDownload();
        else
            MyDownloadManager::StartDownloadRes(unit->name);
    };
    downloads->GroupConfigUrl =
        ResDownloadManager::ProductionGroupConfigUrl(remote::RemoteSettings::Current().contentHost);
    downloads->StartDownloadGroupConfig();
}

// HasInstance keeps a pause that comes before start-up from creating the manager as a side effect.
void GameRun::OnApplicationPause(bool paused) {
    if (DataManager::HasInstance()) DataManager::Instance()->DataManagerOnApplicationPause(paused);
}

void GameRun::OnApplicationFocus(bool focused) {
    if (!focused) return;
    const engine::DateTime today = engine::DateTime::Now();
    DailyChallengeManager* daily = DailyChallengeManager::GetInstance();
    // Compares all three parts of the date, so the same day number in another month still counts
    // as a change: from 5 February to 5 March, only the month differs.
    if (today.Year() != daily->YearIndex || today.Month() != daily->MonthIndex ||
        today.Day() != daily->DayIndex) {
        daily->InitGuideData();
        Messenger::Broadcast(GameDef::MSG_DC_REFLASH_DDTE);
    }
    if (MySdkTool::Instance()->CurBigAdType != MySdkTool::BigAdType::Interstitial) return;
    engine::Log::Info("interstitial come back");
    // The report waits 3 s, and the type is checked again when it runs, because the ad may have
    // been reported in the meantime. With focus gained at 0 s and 1 s, two calls are queued: the
    // one at 3 s reports, the one at 4 s finds Null and returns.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] {
            MySdkTool* sdk = MySdkTool::Instance();
            if (sdk->CurBigAdType != MySdkTool::BigAdType::Interstitial) return;
            sdk->CurBigAdType = MySdkTool::BigAdType::Null;
            sdk->SendIntersComplete(false);
        },
        3.0f);
}

// An interstitial still marked as open is reported at once, since a delayed call may not run any
// more. The helper comes last because it stops the store's writers; data written after that would
// miss their final drain.
void GameRun::OnApplicationQuit() {
    LevelManager::Instance()->SendPlayerActs();
    MySdkTool* sdk = MySdkTool::Instance();
    if (sdk->CurBigAdType == MySdkTool::BigAdType::Interstitial) {
        sdk->CurBigAdType = MySdkTool::BigAdType::Null;
        sdk->SendIntersComplete(false);
    }
    GameFrameWork::GameFrameworkHelper::GetInstance()->GameFrameworkHelperOnQuit();
}

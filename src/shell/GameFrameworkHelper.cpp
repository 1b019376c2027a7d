#include "shell/GameFrameworkHelper.h"

#include <exception>
#include <memory>

#include "arena/ArenaForntEndManager.h"
#include "arena/ArenaManager.h"
#include "economy/MobileRewardManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "events/CyclicalFestivalManager.h"
#include "events/GameFestivalManager.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Timer.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/SqliteHelper.h"
#include "framework/store/UserFileData.h"
#include "framework/store/UserFileDataHelper.h"
#include "levels/BottleViewGameNeighbours.h"
#include "levels/PropManager.h"
#include "remote/CloudCtrlManager.h"
#include "remote/DownloadConfig.h"
#include "remote/MonetizeManager.h"
#include "remote/OverwriteManager.h"
#include "sdk/consent/HelpshiftController.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "sdk/deeplink/RedeemManager.h"
#include "sdk/facade/MySdkTool.h"
#include "sdk/session/MySessionEventManager.h"
#include "sdk/session/SesionEventManager.h"
#include "settings/LocalizationManager.h"
#include "settings/NotificationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SpinDataManager.h"
#include "settlement/TableTurnDataCtrl.h"
#include "shell/DataManager.h"
#include "shell/ExceptionManager.h"
#include "shell/GameUserDataNeighbours.h"

namespace GameFrameWork {

using Sqlite::SqliteHelper;

std::int64_t GameFrameworkHelper::GetCurSecLong() {
    engine::DateTime now = engine::DateTime::Now();
    engine::DateTime epoch = engine::DateTime::ToLocal(
        engine::DateTime(engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc));
    return (now - epoch).ticks / engine::TimeSpan::TicksPerSecond;
}

// Each manager's creation is isolated: a failing Init is logged and start-up
// goes on with the next one.
void GameFrameworkHelper::Create(const char* name, const std::function<void()>& getInstance) {
    creationOrder_.emplace_back(name);
    try {
        getInstance();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("GameFrameworkHelper: creating ") + name +
                               " failed: " + e.what());
    }
}

#define FW_CREATE(T) Create(#T, [] { T::GetInstance(); })

void GameFrameworkHelper::Init() {
    // The store reaches the managers above the framework through the game's answers.
    UserFileData::SetNeighbours(std::make_unique<GameUserDataNeighbours>());

    creationOrder_.clear();
    FW_CREATE(Loom);
    FW_CREATE(TimerManager);
    FW_CREATE(SesionEventManager);
    FW_CREATE(MySdkTool);
    FW_CREATE(GameDef);
    FW_CREATE(SqliteHelper);
    FW_CREATE(UserFileData);
    FW_CREATE(UserFileDataHelper);
    FW_CREATE(ExceptionManager);
    FW_CREATE(DownloadConfig);
    FW_CREATE(DataManager);
    FW_CREATE(PropManager);
    FW_CREATE(TableTurnDataCtrl);
    FW_CREATE(SpinDataManager);
    FW_CREATE(LocalizationManager);
    FW_CREATE(ProgressRewardManager);
    FW_CREATE(HelpshiftController);
    FW_CREATE(ProgressRewardBetaManager);
    FW_CREATE(OverwriteManager);
    FW_CREATE(DeeplinkManager);
    FW_CREATE(RedeemManager);
    FW_CREATE(MySessionEventManager);
    FW_CREATE(CyclicalFestivalManager);
    FW_CREATE(NotificationManager);
    FW_CREATE(ArenaForntEndManager);
    FW_CREATE(ArenaManager);
    FW_CREATE(MonetizeManager);
    FW_CREATE(CloudCtrlManager);
    // Bottle views ask the palette, skins and sounds through the managers from now on.
    puzzle::InstallGameBottleViewNeighbours();

    try {
        GameFestivalManager::Instance()->Init();
        PlayerSavedSetManager::GetInstance();
        // The bubble buffs run on wall-clock time: restored before any screen asks.
        MobileRewardManager::GetInstance();
        MonetizeManager::Instance()->SetMonetize(true);
        MonetizeManager::Instance()->SetDailyGuide(true);
        engine::Random::Shared().InitState(static_cast<std::uint32_t>(GetCurSecLong()));
        if (engine::Preferences::GetInt(VN_FIRST_INIT, 0) == 0) {
            engine::Preferences::SetInt(VN_FIRST_INIT, 1);
            engine::Preferences::SetString(VN_FIRST_LOGIN_DATE,
                                           engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss"));
            const int version = MySdkTool::Instance()->GetVersion();
            engine::Preferences::SetInt(VN_INSTALL_VERSION_CODE, version);
            UserFileData::Instance()->SetIntForKey(VN_INSTALL_VERSION_CODE, version, true);
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("GameFrameworkHelper.Init: ") + e.what());
    }
}

#undef FW_CREATE

void GameFrameworkHelper::GameFrameworkHelperOnQuit() {
    if (GameDef::IsHandleDelteData) return;
    // The quit's own writes (play time, the re-save) come first, so that they
    // are among what each writer drains once more before it stops.
    if (DataManager::HasInstance()) DataManager::Instance()->DataManagerOnQuit();
    if (UserFileDataHelper::HasInstance()) UserFileDataHelper::Instance()->StopWriter();
    if (SqliteHelper::HasInstance()) SqliteHelper::Instance()->StopWriter();
    // The end of a session: the store's backup then holds all of it, and the
    // store counts as closed cleanly even when the process ends before it closes.
    VNGameFrameworkHelper::MMKV::MMKVWrapper::EndSession();
}

}  // namespace GameFrameWork

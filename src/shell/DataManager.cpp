/*
 * Init reads the old timestamps before anything overwrites them, then runs first-start marks,
 * level repair, new-day work, settings and the spin wheel in that order, since later steps read
 * what earlier ones stored. UserFileData is the state they share, and the results land in the
 * public fields of the other managers. Play time runs apart from this: a routine counts seconds,
 * banking moves them into a stored total, and pause and quit report them before re-saving the
 * data.
 */
#include "shell/DataManager.h"

#include <algorithm>

#include <string>
#include <vector>

#include "arena/DataController.h"
#include "cloudsave/CloudSyncManager.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "framework/GameDef.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/SpinDataManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Tool;
using GameFrameWork::UserFileData;

namespace {

constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";
constexpr std::int64_t kMsPerDay = 86'400'000;

UserFileData* Store() {
    return UserFileData::Instance();
}
MySdkTool* Sdk() {
    return MySdkTool::Instance();
}

void UserProperty(const std::string& name, const std::string& value) {
    Sdk()->MySetTGAUserProperties({name}, {value});
}

// Local wall-clock text of a UTC moment.
std::string LocalText(engine::DateTime utc) {
    return engine::DateTime::ToLocal(utc).ToString(kDateFormat);
}

// Compares calendar dates as given, so both moments must be in the same time zone. Init passes
// local times for both.
bool SameDay(engine::DateTime a, engine::DateTime b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

}  // namespace

void DataManager::Init() {
    const engine::DateTime netNow = Sdk()->GetRealNetUTCDateTime();
    const std::int64_t nowMs = Tool::ConvertDateTimeToLong(netNow);
    std::int64_t firstLoginMs = Store()->GetLongForKey("FirstLoginTimestamp", 0);
    const std::int64_t lastLoginMs = Store()->GetLongForKey("LastLoginTimestamp", 0);
    Store()->SetIntForKey("ssn", Store()->GetIntForKey("ssn", 0) + 1, true);
    // Read before FirstStart writes this key, so on a first start LoadSpin still receives 0.
    const std::int64_t spinLoginTime = Store()->GetLongForKey("SpinLoginTime", 0);

    auto* leaderboard = MyLeaderboard::DataController::GetInstance();
    // No stored timestamp means a first start. IsOldPlayer is decided only while it is 0: a
    // returning player gets 1, a first start gets -1, and a value once set is kept.
    if (firstLoginMs != 0) {
        if (leaderboard->IsOldPlayer() == 0) leaderboard->SetIsOldPlayer(1);
        GameDef::IsFirstLoad = false;
    } else {
        FirstStart(nowMs);
        // The steps below use this local copy. Left at 0, the date text and the day number would
        // count from 1970.
        firstLoginMs = nowMs;
    }

    firstLoginDateStr = Tool::ConvertLongToDateTime(firstLoginMs).ToString(kDateFormat);
    Sdk()->MySetTGAEventPublicProperties({"first_login_utc0"}, {firstLoginDateStr});
    const int setTimes = Store()->GetIntForKey("FirstLoginSetTimes", 0);
    // Counts 0, 1 and 2 pass, so the property is sent on the first three starts and then no more.
    if (setTimes <= 2) {
        Store()->SetIntForKey("FirstLoginSetTimes", setTimes + 1, true);
        Sdk()->MySetTGAUserPropertiesOnce({"first_login_utc0"}, {firstLoginDateStr});
    }

    // Five seconds on, when the SDK has settled: a pending interstitial report and the login event.
    engine::tween::Sequence().AppendInterval(5).SetTarget(this).OnComplete([] {
        Sdk()->SendIntersComplete(false);
        // The level is read when the timer fires, so it is the one ReconcileLevels has settled.
        Sdk()->MyTGAEvent(
            "gga_game_login", {"version_code", "level"},
            {VNSDK::getVersionName(), std::to_string(LevelManager::Instance()->MaxLevelSerial)});
    });

    UserProperty("gga_last_login", LocalText(netNow));
    // Must come before NewDay and the new-user test, as both decide by the level fields it
    // corrects.
    ReconcileLevels();

    // Compares local calendar days, so 23:59 and 00:01 count as two days. On a first start the
    // last login is 0, a day in 1970, so NewDay runs then too.
    if (!SameDay(Tool::ConverLongToLocalDateTime(lastLoginMs),
                 Tool::ConverLongToLocalDateTime(nowMs)))
        NewDay(nowMs, firstLoginMs);

    Store()->SetLongForKey("LastLoginTimestamp", nowMs, true);
    // Read back after NewDay, which clears the stored flag, so the layer may show again each day.
    GameDef::IsHadShowFollowFbLayer = Store()->GetBoolForKey("IsHadShowFollowFbLayer", false);
    GameDef::IsClickedShowFollowFbLayer = Store()->GetBoolForKey("IsHadFollowFb", false);

    LoadSettingsAndSkins();
    // NewDay has already counted today, so this holds for login days 1 to 3, and only below level
    // 16.
    VNSDK::setIsNewUser(Store()->GetIntForKey("LoginDays", 0) < 4 &&
                        LevelManager::Instance()->CurLevelSerial < 16);
    LoadSpin(spinLoginTime);

    auto* mainBar = ProgressRewardBetaManager::Instance();
    mainBar->IsForgerMainReward =
        Store()->GetIntForKey("ForgetMainReawrd", mainBar->IsForgerMainReward);
    PlayerSavedSetManager::Instance()->InitPlayerSet();
}

void DataManager::FirstStart(std::int64_t nowMs) {
    GameDef::IsFirstLoad = true;
    GameDef::IsFirstLoad_Overwrite = true;
    Store()->SetBoolForKey("IsFirstLoad_Overwrite", true, true);
    // This key is what makes the next start a returning one.
    Store()->SetLongForKey("FirstLoginTimestamp", nowMs, true);
    Store()->SetLongForKey("LastReflashSpinTime", nowMs, true);
    Store()->SetLongForKey("SpinLoginTime", nowMs, true);
    GameDef::IsHadShowFollowFbLayer = false;
    UserProperty("gga_first_login_data", LocalText(Sdk()->GetRealNetUTCDateTime()));
    UserProperty("gga_abtest", "0");
    VNSDK::firebaseSetUserProperty("gga_abtest", "0");
    auto* leaderboard = MyLeaderboard::DataController::GetInstance();
    if (leaderboard->IsOldPlayer() == 0) leaderboard->SetIsOldPlayer(-1);
    Store()->SetBoolForKey("MonetizeNewPlayer", true, true);
    MyCloudSync::CloudSyncManager::Logout();
    Store()->SetBoolForKey("IsNeedReloadFestivalRes", true, true);
    Sdk()->MyTGAEvent("gga_first_login", {"version_code"}, {VNSDK::getVersionName()});
}

void DataManager::ReconcileLevels() {
    LevelManager* levels = LevelManager::Instance();
    const int cur = Store()->GetIntForKey("CurLevelSerial", levels->CurLevelSerial);
    const int max = Store()->GetIntForKey("MaxLevelSerial", levels->MaxLevelSerial);
    // A save whose two levels disagree is brought to the larger of them.
    const int level = max < cur ? cur : max;
    levels->CurLevelSerial = level;
    levels->MaxLevelSerial = level;
    Store()->SetIntForKey("CurLevelSerial", level, true);
    Store()->SetIntForKey("MaxLevelSerial", level, true);
    UserProperty("level", std::to_string(level));
}

// Runs at most once per start, on the first start of a local day.
void DataManager::NewDay(std::int64_t nowMs, std::int64_t firstLoginMs) {
    MyLeaderboard::DataController::GetInstance()->SetRankUnlockEventHelper(true);
    const int loginDays = Store()->GetIntForKey("LoginDays", 0) + 1;
    // Counts the days on which the game was opened, unlike the day number below, which goes by
    // elapsed time.
    Store()->SetIntForKey("LoginDays", loginDays, true);
    UserProperty("gamedays", std::to_string(loginDays));
    // A clock set back before the first start counts as the first day, never fewer.
    const std::int64_t dayNumber = std::max<std::int64_t>(0, nowMs - firstLoginMs) / kMsPerDay + 1;
    MyLog("DataManager", "用户第一次打开距离现在已经" + std::to_string(dayNumber) + "天了。");
    // Whole spans of 24 hours since the first start, plus one: after 50 hours this is 3, even if
    // the game was not opened on the second day.
    UserProperty("loginday", std::to_string(dayNumber));
    GameDef::IsFirstTimeOpenReviewInOneDay = true;
    GameDef::IsHadShowFollowFbLayer = false;
    Store()->SetBoolForKey("IsHadShowFollowFbLayer", false, true);
    Sdk()->SpinFirebaseGroup = Store()->GetIntForKey("SpinFirebaseGroup", 0);
    // Reaching level 11 opens the spin wheel, but only on a day change, as nothing else here sets
    // this state.
    if (LevelManager::Instance()->MaxLevelSerial > 10) {
        SpinDataManager::Instance()->PalyerSpinLockState = 1;
        Store()->SetIntForKey("PalyerSpinLockState", 1, true);
    }
}

void DataManager::LoadSettingsAndSkins() {
    PlayerSavedSetManager* settings = PlayerSavedSetManager::Instance();
    settings->PlayerSet = Store()->GetStringForKey("PlayerSet", settings->JoinSet());
    MyLog("DataManager", "PlayerSet " + settings->PlayerSet);

    using P = PlayerSavedSetManager;
    // The defaults must be in place before the reads below, which use each field's present value
    // as the fallback for a missing key.
    settings->DefaultTubeSkinState.assign(P::DEFAULT_TUBE_SKIN_STATE.begin(),
                                          P::DEFAULT_TUBE_SKIN_STATE.end());
    settings->PlayerTubeSkinSet = P::PLAYER_TUBE_SKIN_SET;
    settings->NewPlayerTubeSkin = P::NEW_PLAYER_TUBE_SKIN;
    settings->DefaultBgSkinState.assign(P::DEFAULT_BG_SKIN_STATE.begin(),
                                        P::DEFAULT_BG_SKIN_STATE.end());
    settings->PlayerBgSkinSet = P::PLAYER_BG_SKIN_SET;
    settings->NewPlayerBgSkin = P::NEW_PLAYER_BG_SKIN;

    auto read = [](const char* key, std::string& field, const char* prefix) {
        // The field is both fallback and destination, so a key not yet stored leaves the default
        // standing.
        field = Store()->GetStringForKey(key, field);
        MyLog("DataManager", prefix + field);
    };
    read("TubeSkinState", settings->PlayerTubeSkinSet, "tube skin event ");
    read("BgSkinState", settings->PlayerBgSkinSet, "bg skin event");
    read("NewTubeSkinState", settings->NewPlayerTubeSkin, "new tube skin event ");
    read("NewgSkinState", settings->NewPlayerBgSkin, "new bg skin event ");
}

void DataManager::LoadSpin(std::int64_t spinLoginTime) {
    // Gets the value from before this start; the key is overwritten just below.
    SpinDataManager::Instance()->LoadSaved(spinLoginTime);
    const engine::DateTime tomorrow = engine::DateTime::Today().AddDays(1);
    // Stores the last second of today, 23:59:59, while OffsetTime holds the midnight right after
    // it.
    Store()->SetLongForKey("SpinLoginTime", Tool::ConvertDateTimeToLong(tomorrow.AddSeconds(-1)),
                           true);
    OffsetTime = tomorrow;
}

// ---------------------------------------------------------------- play time

namespace {
// Holds a handle and looks the manager up after each wait, so the routine ends by itself once the
// manager is gone.
engine::Routine CountPlaySeconds(engine::Handle<DataManager> manager) {
    for (;;) {
        co_await engine::WaitRealSeconds{1.0};
        DataManager* live = manager.Get();
        if (!live) co_return;
        ++live->PlayTime;
    }
}
}  // namespace

engine::Routine DataManager::TimeCounter() {
    return CountPlaySeconds(engine::Handle<DataManager>(this));
}

void DataManager::UpLoadPlayTime() {
    Sdk()->MyTGAEvent("gga_user_time", {"usertime"}, {std::to_string(PlayTime)});
    // Banking must come before the zeroing, or the seconds not yet in the stored total would be
    // lost. Both counters are then reset together, since the next sum subtracts one from the
    // other.
    BankPlayTime();
    PlayTime = 0;
    PlayTimeBanked = 0;
}

std::int64_t DataManager::BankPlayTime() {
    // Adds only what is new: with 100 stored, PlayTime 60 and 45 already banked, the total becomes
    // 115. A second call straight after adds nothing.
    const std::int64_t total = Store()->GetLongForKey("PlayTime_l", 0) + PlayTime - PlayTimeBanked;
    Store()->SetLongForKey("PlayTime_l", total, true);
    PlayTimeBanked = PlayTime;
    return total;
}

void DataManager::DataManagerOnApplicationPause(bool paused) {
    // Coming back from a pause needs no work here.
    if (!paused) return;
    UpLoadPlayTime();
    // Stops the re-save from writing player data while it is being deleted. The play time event
    // has already gone out by then.
    if (GameDef::IsHandleDelteData) return;
    Store()->CheckOutData("isPause");
    Store()->ReSaveUserData();
    // A paused game may be ended without a word: its backup holds what it wrote.
    Store()->KeepBackupFresh();
}

void DataManager::DataManagerOnApplicationQuit() {
    UpLoadPlayTime();
    // Same order as on pausing: the play time is banked first so that the re-save includes it.
    if (GameDef::IsHandleDelteData) return;
    Store()->CheckOutData("ApplicationQuit");
    Store()->ReSaveUserData();
}

// Level manager: state, stored keys, tables and start-up.

#include "levels/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsText.h"
#include "engine/Time.h"
#include "events/DailyChallengeManager.h"
#include "framework/CSVDataHelper.h"
#include "framework/Extensions.h"
#include "framework/Loom.h"
#include "framework/Mydebug.h"
#include "framework/Tool.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "levels/ColorManager.h"
#include "remote/CloudCtrlManager.h"
#include "remote/DownloadConfig.h"
#include "remote/FirebaseSetManager.h"
#include "remote/OverwriteManager.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::CSVDataHelper;
using GameFrameWork::Mydebug;
using GameFrameWork::UserFileData;
using GameFrameWork::AssetHelper::AssetManager;
using puzzle::LevelTables;

namespace {

constexpr const char* kLevelBundle = "level";
constexpr const char* kSpecialBundle = "speciallevel";
constexpr const char* kHardBundle = "hardlevel";
constexpr const char* kDailyBundle = "dailychallengelevel";

// The key a completion compares with its own, so that it reacts to its bundle alone.
std::string KeyOf(const char* bundle) {
    return AssetManager::BundleKey(LevelManager::CsvConfig, bundle);
}

UserFileData& Store() {
    return *UserFileData::Instance();
}

}  // namespace

// ---------------------------------------------------------------- start-up

void LevelManager::ReadSettings() {
    const std::string path =
        engine::Files::Combine(engine::Application::BundlePath(), SettingsFile);
    // Stays empty when the file cannot be read and is filled by a failed parse, which is why the
    // warning adds the colon only when there is a reason to show.
    std::string error;
    std::optional<std::string> text = engine::Files::ReadText(path);
    auto settings = text ? engine::SettingsText::Parse(*text, error) : std::nullopt;
    if (!settings) {
        engine::Log::Warning("LevelManager: no settings in " + path + (error.empty() ? "" : ": ") +
                             error + "; special levels and the infinite mode stay off");
        // Members keep the values they had, which at the first start are the declared defaults.
        return;
    }
    // Only the exact text "1" switches a flag on; "true" or an absent name reads as off.
    auto flag = [&](std::string_view name) {
        auto it = settings->find(name);
        return it != settings->end() && it->second == "1";
    };
    OpenSpecialLevel = flag("OpenSpecialLevel");
    InfiniteLevelSwitch = flag("InfiniteLevelSwitch");
    if (auto it = settings->find("IsClearAllLevel"); it != settings->end())
        GameFrameWork::Extensions::IntTryParse(it->second, IsClearAllLevel);
    // Emptied first because RefreshLevel runs Init again, and names no longer in the file must not
    // linger.
    ImageNames.clear();
    for (const auto& [name, value] : *settings)
        if (name.starts_with("sprite_")) ImageNames[name] = value;
}

// Order matters here: the settings, the stored schedule and MaxLevelSerial must all be read before
// CalculateNextModeLevel, which uses the three of them. RefreshLevel calls this again on a live
// manager, so each step has to stand being repeated.
void LevelManager::Init() {
    ReadSettings();
    ColorManager::GetInstance();
    GetStorageModeLevelDic();

    auto& store = Store();
    // Falls back to the value already held, whereas the serials below fall back to fixed numbers.
    CurLevelSerial = store.GetIntForKey("CurLevelSerial", CurLevelSerial);
    MaxLevelSerial = store.GetIntForKey("MaxLevelSerial", 1);
    NextIndex = store.GetIntForKey("NextIndex", 0);
    RandomLevelSerial = store.GetIntForKey("RandomLevelSerial", 100);

    // Completions come back on the main thread; the handle drops them once
    // this manager is gone.
    engine::Handle<LevelManager> self(this);
    // Raised before the request, so that even a completion running inside the call would leave it
    // lowered at the end.
    AssetBundleLoading = true;
    AssetManager::GetInstance()->LoadAssetBundle(CsvConfig, kLevelBundle,
                                                 [self](const std::string& key) {
                                                     LevelManager* me = self.Get();
                                                     if (!me || key != KeyOf(kLevelBundle)) return;
                                                     // The packaged table goes in first, because the
                                                     // waiting actions merge replacements over it. The
                                                     // flag drops before they run, so a replacement
                                                     // requested from within an action merges at once
                                                     // instead of joining a list that nothing would run
                                                     // again.
                                                     me->LevelTableStep();
                                                     me->AssetBundleLoading = false;
                                                     me->RunWaitingActions();
                                                 });
    AssetManager::GetInstance()->LoadAssetBundle(
        CsvConfig, kSpecialBundle, [self](const std::string& key) {
            LevelManager* me = self.Get();
            if (!me || key != KeyOf(kSpecialBundle)) return;
            me->InitSpecialLevelRulesConfig("speciallevelrulesconfig");
            me->InitSpecialLevelConfig("speciallevelconfig");
        });

    // Each Init turns hard levels back on, also after SetHardLevel(false).
    IsHardLevel = true;
    LoadHardLevelConfig();

    // The special schedule.
    const auto firstLogin = store.GetLongForKey("FirstLoginTimestamp", 0);
    const double hours = std::abs(
        (engine::DateTime::UtcNow() - GameFrameWork::Tool::ConvertLongToDateTime(firstLogin))
            .TotalSeconds() /
        3600.0);
    const int group = MySdkTool::Instance()->LevelTest2304AndroidFirebaseGroup;
    // Players of this group get a schedule only past level 30 and 230 hours from first login;
    // until then they get none, as the other branch is for the remaining groups.
    if (group == 89) {
        if (MaxLevelSerial > 30 && hours >= 230.0) {
            // The benchmark is stored once and then kept: a player who qualifies at level 41 gets
            // 42, and still has 42 when a later start finds level 60.
            if (store.GetIntForKey("GROUP_89_BENCHMARK_LEVEL", 0) < 1)
                store.SetIntForKey("GROUP_89_BENCHMARK_LEVEL", MaxLevelSerial + 1, true);
            const int base = store.GetIntForKey("GROUP_89_BENCHMARK_LEVEL", 0);
            CalculateNextModeLevel(base);
            Mydebug::Log("<color=green>init special level:" + std::to_string(hours) +
                         " benchmark:" + std::to_string(base) + "</color>");
        }
    } else if (MaxLevelSerial > 5) {
        CalculateNextModeLevel(35);
    }
    InfiniteLevelTime = store.GetIntForKey("InfiniteLevelTime", 0);
}

void LevelManager::LevelTableStep() {
    // Records the table in use, so ReplaceLevelConfigByFirebaseConfig with an empty index finds
    // nothing to do.
    OverwriteManager::Instance()->TestLevelFile = "LevelConfig";
    InitConfig("LevelConfig", false);
    Mydebug::Log(
        "level manager Init rule2:" + std::to_string(Store().GetIntForKey("FirebaseRule_Key2", 0)) +
        " " + (FirebaseSetManager::IsCtrlByFbValue ? "True" : "False") + " " +
        (FirebaseSetManager::IsSetFbKeySuccess() ? "True" : "False"));
    // Has to follow the packaged table, so that rows from the RemoteConfig folder replace the
    // packaged rows of the same level and not the other way round.
    PreloadRemoteConfig();
    GameFrameWork::Loom::Instance()->QueueOnMainThread(
        [] { DownloadConfig::Instance()->StartDownLoadConfig(); }, 1.0f);
}

void LevelManager::RunWaitingActions() {
    // Taken out of the member before the loop, since an action may append to that member and would
    // invalidate the iteration. A moved-from vector has unspecified contents, hence the explicit
    // clear.
    auto actions = std::move(AssetBundleLoadedCallbackExtra);
    AssetBundleLoadedCallbackExtra.clear();
    // Calling an empty std::function throws, so those are skipped.
    for (auto& action : actions)
        if (action) action();
}

void LevelManager::Update() {
    ActLog.Tick(engine::Time::DeltaTime());
    auto* daily = DailyChallengeManager::Instance();
    // The pools are looked after on each frame, but only while daily or hard levels can draw on
    // them. The daily manager may not exist, in which case the hard-level switch alone decides.
    if ((daily && daily->LevelConfigMode > 0) || IsHardLevel) {
        CheckLevelPool(0);
        CheckLevelPool(1);
    }
}

void LevelManager::OnApplicationQuit() {
    // The log is sent before the pools stop, because stopping joins the worker thread and may have
    // to wait for it.
    SendPlayerActs();
    StopPools();
}

void LevelManager::OnDestroy() {
    // Covers a manager destroyed without a quit. After a quit this can be the second call, so
    // StopPools must accept being run again.
    StopPools();
    MonoSingleton<LevelManager>::OnDestroy();
}

// ---------------------------------------------------------------- level tables

void LevelManager::InitConfig(const std::string& fileName, bool Remote) {
    // Merging keeps levels the new table lacks: with levels 1 to 3 loaded, a table holding 2 and 5
    // replaces one, adds one and leaves four. Switching tables therefore does not remove rows an
    // earlier one brought in. If the table does not load, LevelConfigDic stays untouched.
    std::shared_ptr<GameFrameWork::CSVTable> table;
    if (Remote) {
        if (!engine::Files::Exists(fileName)) {
            Mydebug::Log("==VNSDK== 远程关卡表不存在：" + fileName);
            return;
        }
        table = CSVDataHelper::Instance()->Load(fileName);
    } else {
        table = CSVDataHelper::Instance()->LoadFromAssetBundle(CsvConfig, kLevelBundle, fileName,
                                                               false);
    }
    if (!table) {
        engine::Log::Warning("level table " + fileName + " did not load");
        return;
    }
    int replaced = 0;
    int added = 0;
    LevelTables::MergeLevelTable(*table, LevelConfigDic, replaced, added);
    const std::string size = std::to_string(LevelConfigDic.size());
    if (Remote) {
        Mydebug::Log("==VNSDK== 远程关卡表：替换" + std::to_string(replaced) + "关，新增" +
                     std::to_string(added) + "关，共" + size + "关");
    } else {
        Mydebug::Log("==VNSDK== 关卡分组" +
                     std::to_string(MySdkTool::Instance()->LevelFirebaseGroup) + " 关卡表" +
                     fileName + "：替换" + std::to_string(replaced) + "关，新增" +
                     std::to_string(added) + "关，共" + size + "关");
    }
    Mydebug::Log("==VNSDK== 关卡总数" + size);
}

void LevelManager::AddRemoteLevelConfig(const std::string& path) {
    // Tested here so that an absent file passes quietly; InitConfig would log it.
    if (engine::Files::Exists(path)) InitConfig(path, true);
}

void LevelManager::PreloadRemoteConfig() {
    const std::string dir =
        engine::Files::Combine(engine::Application::PersistentDataPath(), "RemoteConfig");
    // Without the index file there is nothing to merge, and this ends without a log entry.
    if (!engine::Files::Exists(engine::Files::Combine(dir, "VNRemoteConfig.csv"))) return;
    auto table = CSVDataHelper::Instance()->Load("VNRemoteConfig", dir);
    if (!table) return;
    const auto& keys = table->AtrributeKeys();
    auto has = [&](const char* column) {
        return std::find(keys.begin(), keys.end(), column) != keys.end();
    };
    // Checked once up front because each row below is read by these column names.
    if (!has("Name") || !has("SaveRootPath") || !has("SaveFileName")) {
        engine::Log::Warning("VNRemoteConfig.csv lacks Name, SaveRootPath or SaveFileName");
        return;
    }
    for (const auto& [key, row] : *table) {
        if (!row || key == "0" || key == "int") continue;
        // A row with SaveRootPath "a" and SaveFileName "b.csv" leads to RemoteConfig/a/b.csv.
        const std::string path =
            engine::Files::Combine(engine::Files::Combine(dir, row->GetValue("SaveRootPath")),
                                   row->GetValue("SaveFileName"));
        // Files named under other entries are left alone here. If several rows match, they merge
        // in iteration order and the later one wins for a shared level.
        if (engine::Files::Exists(path) && row->GetValue("Name") == "LevelConfig")
            AddRemoteLevelConfig(path);
    }
}

void LevelManager::ReplaceLevelConfigByFirebaseConfig(const std::string& index) {
    // Index "3" selects "LevelConfigFirebase3".
    const std::string name = index.empty() ? "LevelConfig" : "LevelConfigFirebase" + index;
    Mydebug::Log("==cc== Replace level " + name + " " + index);
    auto* overwrite = OverwriteManager::Instance();
    // A table already merged is not merged again.
    if (overwrite->TestLevelFile == name) return;
    // Both tests are needed: the bundle can count as loaded before this manager's completion has
    // merged the packaged table, and a replacement merged in that gap would be overwritten by it.
    if (AssetManager::GetInstance()->AssetBundleLoaded(CsvConfig, kLevelBundle) &&
        !AssetBundleLoading) {
        InitConfig(name, false);
        Mydebug::Log("==cc== Replace level " + name);
        overwrite->TestLevelFile = name;
        return;
    }
    // Waits for RunWaitingActions, which runs the queue in call order, so the last request wins.
    // Capturing `this` directly works because the manager owns the list and runs it from its own
    // method. TestLevelFile changes only when the action runs, after LevelTableStep has set it to
    // the packaged name.
    AssetBundleLoadedCallbackExtra.push_back([this, name] {
        InitConfig(name, false);
        Mydebug::Log("==cc== ReplaceLevel level " + name);
        OverwriteManager::Instance()->TestLevelFile = name;
    });
}

// ---------------------------------------------------------------- special tables

void LevelManager::SetSpecialLevelRules(const std::string& fileName) {
    // Adds a suffix to the standard table name: "2" reads "speciallevelrulesconfig_2". An empty
    // name keeps the rules in force.
    if (!fileName.empty()) InitSpecialLevelRulesConfig("speciallevelrulesconfig_" + fileName);
}

void LevelManager::InitSpecialLevelRulesConfig(const std::string& fileName) {
    if (fileName.empty()) return;
    auto table =
        CSVDataHelper::Instance()->LoadFromAssetBundle(CsvConfig, kSpecialBundle, fileName, false);
    // The rules stay as they are, which before any table has loaded means the built-in defaults.
    if (!table) return;
    LevelTables::ReadSpecialLevelRules(*table, LabelRuleDic, CapacityRuleDic);
}

void LevelManager::InitSpecialLevelConfig(const std::string& fileName) {
    auto table =
        CSVDataHelper::Instance()->LoadFromAssetBundle(CsvConfig, kSpecialBundle, fileName, false);
    if (table) LevelTables::ReadSpecialLevelConfig(*table, SpecialLevelConfigDic);
}

// ---------------------------------------------------------------- hard and daily tables

void LevelManager::LoadHardLevelConfig() {
    // Cleared at the call and not on arrival, so there are no hard-level tables to look up until
    // the bundle is in.
    HardLevelConfigDic.clear();
    engine::Handle<LevelManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(
        CsvConfig, kHardBundle, [self](const std::string& key) {
            LevelManager* me = self.Get();
            if (!me || key != KeyOf(kHardBundle)) return;
            // The reader asks for tables by name through this callback, using the base level as it
            // stands on arrival.
            me->HardLevelConfigDic = LevelTables::ReadHardLevelTables(
                me->HardLevelBaseLevel, [](const std::string& name) {
                    return CSVDataHelper::Instance()->LoadFromAssetBundle(CsvConfig, kHardBundle,
                                                                          name, false);
                });
            // All hard tables have been read by now, so the bundle can go. The level and special
            // bundles are not released here, because replacements and rule changes read from them
            // later.
            AssetManager::GetInstance()->DisposeAssetBundle(CsvConfig, kHardBundle, true);
        });
}

void LevelManager::SetHardLevel(bool flag) {
    IsHardLevel = flag;
    // Switching on reloads the tables each time, even if hard levels were already on; switching
    // off keeps the loaded ones.
    if (flag) LoadHardLevelConfig();
}

void LevelManager::LoadDailyChallengeLevelConfig(const std::string& fileName) {
    engine::Handle<LevelManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(
        CsvConfig, kDailyBundle, [self, fileName](const std::string& key) {
            LevelManager* me = self.Get();
            if (!me || key != KeyOf(kDailyBundle)) return;
            // Cleared on arrival, unlike the hard tables, so the previous daily table serves until
            // the new bundle is in. If the named table then fails to load, the dictionary stays
            // empty.
            me->DailyChallengeLevelConfigDic.clear();
            auto table = CSVDataHelper::Instance()->LoadFromAssetBundle(CsvConfig, kDailyBundle,
                                                                        fileName, false);
            if (table)
                me->DailyChallengeLevelConfigDic = LevelTables::ReadDailyChallengeTable(*table);
        });
}

// ---------------------------------------------------------------- schedule and serials

void LevelManager::CalculateNextModeLevel(int baseLevel) {
    // With special levels switched off the schedule is neither recalculated nor written.
    if (!OpenSpecialLevel) return;
    LevelTables::CalculateNextModeLevel(ModeLevelDic, baseLevel, MaxLevelSerial);
    // Stored at once so that the next start reads back this same schedule.
    SetStorageModeLevelDic();
}

void LevelManager::GetStorageModeLevelDic() {
    const std::string text = Store().GetStringForKey("ModeLevelString", "");
    LevelTables::ReadModeLevelString(text, ModeLevelDic);
    Mydebug::Log("get storage special level " + text);
}

void LevelManager::SetStorageModeLevelDic() {
    const std::string text = LevelTables::ModeLevelDicToString(ModeLevelDic);
    Store().SetStringForKey("ModeLevelString", text, true);
    Mydebug::Log("set storage special level:" + text);
}

// Writes the two progress serials and the schedule together; NextIndex and RandomLevelSerial,
// which Init also reads, are not written here.
void LevelManager::StorageLevel() {
    auto& store = Store();
    store.SetIntForKey("CurLevelSerial", CurLevelSerial, true);
    store.SetIntForKey("MaxLevelSerial", MaxLevelSerial, true);
    SetStorageModeLevelDic();
}

void LevelManager::ClearSpecailLevel() {
    ModeLevelDic.clear();
    // The stored copy has to go too, or the next Init would read the old schedule back.
    Store().SetStringForKey("ModeLevelString", "", true);
}

void LevelManager::RefreshLevel() {
    // Must come before Init, which loads the stored schedule near its beginning.
    ClearSpecailLevel();
    Init();
    MyLog("mmkv RefreshLevel " + std::to_string(MaxLevelSerial));
}

void LevelManager::SetNewLabelLevel(bool isNewLabel, bool isNewTutorial) {
    IsNewLabel = isNewLabel;
    // The base level depends on the tutorial alone: 5 with the new one, 10 otherwise, whatever
    // isNewLabel says. IsNewTutorial itself is not changed here.
    NewLabelBaseLevel = isNewTutorial ? 5 : 10;
}

// A key that was never stored reads as an empty string.
std::string LevelManager::StoredString(const std::string& key) {
    return Store().GetStringForKey(key, "");
}

void LevelManager::StoreString(const std::string& key, const std::string& value) {
    Store().SetStringForKey(key, value, true);
}

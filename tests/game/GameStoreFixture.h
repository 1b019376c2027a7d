#pragma once
// A running engine with the player store, for the settings and shell tests,
// that can be stopped and started again on the same data folder (a restart of
// the game), and puts the process-wide flags back to their launch values.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>

#include "cloudsave/CloudSyncManager.h"
#include "engine/Application.h"
#include "engine/NativeBridge.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/SqliteHelper.h"
#include "framework/store/StoreSettings.h"
#include "framework/store/UserDataNeighbours.h"
#include "framework/store/UserFileData.h"
#include "native/MMKVHelper.h"
#include "settings/LocalizationManager.h"
#include "shell/AnimeManager.h"
#include "support/TestRuntime.h"

namespace gametest {

// The mirror's rows in the database at `path`, read through a connection of
// its own: key to its integer or text.
inline std::map<std::string, std::string> ReadMirrorRowsAt(const std::string& path) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return rows;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"key\", \"INTEGER\", \"TEXT\" FROM VNBaseTable", -1, &stmt,
                       nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 2);
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            text && *text ? reinterpret_cast<const char*>(text)
                          : std::to_string(sqlite3_column_int64(stmt, 1));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Stops the mirror's writer (it drains what is queued) and reads the mirror.
inline std::map<std::string, std::string> ReadMirrorRows() {
    auto* helper = GameFrameWork::Sqlite::SqliteHelper::GetInstance();
    helper->StopWriter();
    return ReadMirrorRowsAt(helper->Mirror()->DatabasePath());
}

class GameStoreTest : public ::testing::Test {
  protected:
    GameStoreTest() { Start(); }
    ~GameStoreTest() override {
        Stop();
        GameFrameWork::StoreSettings::Override(std::nullopt);
        GameFrameWork::UserFileData::SetNeighbours(nullptr);
        LocalizationManager::DeviceLanguageSource = nullptr;
    }

    void Start() {
        ResetFlags();
        GameFrameWork::StoreSettings::Override(
            GameFrameWork::StoreSettings::Values{cryptWord, cryptWord});
        native::RegisterMMKVHelper();
        engine::RuntimeDef def;
        def.persistentDataPath = folder.empty() ? data.Path() : folder;
        def.screenWidth = screenWidth;
        def.screenHeight = screenHeight;
        def.bundlePath = bundlePath;  // empty: the game's packed bundles
        rt.emplace(def);
        LocalizationManager::DeviceLanguageSource = [this] { return device; };
    }
    void Stop() {
        rt.reset();
        VNGameFrameworkHelper::MMKV::MMKVWrapper::Close();
    }
    // Quits and starts again on the same data folder.
    void Restart() {
        Stop();
        Start();
    }

    static void ResetFlags() {
        using GameFrameWork::GameDef;
        GameDef::IsFirstLoad = false;
        GameDef::IsFirstLoad_Overwrite = false;
        GameDef::IsHandleDelteData = false;
        GameDef::IsCanSetData = true;
        GameDef::IsCanOverwirteData = false;
        GameDef::IsFirstTimeOpenReviewInOneDay = false;
        GameDef::IsHadShowFollowFbLayer = false;
        GameDef::isHomeAniDone = false;
        GameDef::IS_ON_HOMELAYER = true;
        GameDef::Sync_IsLoading = false;
        AnimeManager::NowLoadType = FadeLoadType::Null;
    }

    GameFrameWork::UserFileData* Store() { return GameFrameWork::UserFileData::GetInstance(); }
    std::map<std::string, std::string> MirrorRows() { return ReadMirrorRows(); }

    testsupport::TempDir data;
    std::string folder;  // in place of `data` when set (a second device)
    std::optional<testsupport::TestRuntime> rt;
    LocalizationManager::SystemLanguage device = LocalizationManager::SystemLanguage::English;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string bundlePath;
    std::string cryptWord = "abcdefg";  // the store's, from the next Start on
};

}  // namespace gametest

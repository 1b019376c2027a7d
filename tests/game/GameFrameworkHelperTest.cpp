/*
 * Starts the helper that brings up the game's managers, then checks what start and quit leave
 * behind. The start tests run on a bare test runtime and look at the scene tree, the preferences
 * and the store. The quit tests use a store fixture: they create the helper, set static flags and
 * singleton values, call the quit by hand, then compare the store with its mirror or its backup
 * files. Since those flags are process-wide, the order of setting, quitting and reading decides
 * what each test proves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "economy/CoinManager.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "framework/GameDef.h"
#include "framework/store/UserFileData.h"
#include "shell/DataManager.h"
#include "shell/GameFrameworkHelper.h"
#include "support/TestRuntime.h"

using GameFrameWork::GameDef;
using GameFrameWork::GameFrameworkHelper;

namespace {

// Lists the direct children of the "MonoSingleton" object in sibling order; without such an object
// the list is empty. This is the order in which managers came up in the scene, which can differ
// from the order in which the helper asked for them.
std::vector<std::string> ManagersUnderRoot(engine::Runtime& rt) {
    std::vector<std::string> names;
    engine::SceneObject* root = rt.FindObject("MonoSingleton");
    if (!root) return names;
    for (size_t i = 0; i < root->ChildCount(); ++i) names.push_back(root->Child(i)->Name());
    return names;
}

// An absent name gets names.size(), which is larger than any real index, so it compares as coming
// after every name that is present.
size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

}  // namespace

// Two orders are compared. CreationOrder() must equal the list of 28 exactly, while the scene's
// children may be arranged differently and hold more objects, so there each name is counted and
// only some positions are checked.
TEST(GameFrameworkHelper, CreatesEveryManagerOnceInItsOrderBeforeTheFestivals) {
    testsupport::TestRuntime rt;
    GameFrameworkHelper::Instance();
    const std::vector<std::string> managers = ManagersUnderRoot(rt.Rt());
    const std::vector<std::string> expected{"Loom",
                                            "TimerManager",
                                            "SesionEventManager",
                                            "MySdkTool",
                                            "GameDef",
                                            "SqliteHelper",
                                            "UserFileData",
                                            "UserFileDataHelper",
                                            "ExceptionManager",
                                            "DownloadConfig",
                                            "DataManager",
                                            "PropManager",
                                            "TableTurnDataCtrl",
                                            "SpinDataManager",
                                            "LocalizationManager",
                                            "ProgressRewardManager",
                                            "HelpshiftController",
                                            "ProgressRewardBetaManager",
                                            "OverwriteManager",
                                            "DeeplinkManager",
                                            "RedeemManager",
                                            "MySessionEventManager",
                                            "CyclicalFestivalManager",
                                            "NotificationManager",
                                            "ArenaForntEndManager",
                                            "ArenaManager",
                                            "MonetizeManager",
                                            "CloudCtrlManager"};
    EXPECT_EQ(GameFrameworkHelper::Instance()->CreationOrder(), expected);
    for (const auto& name : expected)
        EXPECT_EQ(std::count(managers.begin(), managers.end(), name), 1) << name;
    EXPECT_EQ(managers.front(), "Loom");
    EXPECT_EQ(managers[1], "TimerManager");
    // A manager an earlier one asked for comes up inside it: the store inside the session events.
    EXPECT_LT(IndexOf(managers, "UserFileData"), IndexOf(managers, "SesionEventManager"));
    // The festivals come after the 28; the saved settings exist by the end (the
    // player data bootstrap may have asked for them earlier).
    EXPECT_GT(IndexOf(managers, "GameFestivalManager"), IndexOf(managers, "CloudCtrlManager"));
    EXPECT_EQ(std::count(managers.begin(), managers.end(), "PlayerSavedSetManager"), 1);
}

TEST(GameFrameworkHelper, TheFirstRunIsRecordedOnceAndLaterStartsChangeNothing) {
    testsupport::TestRuntime rt;
    rt.Clock().SetUtcTicks(engine::DateTime(2026, 4, 5, 6, 7, 8).Ticks());
    rt.Clock().SetLocalOffsetHours(2);
    GameFrameworkHelper::Instance();
    // The clock stands at 06:07:08 UTC with an offset of two hours, so the recorded text is the
    // local time, 08:07:08.
    EXPECT_EQ(engine::Preferences::GetInt("vn_1"), 1);
    EXPECT_EQ(engine::Preferences::GetString("vn_2"), "2026-04-05 08:07:08");
    // The fallback of -1 tells a missing key from a stored one: a result of 0 or more shows that
    // the version was written. The store must then hold the same number as the preferences.
    const int version = engine::Preferences::GetInt("vn_7", -1);
    EXPECT_GE(version, 0);
    EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("vn_7", -1), version);

    // A later start: the same preferences and store, another day.
    GameFrameworkHelper::DestroyInstance();
    rt.Step();
    // One day is 86400 seconds. A start that recorded the date again would now write 2026-04-06,
    // so the unchanged text shows that the first record was kept.
    rt.Clock().Advance(86400);
    GameFrameworkHelper::Instance();
    EXPECT_EQ(engine::Preferences::GetString("vn_2"), "2026-04-05 08:07:08");
    EXPECT_EQ(engine::Preferences::GetInt("vn_1"), 1);
}

// The clock is one day past the epoch in UTC and the local time is 03:00. The expected count is
// still 86400: the three-hour offset adds nothing, as it would if the result were 97200.
TEST(GameFrameworkHelper, LocalSecondsCountTheLocalWallClockFrom1970) {
    testsupport::TestRuntime rt;
    rt.Clock().SetUtcTicks(engine::DateTime(1970, 1, 2, 0, 0, 0).Ticks());
    rt.Clock().SetLocalOffsetHours(3);
    EXPECT_EQ(GameFrameworkHelper::GetCurSecLong(), 86400);
}

namespace {
// Adds nothing to the store fixture except a suite name of its own; MirrorRows(), Stop() and
// Start() come from the base.
class FrameworkQuitTest : public gametest::GameStoreTest {};
}  // namespace

TEST_F(FrameworkQuitTest, TheMirrorAfterQuitHoldsTheQuitsOwnWrites) {
    GameFrameworkHelper* helper = GameFrameworkHelper::Instance();
    GameDef::IsCanOverwirteData = true;
    DataManager::Instance()->PlayTime = 7;
    CoinManager::Instance()->SetCoinCount(42);
    helper->GameFrameworkHelperOnQuit();  // banks the play time, re-saves, then stops the writers

    // The mirror is read after the quit, so it can show 7 and 42 only if those writes reached it
    // before its writers stopped.
    auto rows = MirrorRows();
    EXPECT_EQ(rows["PlayTime_l"], "7") << "the play time banked at quit";
    EXPECT_EQ(rows["PLAY_COIN_NOW_COUNT"], "42") << "the quit's re-save";
    EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetLongForKey("PlayTime_l"), 7);
}

// Overwriting is allowed as in the preceding test, so the deletion flag is what makes this quit
// skip the banking. The flag is static and is lowered right after the call, so that it does not
// carry over into later code.
TEST_F(FrameworkQuitTest, AQuitAfterADataDeletionNeitherSavesNorStopsTheWriters) {
    GameFrameworkHelper* helper = GameFrameworkHelper::Instance();
    GameDef::IsCanOverwirteData = true;
    DataManager::Instance()->PlayTime = 7;
    GameDef::IsHandleDelteData = true;
    helper->GameFrameworkHelperOnQuit();
    GameDef::IsHandleDelteData = false;
    // The deletion's own writes still go on after the quit.
    GameFrameWork::UserFileData::Instance()->SetIntForKey("after_quit_probe", 7, true);

    auto rows = MirrorRows();
    EXPECT_EQ(rows["after_quit_probe"], "7") << "the mirror's writer still runs";
    EXPECT_NE(rows["PlayTime_l"], "7") << "nothing banked over the deleted data";
    EXPECT_NE(GameFrameWork::UserFileData::Instance()->GetLongForKey("PlayTime_l"), 7);
}

// The quit refreshes the store's backup: a data file damaged after it (the
// game killed before its files close) comes back with the quit's writes.
TEST_F(FrameworkQuitTest, TheBackupAfterQuitHoldsTheWholeSession) {
    GameFrameworkHelper* helper = GameFrameworkHelper::Instance();
    GameDef::IsCanOverwirteData = true;
    DataManager::Instance()->PlayTime = 7;
    CoinManager::Instance()->SetCoinCount(42);
    helper->GameFrameworkHelperOnQuit();
    const std::string root = GameFrameWork::UserFileData::Instance()->RootFolder();
    const auto backup = engine::Files::ReadText(engine::Files::Combine(root, "vnuserdata_backup"));
    const auto backupCrc =
        engine::Files::ReadText(engine::Files::Combine(root, "vnuserdata_backup.crc"));
    // Both texts are dereferenced further down, so the test has to end here if either file could
    // not be read.
    ASSERT_TRUE(backup && backupCrc);
    Stop();
    // As the quit left them: a later close must not stand in for it.
    ASSERT_TRUE(
        engine::Files::WriteAtomic(engine::Files::Combine(root, "vnuserdata_backup"), *backup));
    // The checksum file goes back together with its backup, so the pair is the one the quit wrote.
    ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(root, "vnuserdata_backup.crc"),
                                           *backupCrc));
    // The main file now holds neither value, so the 7 and the 42 read after Start() cannot have
    // come from it.
    ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(root, "vnuserdata"), "damaged"));
    Start();
    EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetLongForKey("PlayTime_l"), 7);
    EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("PLAY_COIN_NOW_COUNT"), 42);
}

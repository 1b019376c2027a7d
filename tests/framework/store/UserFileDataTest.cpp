#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <map>

#include <fstream>
#include <string>
#include <vector>

#include "framework/Tool.h"
#include "framework/store/RestoreSwap.h"
#include "framework/store/SqliteHelper.h"
#include "framework/store/StoreFixture.h"
#include "native/KeyValueFile.h"

using GameFrameWork::GameDef;
using GameFrameWork::UserFileData;
using VNGameFrameworkHelper::MMKV::MMKVWrapper;

namespace storetest {
namespace {

std::string ReadAll(const std::string& path) {
    return engine::Files::ReadText(path).value_or("");
}

using UserFileDataStore = StoreTest;

TEST_F(UserFileDataStore, TypedValuesRoundTripAndMissingKeysAnswerTheDefault) {
    EXPECT_TRUE(store->GetBoolForKey("nothing", true));
    EXPECT_EQ(store->GetIntForKey("nothing", 7), 7);
    EXPECT_EQ(store->GetLongForKey("nothing", -3), -3);
    EXPECT_FLOAT_EQ(store->GetFloatForKey("nothing", 1.5f), 1.5f);
    EXPECT_DOUBLE_EQ(store->GetDoubleForKey("nothing", 2.25), 2.25);
    EXPECT_EQ(store->GetStringForKey("nothing", "dflt"), "dflt");

    store->SetBoolForKey("b", true);
    store->SetIntForKey("i", -42);
    store->SetLongForKey("l", std::int64_t{1} << 40);
    store->SetFloatForKey("f", 0.1f);
    store->SetDoubleForKey("d", 1e300);
    store->SetStringForKey("s", "héllo^1^2^");
    EXPECT_TRUE(store->GetBoolForKey("b", false));
    EXPECT_EQ(store->GetIntForKey("i"), -42);
    EXPECT_EQ(store->GetLongForKey("l"), std::int64_t{1} << 40);
    EXPECT_FLOAT_EQ(store->GetFloatForKey("f"), 0.1f);
    EXPECT_DOUBLE_EQ(store->GetDoubleForKey("d"), 1e300);
    EXPECT_EQ(store->GetStringForKey("s"), "héllo^1^2^");

    // A reopened store answers the same from its files, and the values are not plain text there.
    MMKVWrapper::Close();
    EXPECT_EQ(store->GetIntForKey("i", 5), 5);  // closed: defaults
    MMKVWrapper::LoadPlayerFile(store->StagingFolder(), kWord);
    EXPECT_EQ(store->GetStringForKey("s"), "héllo^1^2^");
    EXPECT_EQ(store->GetLongForKey("l"), std::int64_t{1} << 40);
    EXPECT_EQ(ReadAll(RootFile("vnuserdata")).find("héllo"), std::string::npos);
}

TEST_F(UserFileDataStore, KeepsTheFourNamedFilesInItsRootAndTheStagingFolder) {
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 120);
    for (const char* name : UserFileData::LiveFiles)
        EXPECT_TRUE(engine::Files::Exists(RootFile(name))) << name;
    EXPECT_TRUE(engine::Files::IsDirectory(store->StagingFolder()));
    // A copy taken right after the write holds the value and checks out, under this word only.
    MMKVWrapper::CopyPlayerFile(store->StagingFolder(), kWord);
    std::string staged = engine::Files::Combine(store->StagingFolder(), "vnuserdata");
    EXPECT_TRUE(MMKVWrapper::CheckPlayerFile(staged, staged + ".crc", kWord));
    EXPECT_FALSE(MMKVWrapper::CheckPlayerFile(staged, staged + ".crc", "wrongwd"));
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 1);
    MMKVWrapper::Close();
    ASSERT_TRUE(UserFileData::FileMove(store->StagingFolder(), Root(), "vnuserdata", "vnuserdata"));
    ASSERT_TRUE(
        UserFileData::FileMove(store->StagingFolder(), Root(), "vnuserdata.crc", "vnuserdata.crc"));
    MMKVWrapper::LoadPlayerFile(store->StagingFolder(), kWord);
    EXPECT_EQ(store->GetIntForKey("PLAY_COIN_NOW_COUNT"), 120);
}

TEST_F(UserFileDataStore, ExtraStoreIsSeparateFromTheMainStore) {
    store->SetStringForKeyExtra("PlayerResGroup", "use_3");
    store->SetIntForKeyExtra("count", 9);
    EXPECT_EQ(store->GetStringForKeyExtra("PlayerResGroup"), "use_3");
    EXPECT_EQ(store->GetIntForKeyExtra("count"), 9);
    EXPECT_EQ(store->GetStringForKey("PlayerResGroup", "none"), "none");
    store->ClearAll();
    EXPECT_EQ(store->GetStringForKeyExtra("PlayerResGroup"), "use_3");
}

// The mirror's rows after its writer has drained: key to integer or text.
std::map<std::string, std::string> MirrorContent() {
    auto* helper = GameFrameWork::Sqlite::SqliteHelper::GetInstance();
    helper->StopWriter();
    std::map<std::string, std::string> rows;
    for (const auto& d : helper->Mirror()->ReadAll())
        rows[d.Key] = d.Type == GameFrameWork::Sqlite::SetType::TEXT ? "'" + d.DataText + "'"
                                                                     : std::to_string(d.DataInt);
    return rows;
}

// Removal and clearing reach the mirror, and clearing the backup too: nothing
// of a deleted save is left in a copy to come back from.
TEST_F(UserFileDataStore, RemoveAndClearAllReachEveryCopy) {
    store->SetIntForKey("a", 1);
    store->SetStringForKey("b", "x");
    store->RemoveValueForKey("a", "int");
    EXPECT_EQ(store->GetIntForKey("a", -1), -1);
    EXPECT_EQ(store->GetStringForKey("b"), "x");
    store->ClearAll();
    EXPECT_EQ(store->GetStringForKey("b", "gone"), "gone");
    EXPECT_TRUE(MMKVWrapper::GetAllKeys().empty());
    EXPECT_TRUE(MirrorContent().empty());
    auto* mirror = GameFrameWork::Sqlite::SqliteHelper::GetInstance()->Mirror();
    EXPECT_EQ(mirror->Commits(), MMKVWrapper::CommitCount()) << "the mirror follows the clear";
    // The backup, opened as a store of its own, holds nothing either.
    testsupport::TempDir copy;
    ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(copy.Path(), "vnuserdata"),
                                           ReadAll(RootFile("vnuserdata_backup"))));
    native::KeyValueFile backup("vnuserdata");
    ASSERT_EQ(backup.Open(native::StoreFiles::In(copy.Path()), kWord), native::OpenOutcome::Opened);
    EXPECT_TRUE(backup.Keys().empty());
}

TEST_F(UserFileDataStore, WrongCryptWordLeavesTheStoreUntouched) {
    store->SetIntForKey("coins", 500);
    MMKVWrapper::Close();
    std::string before = ReadAll(RootFile("vnuserdata"));
    MMKVWrapper::LoadPlayerFile({}, "otherwd");
    EXPECT_EQ(store->GetIntForKey("coins", -1), -1);
    store->SetIntForKey("coins", 1);  // dropped: the store is refused
    EXPECT_TRUE(ReadAll(RootFile("vnuserdata")) == before);
    EXPECT_FALSE(engine::Files::Exists(RootFile("vnuserdata.bad")));
    MMKVWrapper::LoadPlayerFile({}, kWord);
    EXPECT_EQ(store->GetIntForKey("coins"), 500);
}

TEST_F(UserFileDataStore, ARestoreSwapCutByTheEndOfTheGameIsFinishedAtTheNextStart) {
    const std::string staging = store->StagingFolder();
    store->SetIntForKey("coins", 2);
    ASSERT_TRUE(MMKVWrapper::CopyPlayerFile(staging, kWord));
    for (size_t i = 0; i < 4; ++i)
        ASSERT_TRUE(UserFileData::FileMove(staging, staging, UserFileData::LiveFiles[i],
                                           UserFileData::StagedFiles[i]));
    store->SetIntForKey("coins", 1);
    MMKVWrapper::Close();
    GameFrameWork::RestoreSwap swap(Root(), staging);
    ASSERT_TRUE(swap.RunStep(0));  // the marker
    ASSERT_TRUE(swap.RunStep(1));  // the data file; then the game ends
    store->Init();
    EXPECT_EQ(store->GetIntForKey("coins"), 2);
    EXPECT_FALSE(engine::Files::Exists(
        engine::Files::Combine(staging, GameFrameWork::RestoreSwap::MarkerName)));
    EXPECT_EQ(MirrorContent()["coins"], "2") << "the mirror follows the restored save";
}

// What a kill leaves of the store's writes: a snapshot or copy being made
// (".tmp", with SQLite's journal beside it), and the atomic writer's files
// (".tmp" and a number), of a live file or of such a copy.
TEST_F(UserFileDataStore, LeftoverTemporaryFilesAreRemovedAtOpen) {
    store->SetIntForKey("coins", 5);
    MMKVWrapper::Close();
    const std::vector<std::string> suffixes = {".tmp", ".tmp-journal", ".tmp483920",
                                               ".tmp.tmp7051"};
    for (const char* name : UserFileData::LiveFiles)
        for (const std::string& suffix : suffixes)
            ASSERT_TRUE(engine::Files::WriteAtomic(RootFile(name) + suffix, "cut"));
    MMKVWrapper::LoadPlayerFile({}, kWord);
    for (const char* name : UserFileData::LiveFiles)
        for (const std::string& suffix : suffixes)
            EXPECT_FALSE(engine::Files::Exists(RootFile(name) + suffix)) << name << suffix;
    EXPECT_EQ(store->GetIntForKey("coins"), 5);
}

// An empty string is a value: it clears the key in the mirror as in the
// store, and the mirror's count follows the store's.
TEST_F(UserFileDataStore, AnEmptyStringClearsTheValueInTheMirrorToo) {
    store->SetStringForKey("UnCollectSpinRewardData", "1#200");
    store->SetIntForKey("n", 1);
    store->SetStringForKey("UnCollectSpinRewardData", "");
    EXPECT_EQ(store->GetStringForKey("UnCollectSpinRewardData", "x"), "");
    EXPECT_EQ(MirrorContent(),
              (std::map<std::string, std::string>{{"UnCollectSpinRewardData", "''"}, {"n", "1"}}));
    auto* mirror = GameFrameWork::Sqlite::SqliteHelper::GetInstance()->Mirror();
    EXPECT_EQ(mirror->Commits(), MMKVWrapper::CommitCount());
    EXPECT_GT(mirror->Commits(), 0);
}

TEST_F(UserFileDataStore, OnlyWritesTheStoreTookReachTheMirror) {
    MMKVWrapper::Close();  // the store refuses every write while closed
    store->SetIntForKey("coins", 5);
    store->SetStringForKey("name", "x");
    store->SetBoolForKey("flag", true);
    MMKVWrapper::LoadPlayerFile({}, kWord);
    store->SetIntForKey("coins", 6);
    EXPECT_EQ(store->GetIntForKey("coins"), 6);
    auto* helper = GameFrameWork::Sqlite::SqliteHelper::GetInstance();
    helper->StopWriter();  // drains what is queued
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(helper->Mirror()->DatabasePath().c_str(), &db), SQLITE_OK);
    std::map<std::string, long long> rows;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"key\", \"INTEGER\" FROM VNBaseTable", -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            sqlite3_column_int64(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::map<std::string, long long>{{"coins", 6}}))
        << "the writes the closed store dropped are not mirrored";
}

// A removal the store refused (it can only be read) leaves the mirror's row
// as well: the mirror follows what the store holds.
TEST_F(UserFileDataStore, ARemovalTheStoreRefusedStaysInTheMirrorToo) {
    store->SetIntForKey("coins", 5);
    store->SetIntForKey("gone", 1);
    store->RemoveValueForKey("gone", "int");
    MMKVWrapper::Close();
    const std::string data = RootFile("vnuserdata");
    ASSERT_EQ(::chmod(data.c_str(), 0444), 0);
    EXPECT_EQ(MMKVWrapper::LoadPlayerFile({}, kWord), MMKVWrapper::OpenResult::ReadOnly);
    store->RemoveValueForKey("coins", "int");
    EXPECT_EQ(store->GetIntForKey("coins"), 5) << "the read-only store kept it";
    const auto rows = MirrorContent();
    ::chmod(data.c_str(), 0600);
    EXPECT_EQ(rows, (std::map<std::string, std::string>{{"coins", "5"}}));
}

// A clear the store refused (it can only be read, or is not open) says so,
// and leaves the mirror, the backup and the copies beside the store as they
// are: all still hold the one save the store holds.
TEST_F(UserFileDataStore, AClearTheStoreRefusedLeavesEveryCopyAsItIs) {
    using Outcome = UserFileData::ClearOutcome;
    store->SetIntForKey("coins", 5);
    const std::string copy = engine::Files::Combine(
        engine::Files::Combine(Root(), UserFileData::ToolFolderName), UserFileData::ArchiveName);
    ASSERT_TRUE(engine::Files::CreateDirectories(engine::Files::DirectoryName(copy)));
    ASSERT_TRUE(engine::Files::WriteAtomic(copy, "a copy of the save"));
    const std::string data = RootFile("vnuserdata");
    const struct {
        const char* what;
        bool readOnly;
        Outcome outcome;
    } cases[] = {{"read-only", true, Outcome::CannotWrite}, {"not open", false, Outcome::NotOpen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MMKVWrapper::Close();
        const std::string backup = ReadAll(RootFile("vnuserdata_backup"));
        if (c.readOnly) {
            ASSERT_EQ(::chmod(data.c_str(), 0444), 0);
            ASSERT_EQ(MMKVWrapper::LoadPlayerFile({}, kWord), MMKVWrapper::OpenResult::ReadOnly);
        }
        EXPECT_EQ(store->ClearAll(), c.outcome);
        ::chmod(data.c_str(), 0600);
        EXPECT_EQ(MirrorContent(), (std::map<std::string, std::string>{{"coins", "5"}}));
        EXPECT_EQ(ReadAll(RootFile("vnuserdata_backup")), backup);
        EXPECT_TRUE(engine::Files::Exists(copy));
        MMKVWrapper::LoadPlayerFile({}, kWord);
        EXPECT_EQ(store->GetIntForKey("coins"), 5);
    }
    EXPECT_EQ(store->ClearAll(), Outcome::Cleared);
    EXPECT_TRUE(MirrorContent().empty());
    EXPECT_FALSE(engine::Files::Exists(copy));
}

// The quit work ends the session: the backup is taken and the store marked
// closed cleanly. A write after that, then a kill that loses the store's log:
// the next start must not read the mark as "nothing was lost" while the count
// beside says a commit is missing. Without the late write nothing was lost.
TEST_F(UserFileDataStore, AWriteAfterTheSessionsEndIsMissedWhenTheLogIsLost) {
    using Notice = UserFileData::StartNotice;
    const struct {
        const char* what;
        bool lateWrite;
        Notice notice;
    } cases[] = {{"a write after the session's end", true, Notice::LostLatest},
                 {"nothing after the session's end", false, Notice::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store->SetIntForKey("MaxLevelSerial", 37);
        // As the quit work runs: the mirror's writer stops first.
        GameFrameWork::Sqlite::SqliteHelper::GetInstance()->StopWriter();
        ASSERT_TRUE(MMKVWrapper::EndSession());
        if (c.lateWrite) store->SetIntForKey("MaxLevelSerial", 38);
        // Killed now: the files as they lie, but for the log, which is lost.
        testsupport::TempDir kept;
        const char* const files[] = {"vnuserdata", "vnuserdata.crc", "vnuserdata.commits",
                                     "vnuserdata_backup", "vnuserdata_backup.crc"};
        for (const char* name : files)
            ASSERT_TRUE(UserFileData::FileCopy(Root(), kept.Path(), name, name)) << name;
        MMKVWrapper::Close();
        for (const char* name : files)
            ASSERT_TRUE(UserFileData::FileCopy(kept.Path(), Root(), name, name)) << name;
        for (const char* companion : {"vnuserdata-wal", "vnuserdata-shm"})
            engine::Files::Remove(RootFile(companion));
        store->Init();
        EXPECT_EQ(store->TakeStartNotice(), c.notice);
        EXPECT_EQ(store->GetIntForKey("MaxLevelSerial"), 37);
    }
}

// ---- Repair of a lost first-login timestamp

TEST_F(UserFileDataStore, TimestampIsRepairedFromLevelTwoOn) {
    neighbours->maxLevel = 1;
    store->CheckOutData("test");
    EXPECT_EQ(store->GetLongForKey("FirstLoginTimestamp"), 0);
    neighbours->maxLevel = 2;
    store->SetIntForKey("any", 1);
    EXPECT_EQ(store->GetLongForKey("FirstLoginTimestamp"),
              GameFrameWork::Tool::ConvertDateTimeToLong(engine::DateTime(2024, 5, 6, 7, 8, 9)));
    EXPECT_EQ(GameDef::DataErrorCount, 4);
}

TEST_F(UserFileDataStore, RepairBudgetAllowsFourRepairsInARun) {
    neighbours->maxLevel = 5;
    int repairs = 0;
    for (int loss = 0; loss < 6; ++loss) {
        store->RemoveValueForKey("FirstLoginTimestamp", "long");
        store->CheckOutData("loss");
        if (store->GetLongForKey("FirstLoginTimestamp") != 0) ++repairs;
    }
    EXPECT_EQ(repairs, 4);
    EXPECT_EQ(GameDef::DataErrorCount, 1);
}

TEST_F(UserFileDataStore, ReStoreRunsOnlyWhenTheFlagsAllowIt) {
    struct Case {
        bool canOverwrite, canSet, deleting;
        int expected;
    };
    for (Case c : {Case{false, true, false, 0}, Case{true, false, false, 0},
                   Case{true, true, true, 0}, Case{true, true, false, 1}}) {
        GameDef::IsCanOverwirteData = c.canOverwrite;
        GameDef::IsCanSetData = c.canSet;
        GameDef::IsHandleDelteData = c.deleting;
        neighbours->stores = 0;
        store->ReSaveUserData();
        EXPECT_EQ(neighbours->stores, c.expected);
        neighbours->stores = 0;
        store->SetIntForKey("k", 1);  // the write reaches the store in every case
        EXPECT_EQ(store->GetIntForKey("k"), 1);
        EXPECT_EQ(neighbours->stores, c.expected) << "check after a write";
    }
}

TEST_F(UserFileDataStore, CopyAllKeyRewritesOldSavesOnce) {
    store->SetIntForKey("GameVersion", 58);
    store->SetStringForKey("SpinData", "1#2");
    store->SetBoolForKey("CoinInited", true);
    store->CopyAllKey();
    EXPECT_EQ(neighbours->storeAlls, 1);
    EXPECT_EQ(store->GetIntForKey("GameVersion"), 61);
    EXPECT_EQ(store->GetStringForKey("SpinData"), "1#2");
    EXPECT_TRUE(store->GetBoolForKey("CoinInited"));
    EXPECT_EQ(store->GetStringForKey("GuideKeepData", "absent"), "");  // written back as default

    store->SetIntForKey("GameVersion", 59);
    store->CopyAllKey();
    EXPECT_EQ(neighbours->storeAlls, 1);
    EXPECT_EQ(store->GetIntForKey("GameVersion"), 59);
}

// ---- Older layout and file helpers

TEST_F(UserFileDataStore, FixRootDirMovesTheOlderLayout) {
    testsupport::TempDir legacy;
    MMKVWrapper::Close();
    auto put = [](const std::string& path, const char* text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(path, text));
    };
    put(engine::Files::Combine(legacy.Path(), "mmkv.default"), "old data");
    put(engine::Files::Combine(legacy.Path(), "vnuserdata_backup"), "old backup");
    put(RootFile("vnuserdata_backup"), "root backup");
    MMKVWrapper::FixMMKVRootDir(legacy.Path());
    EXPECT_EQ(ReadAll(RootFile("vnuserdata")), "old data");
    EXPECT_EQ(ReadAll(RootFile("vnuserdata_backup")), "old backup");
    EXPECT_FALSE(engine::Files::Exists(engine::Files::Combine(legacy.Path(), "mmkv.default")));

    // Inside the root: "mmkv.default" moves only when "vnuserdata" is missing.
    put(RootFile("mmkv.default"), "second");
    MMKVWrapper::FixMMKVRootDir(legacy.Path());
    EXPECT_EQ(ReadAll(RootFile("vnuserdata")), "old data");
    EXPECT_TRUE(engine::Files::Exists(RootFile("mmkv.default")));
    engine::Files::Remove(RootFile("vnuserdata"));
    MMKVWrapper::FixMMKVRootDir(legacy.Path());
    EXPECT_EQ(ReadAll(RootFile("vnuserdata")), "second");
}

TEST_F(UserFileDataStore, FileHelpersSkipMissingFiles) {
    std::string staging = store->StagingFolder();
    EXPECT_FALSE(UserFileData::FileCopy(Root(), staging, "missing", "t"));
    EXPECT_FALSE(UserFileData::FileMove(Root(), staging, "missing", "t"));
    EXPECT_FALSE(UserFileData::FileCheck(staging, "t"));
    UserFileData::FileDelete(staging, "t");  // nothing to delete, no failure
    ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(staging, "a"), "A"));
    ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(staging, "b"), "B"));
    EXPECT_TRUE(UserFileData::FileMove(staging, staging, "a", "b"));
    EXPECT_EQ(ReadAll(engine::Files::Combine(staging, "b")), "A");
    EXPECT_FALSE(UserFileData::FileCheck(staging, "a"));
}

}  // namespace
}  // namespace storetest

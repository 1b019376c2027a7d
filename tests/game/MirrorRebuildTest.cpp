// The SQLite mirror, missing or damaged, is filled again from the player
// store at the next start.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <utility>

#include "engine/Files.h"
#include "game/GameStoreFixture.h"
#include "sdk/facade/MySdkTool.h"

namespace {

using engine::Files::Combine;

// "TYPE|INTEGER|TEXT" of the key's row, or "none".
std::string Row(const std::string& database, const std::string& key) {
    sqlite3* db = nullptr;
    std::string row = "none";
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT TYPE, \"INTEGER\", \"TEXT\" FROM VNBaseTable WHERE key=?1",
                               -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 2);
                row = std::to_string(sqlite3_column_int(stmt, 0)) + "|" +
                      std::to_string(sqlite3_column_int64(stmt, 1)) + "|" +
                      (text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return row;
}

using MirrorRebuild = gametest::GameStoreTest;

TEST_F(MirrorRebuild, AMissingOrDamagedMirrorIsRebuiltFromTheStoreAtTheNextStart) {
    Store()->SetIntForKey("PLAY_COIN_NOW_COUNT", 300);
    Store()->SetStringForKey("SpinData", "1#2");
    Store()->SetBoolForKey("CoinInited", true);
    const std::string database = Combine(Combine(data.Path(), "VNSQLite"), "VNSQLite.db");
    struct Case {
        const char* what;
        bool damage;
    } cases[] = {{"missing", false}, {"first page zeroed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stop();
        if (c.damage) {
            std::string bytes = engine::Files::ReadText(database).value();
            std::fill_n(bytes.begin(), std::min<size_t>(4096, bytes.size()), '\0');
            ASSERT_TRUE(engine::Files::WriteAtomic(database, bytes));
            ASSERT_EQ(::chmod(database.c_str(), 0755), 0);
        } else {
            for (const char* suffix : {"", "-wal", "-shm"})
                engine::Files::Remove(database + suffix);
        }
        Start();
        Store();
        EXPECT_EQ(Row(database, "PLAY_COIN_NOW_COUNT"), "2|300|");
        EXPECT_EQ(Row(database, "SpinData"), "6|0|1#2");
        EXPECT_EQ(Row(database, "CoinInited"), "1|1|");
        EXPECT_EQ(engine::Files::Exists(database + ".bad"), c.damage);
        struct stat st {};
        if (c.damage && ::stat((database + ".bad").c_str(), &st) == 0) {
            EXPECT_EQ(st.st_mode & 0777, 0600u) << "set aside, and closed to others";
        }
    }
}

// A start whose store stays closed (here: another crypt word) leaves the
// mirror to be filled at the next start that opens the store.
TEST_F(MirrorRebuild, AStartWithTheStoreClosedDoesNotMarkTheMirrorFilled) {
    Store()->SetIntForKey("PLAY_COIN_NOW_COUNT", 300);
    const std::string database = Combine(Combine(data.Path(), "VNSQLite"), "VNSQLite.db");
    Stop();
    for (const char* suffix : {"", "-wal", "-shm"}) engine::Files::Remove(database + suffix);
    cryptWord = "zzzzzzz";
    Start();
    Store();
    EXPECT_EQ(Row(database, "PLAY_COIN_NOW_COUNT"), "none");
    cryptWord = "abcdefg";
    Restart();
    Store();
    EXPECT_EQ(Row(database, "PLAY_COIN_NOW_COUNT"), "2|300|");
}

// The store's data file and backup both damaged: the store comes back from
// the mirror, which has followed every write and clear.
void DamageBothStoreFiles(const std::string& root) {
    for (const char* name : {"vnuserdata", "vnuserdata_backup"})
        ASSERT_TRUE(engine::Files::WriteAtomic(Combine(root, name), "damaged"));
}

// A value cleared with "" is cleared in the mirror too: a refill does not
// bring a collected reward back to be offered again.
TEST_F(MirrorRebuild, AValueClearedWithAnEmptyStringStaysClearedAfterARefill) {
    Store()->SetStringForKey("UnCollectSpinRewardData", "1#200");
    Store()->SetIntForKey("MaxLevelSerial", 10);
    Store()->SetStringForKey("UnCollectSpinRewardData", "");
    const std::string root = Store()->RootFolder();
    const std::string database = Combine(Combine(data.Path(), "VNSQLite"), "VNSQLite.db");
    Stop();
    EXPECT_EQ(Row(database, "UnCollectSpinRewardData"), "6|0|");
    DamageBothStoreFiles(root);
    Start();
    EXPECT_EQ(Store()->GetStringForKey("UnCollectSpinRewardData", "none"), "");
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
}

// After a refill the backup holds the refilled save, not the empty store it
// was made in: a data file damaged again comes back from it whole.
TEST_F(MirrorRebuild, AfterARefillTheBackupHoldsTheRefilledSave) {
    Store()->SetIntForKey("MaxLevelSerial", 10);
    Store()->SetStringForKey("GuideKeepData", "a^b");
    const std::string root = Store()->RootFolder();
    const std::string database = Combine(Combine(data.Path(), "VNSQLite"), "VNSQLite.db");
    Stop();
    DamageBothStoreFiles(root);
    Start();
    ASSERT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
    // Without the clean close that would refresh it, and without the mirror.
    testsupport::TempDir copy;
    ASSERT_TRUE(engine::Files::WriteAtomic(
        Combine(copy.Path(), "vnuserdata"),
        engine::Files::ReadText(Combine(root, "vnuserdata_backup")).value_or("")));
    Stop();
    for (const char* suffix : {"", "-wal", "-shm"}) engine::Files::Remove(database + suffix);
    ASSERT_TRUE(engine::Files::WriteAtomic(
        Combine(root, "vnuserdata_backup"),
        engine::Files::ReadText(Combine(copy.Path(), "vnuserdata")).value_or("")));
    ASSERT_TRUE(engine::Files::WriteAtomic(Combine(root, "vnuserdata"), "damaged"));
    Start();
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
    EXPECT_EQ(Store()->GetStringForKey("GuideKeepData"), "a^b");
}

// A refill empties the store's values only: the damaged files set aside stay
// for a person to look at, closed to others (0600) whatever mode they had,
// until the player's own deletion removes them.
TEST_F(MirrorRebuild, ARefillKeepsTheDamagedFilesSetAsideUntilThePlayerDeletesTheData) {
    Store()->SetIntForKey("MaxLevelSerial", 10);
    const std::string root = Store()->RootFolder();
    Stop();
    DamageBothStoreFiles(root);
    const std::pair<const char*, mode_t> damaged[] = {{"vnuserdata", 0644},
                                                      {"vnuserdata.crc", 0755},
                                                      {"vnuserdata_backup", 0666},
                                                      {"vnuserdata_backup.crc", 0604}};
    std::map<std::string, std::string> content;
    for (const auto& [name, mode] : damaged) {
        const std::string path = Combine(root, name);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << name;
        content[name] = engine::Files::ReadText(path).value();
    }
    Start();
    ASSERT_EQ(Store()->TakeStartNotice(),
              GameFrameWork::UserFileData::StartNotice::RestoredFromCopy);
    ASSERT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10) << "refilled from the mirror";
    for (const auto& [name, mode] : damaged) {
        const std::string path = Combine(root, name) + ".bad";
        EXPECT_EQ(engine::Files::ReadText(path).value_or("(gone)"), content[name]) << name;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    MySdkTool::GetInstance()->DeletePlayerDate("");
    for (const auto& [name, mode] : damaged)
        EXPECT_FALSE(engine::Files::Exists(Combine(root, name) + ".bad"))
            << name << " set aside outlived the deletion";
}

// "Delete my data" leaves nothing of the player in the mirror, its export or
// the backup: a later refill has no deleted player to bring back.
TEST_F(MirrorRebuild, DeletingThePlayersDataLeavesNothingOfItInAnyCopy) {
    Store()->SetIntForKey("MaxLevelSerial", 10);
    Store()->SetStringForKey("GuideKeepData", "deleted-player-guide");
    auto* helper = GameFrameWork::Sqlite::SqliteHelper::GetInstance();
    helper->TriggerUpLoad();
    ASSERT_FALSE(MirrorRows().empty());  // drains, and writes the export
    const std::string database = helper->Mirror()->DatabasePath();
    ASSERT_TRUE(engine::Files::Exists(helper->Mirror()->ExportPath()));
    const std::string root = Store()->RootFolder();
    MySdkTool::GetInstance()->DeletePlayerDate("");
    EXPECT_TRUE(MirrorRows().empty());
    EXPECT_FALSE(engine::Files::Exists(helper->Mirror()->ExportPath()));
    Stop();
    for (const std::string& path : {database, database + "-wal"}) {
        const std::string bytes = engine::Files::ReadText(path).value_or("");
        EXPECT_EQ(bytes.find("deleted-player-guide"), std::string::npos) << path;
    }
    // The data file damaged: the backup answers; then both: the mirror does.
    for (bool both : {false, true}) {
        SCOPED_TRACE(both ? "data file and backup damaged" : "data file damaged");
        if (both) {
            DamageBothStoreFiles(root);
        } else {
            ASSERT_TRUE(engine::Files::WriteAtomic(Combine(root, "vnuserdata"), "damaged"));
        }
        Start();
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 0) << "the deleted player stays deleted";
        EXPECT_EQ(Store()->GetStringForKey("GuideKeepData", "none"), "none");
        Stop();
    }
    Start();
}

}  // namespace

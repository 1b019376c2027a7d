// The SQLite mirror, missing or damaged, is filled again from the player
// store at the next start.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/Files.h"
#include "game/GameStoreFixture.h"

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

}  // namespace

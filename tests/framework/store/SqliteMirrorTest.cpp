/*
 * Feeds records to a SqliteMirror through its queue and checks what lands in the database file,
 * read back over a separate sqlite3 connection instead of through the mirror. The fixture's cases
 * follow one path: Enqueue, then RunPass to apply the batch, then Rows to compare the table. They
 * run once per value of the static SqliteHelper::ifLowSqVersion, which the fixture sets and puts
 * back, so both ways of writing must give equal tables. The plain tests cover the version check,
 * stopping the helper's writer, and replacing or clearing the table.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/store/SqliteHelper.h"
#include "support/TestRuntime.h"

using GameFrameWork::Sqlite::PassResult;
using GameFrameWork::Sqlite::SetData;
using GameFrameWork::Sqlite::SetType;
using GameFrameWork::Sqlite::SqliteHelper;
using GameFrameWork::Sqlite::SqliteMirror;

namespace {

// One table row as read back. A NULL text is stored as "", so a comparison here cannot tell NULL
// from an empty string.
struct Row {
    std::string key;
    int type;
    long long integer;
    double real;
    std::string text;
};

SetData Int(const std::string& key, int v) {
    SetData d;
    d.Type = SetType::INT;
    d.Key = key;
    d.DataInt = v;
    return d;
}
SetData Text(const std::string& key, const std::string& v) {
    SetData d;
    d.Type = SetType::TEXT;
    d.Key = key;
    d.DataText = v;
    return d;
}

// Reads the table through a connection of its own, as another program would.
std::vector<Row> Rows(const std::string& path) {
    sqlite3* db = nullptr;
    std::vector<Row> rows;
    // A database that does not open gives an empty vector, the same answer as an empty table.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return rows;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"key\", \"TYPE\", \"INTEGER\", \"REAL\", \"TEXT\" FROM VNBaseTable "
                       "ORDER BY \"key\"",
                       -1, &stmt, nullptr);
    // If the prepare fails, for example because the table does not exist, stmt stays null and the
    // loop is skipped; finalizing a null statement does nothing.
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        // SQLite returns a null pointer for a NULL column, and its text pointers last only until
        // the next step, so the row takes its own std::string copies now.
        const unsigned char* text = sqlite3_column_text(stmt, 4);
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        sqlite3_column_int(stmt, 1), sqlite3_column_int64(stmt, 2),
                        sqlite3_column_double(stmt, 3),
                        text ? reinterpret_cast<const char*>(text) : ""});
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Returns void because gtest's ASSERT macros need it. A failed ASSERT leaves only this helper; the
// calling test runs on.
void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Runs every case both with the one-statement upsert and with update-then-insert.
class MirrorBatches : public ::testing::TestWithParam<bool> {
  protected:
    // The initialiser list runs first, so the mirror is already constructed when the flag takes
    // the parameter; only its later work sees the case's value.
    MirrorBatches()
        : mirror(engine::Files::Combine(dir.Path(), "VNSQLite/VNSQLite.db"),
                 engine::Files::Combine(dir.Path(), "VNSQLite/SqliteExport.dat")) {
        saved = SqliteHelper::ifLowSqVersion;
        SqliteHelper::ifLowSqVersion = GetParam();
    }
    // The flag is static and outlives the fixture, so without this the last parameter would leak
    // into other tests of the process.
    ~MirrorBatches() override { SqliteHelper::ifLowSqVersion = saved; }
    // Must stay declared before mirror: the mirror's paths are built from it, and members are
    // destroyed in reverse, so the mirror goes before its folder.
    testsupport::TempDir dir;
    SqliteMirror mirror;
    bool saved;
};

TEST_P(MirrorBatches, WritesOfOneBatchLandInOrderInOneRowPerKey) {
    ASSERT_TRUE(mirror.IsOpen());
    EXPECT_EQ(mirror.RunPass(), PassResult::Idle);
    // Ten sets of one key in one batch: the values run from 0 to 9, and the single row must hold
    // the last, 9.
    for (int i = 0; i < 10; ++i) mirror.Enqueue(Int("coins", i));
    mirror.Enqueue(Int("level", 3));
    mirror.Enqueue(Text("level", "three"));  // a key that changes type keeps one row
    EXPECT_EQ(mirror.RunPass(), PassResult::Applied);
    auto rows = Rows(mirror.DatabasePath());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, "coins");
    EXPECT_EQ(rows[0].type, 2);
    EXPECT_EQ(rows[0].integer, 9);
    EXPECT_EQ(rows[1].type, 6);
    // The 3 from the earlier integer record must not linger: the text record carries no integer,
    // so the column goes back to 0.
    EXPECT_EQ(rows[1].integer, 0);
    EXPECT_EQ(rows[1].text, "three");
    EXPECT_EQ(mirror.Pending(), 0u);
}

// Batches larger than one statement's rows: full statements and a remainder,
// of sets and of deletes, with later records of a key winning across them.
TEST_P(MirrorBatches, LargeBatchesEndAsIfEveryRecordWereAppliedInOrder) {
    // Pads to three digits, 7 giving "k007", so that the text order of ORDER BY equals the numeric
    // order. It holds for 0 to 999 only; a fourth digit would make the unsigned subtraction wrap.
    auto name = [](int i) {
        std::string n = std::to_string(i);
        return "k" + std::string(3 - n.size(), '0') + n;
    };
    SetData del;
    del.Type = SetType::DELETE;
    // Queued in descending order, so arrival order differs from key order. The 50 text records
    // then replace k000 to k049, which leaves the count at 250.
    for (int i = 249; i >= 0; --i) mirror.Enqueue(Int(name(i), i));
    for (int i = 0; i < 50; ++i) mirror.Enqueue(Text(name(i), "t" + std::to_string(i)));
    ASSERT_EQ(mirror.RunPass(), PassResult::Applied);
    ASSERT_EQ(Rows(mirror.DatabasePath()).size(), 250u);

    for (int i = 0; i < 150; ++i) {
        del.Key = name(i);
        mirror.Enqueue(del);
    }
    mirror.Enqueue(Int(name(20), -20));  // set after its delete: the row stays
    mirror.Enqueue(Int(name(170), -170));
    del.Key = name(170);
    mirror.Enqueue(del);  // delete after its set: the row goes
    del.Key = "never-there";
    mirror.Enqueue(del);
    ASSERT_EQ(mirror.RunPass(), PassResult::Applied);

    // Deleting k000 to k149 leaves 100 rows; k020 returns and k170 goes, so 100 remain. k020 sorts
    // first, and its text is empty although it held "t20" before the delete.
    std::vector<Row> expected{{name(20), 2, -20, 0, ""}};
    for (int i = 150; i < 250; ++i)
        if (i != 170) expected.push_back({name(i), 2, i, 0, ""});
    auto rows = Rows(mirror.DatabasePath());
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].type, expected[i].type);
        EXPECT_EQ(rows[i].integer, expected[i].integer);
        EXPECT_EQ(rows[i].text, expected[i].text);
    }
}

TEST_P(MirrorBatches, UnknownCodesAreSkippedAndDeleteRemovesTheRow) {
    SetData unknown = Int("ratio", 1);  // after a known record of its key: that one still counts
    unknown.Type = static_cast<SetType>(9);
    SetData none = Int("none", 1);
    none.Type = SetType::NONE;
    SetData real;
    real.Type = SetType::DOUBLE;
    real.Key = "ratio";
    real.DataDouble = 0.25;
    mirror.Enqueue(none);
    mirror.Enqueue(real);
    mirror.Enqueue(unknown);
    mirror.Enqueue(Int("gone", 1));
    SetData del;
    del.Type = SetType::DELETE;
    del.Key = "gone";
    mirror.Enqueue(del);
    EXPECT_EQ(mirror.RunPass(), PassResult::Applied);
    auto rows = Rows(mirror.DatabasePath());
    // Only "ratio" is left: the NONE record writes nothing, and "gone" is inserted and deleted
    // within the same batch.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "ratio");
    EXPECT_DOUBLE_EQ(rows[0].real, 0.25);
}

TEST_P(MirrorBatches, AFailingBatchIsDroppedWholeAndLoggedAndLaterBatchesGoOn) {
    mirror.Enqueue(Int("before", 1));
    ASSERT_EQ(mirror.RunPass(), PassResult::Applied);
    // The trigger is part of the database's schema, so it also acts on the mirror's own
    // connection. It fires on the insert in both forms, since 'bad' has no row yet to update, and
    // its message is what the log line below must end with.
    Exec(mirror.DatabasePath(),
         "CREATE TRIGGER refuse BEFORE INSERT ON VNBaseTable WHEN NEW.\"key\" = 'bad' "
         "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    std::mutex lock;
    std::vector<std::string> errors;
    // The callback holds references to locals, so it must be unsubscribed before they go. Only
    // EXPECTs stand in between, because an ASSERT would return early and leave it subscribed.
    int sub = engine::Log::Subscribe([&](std::string_view m, std::string_view, engine::LogType t) {
        std::lock_guard g(lock);
        if (t == engine::LogType::Error) errors.emplace_back(m);
    });
    mirror.Enqueue(Int("a", 1));
    // Placed between two good records, so that both the one before it and the one after it are
    // shown to be dropped.
    mirror.Enqueue(Int("bad", 2));
    mirror.Enqueue(Int("c", 3));
    EXPECT_EQ(mirror.RunPass(), PassResult::Failed);
    mirror.Enqueue(Int("d", 4));
    EXPECT_EQ(mirror.RunPass(), PassResult::Applied);
    engine::Log::Unsubscribe(sub);

    auto rows = Rows(mirror.DatabasePath());
    std::vector<std::string> keys;
    for (const Row& r : rows) keys.push_back(r.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"before", "d"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "SqliteHelper SetThreadRun refused by test");
}

TEST_P(MirrorBatches, ExportListsEveryRowWithItsValue) {
    SetData blob;
    blob.Type = SetType::BLOB;
    blob.Key = "raw";
    blob.DataBlob = {0x00, 0xff, 0x10};
    mirror.Enqueue(Int("a", -5));
    mirror.Enqueue(Text("b", "hi"));
    mirror.Enqueue(blob);
    mirror.TriggerUpLoad();
    mirror.TriggerUpLoad();  // one flag: one export
    EXPECT_EQ(mirror.RunPass(), PassResult::Applied);
    // Each row gives key, type code and value, each followed by '#'. Integers are plain; text and
    // blobs are Base64, "hi" giving aGk= and the bytes 00 ff 10 giving AP8Q. That alphabet has no
    // '#', so a value cannot break the fields.
    EXPECT_EQ(engine::Files::ReadText(mirror.ExportPath()).value_or(""),
              "a#2#-5#b#6#aGk=#raw#7#AP8Q#");
}

// Bool() yields false and true; true sets ifLowSqVersion and so names the update-then-insert run.
INSTANTIATE_TEST_SUITE_P(UpsertForms, MirrorBatches, ::testing::Bool(), [](const auto& info) {
    return info.param ? "UpdateThenInsert" : "Upsert";
});

TEST(MirrorVersion, ChoosesTheUpsertFormByEngineVersion) {
    // The line is drawn at 3.24. The major number decides first, so "4.0" passes although its
    // minor is below 24, while a missing minor or text that is not a number counts as too old.
    struct Case {
        const char* text;
        bool upsert;
    } cases[] = {{"3.24.0", true}, {"3.23.1", false}, {"3.40.1", true}, {"4.0", true},
                 {"3", false},     {"2.99.0", false}, {"x.y", false},   {"", false}};
    for (const Case& c : cases) EXPECT_EQ(SqliteMirror::SupportsUpsert(c.text), c.upsert) << c.text;
}

TEST(MirrorWriter, StoppingDrainsWhatWasQueuedLast) {
    testsupport::TestRuntime rt;
    SqliteHelper* helper = SqliteHelper::GetInstance();
    ASSERT_TRUE(helper->Mirror()->IsOpen());
    for (int i = 0; i < 50; ++i) helper->SetIntThread("k" + std::to_string(i), i);
    helper->SetStringThread("empty", "");  // queued too: it clears the value
    // Rows are read only after the stop, which must have drained the queue: 50 numbered keys and
    // "empty" make 51.
    helper->StopWriter();
    helper->StopWriter();  // idempotent
    EXPECT_EQ(Rows(helper->Mirror()->DatabasePath()).size(), 51u);
    EXPECT_EQ(helper->Mirror()->Pending(), 0u);
    // WAL mode is on for the file.
    sqlite3* db = nullptr;
    // WAL is recorded in the database file itself, so a fresh connection that never asked for it
    // still reports it.
    ASSERT_EQ(sqlite3_open(helper->Mirror()->DatabasePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A rebuild replaces the table whole, with the store's count, and drops what
// was queued before it; a clear leaves nothing of the old values in the file,
// its log or its export.
TEST(MirrorCopies, ARebuildReplacesTheTableAndAClearLeavesNothingOfIt) {
    testsupport::TempDir dir;
    const std::string database = engine::Files::Combine(dir.Path(), "VNSQLite/VNSQLite.db");
    const std::string exported = engine::Files::Combine(dir.Path(), "VNSQLite/SqliteExport.dat");
    SqliteMirror mirror(database, exported);
    SetData secret = Text("SpinData", "secret-spin-value");
    secret.Commit = 4;
    mirror.Enqueue(secret);
    mirror.TriggerUpLoad();
    ASSERT_EQ(mirror.RunPass(), PassResult::Applied);
    EXPECT_EQ(mirror.Commits(), 4) << "the count of the last record applied";
    ASSERT_TRUE(engine::Files::Exists(exported));

    mirror.Enqueue(Int("QueuedBefore", 1));
    ASSERT_TRUE(mirror.Rebuild({Int("MaxLevelSerial", 10)}, 9));
    EXPECT_EQ(mirror.RunPass(), PassResult::Idle) << "the rebuild's rows hold what was queued";
    auto rows = Rows(database);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "MaxLevelSerial");
    EXPECT_EQ(rows[0].integer, 10);
    EXPECT_EQ(mirror.Commits(), 9);
    EXPECT_FALSE(mirror.NeedsRebuild());

    ASSERT_TRUE(mirror.Clear(12));
    EXPECT_TRUE(Rows(database).empty());
    EXPECT_EQ(mirror.Commits(), 12);
    EXPECT_FALSE(engine::Files::Exists(exported));
    // Raw bytes are searched because SQLite can leave deleted content in free pages and old log
    // frames, where a query would not show it. A file that does not exist reads as "" and passes.
    for (const char* suffix : {"", "-wal"}) {
        const std::string bytes = engine::Files::ReadText(database + suffix).value_or("");
        EXPECT_EQ(bytes.find("secret-spin-value"), std::string::npos) << suffix;
        EXPECT_EQ(bytes.find("MaxLevelSerial"), std::string::npos) << suffix;
    }
}

}  // namespace

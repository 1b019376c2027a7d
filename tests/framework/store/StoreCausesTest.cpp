// What the store does with files it cannot fully use: a row it cannot open is
// set aside alone, files it cannot write are never taken for damage, and each
// cause says its own line.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "KeyValueContent.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "native/KeyValueFile.h"
#include "support/TestRuntime.h"

namespace {

using engine::Files::Combine;
using native::KeyValueFile;
using native::OpenOutcome;
using native::StoreFiles;

constexpr const char* kWord = "causewd";

using storetest::ContentOf;

// Runs one statement on a closed store's data file, as another program would.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class LogLines {
  public:
    LogLines() {
        engine::Log::SetConsoleEnabled(false);
        id_ = engine::Log::Subscribe([this](std::string_view message, std::string_view,
                                            engine::LogType) { lines.emplace_back(message); });
    }
    ~LogLines() {
        engine::Log::Unsubscribe(id_);
        engine::Log::SetConsoleEnabled(true);
    }
    int Count(std::string_view part) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

// A store of ten levels' worth of keys, closed; its backup holds the same.
std::map<std::string, std::string> TenLevels(const std::string& dir) {
    KeyValueFile store("vnuserdata");
    EXPECT_EQ(store.Open(StoreFiles::In(dir), kWord), OpenOutcome::StartedEmpty);
    store.Put("MaxLevelSerial", "10");
    store.Put("CoinCount", "480");
    store.Put("PropCount", "3");
    EXPECT_EQ(store.Open(StoreFiles::In(dir), kWord), OpenOutcome::Opened);
    auto content = ContentOf(store);
    store.Close();
    return content;
}

TEST(StoreCauses, ARowThatDoesNotOpenIsSetAsideAloneAndTheRestKept) {
    const struct {
        const char* what;
        const char* sql;
        const char* key;
        const char* after;  // the key's value after the open; nullptr: absent
    } cases[] = {
        {"a newer game's key", "INSERT INTO kv(key, value) VALUES('NewModeStars', x'0102030405')",
         "NewModeStars", nullptr},
        {"one damaged value the backup holds whole",
         "UPDATE kv SET value = x'00112233445566778899aabbccddeeff0011223344' "
         "WHERE key = 'CoinCount'",
         "CoinCount", "480"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const auto before = TenLevels(dir.Path());
        RunSql(StoreFiles::In(dir.Path()).data, c.sql);
        LogLines log;
        KeyValueFile store("vnuserdata");
        EXPECT_EQ(store.Open(StoreFiles::In(dir.Path()), kWord), OpenOutcome::Opened) << c.what;
        auto content = ContentOf(store);
        EXPECT_EQ(content.count(c.key) != 0, c.after != nullptr) << c.what;
        if (c.after) {
            EXPECT_EQ(content[c.key], c.after) << c.what;
        }
        content.erase(c.key);
        auto others = before;
        others.erase(c.key);
        EXPECT_EQ(content, others) << c.what << ": every other key keeps its value";
        EXPECT_EQ(log.Count(std::string("\"") + c.key + "\" in store vnuserdata does not open"), 1)
            << c.what;
        EXPECT_FALSE(engine::Files::Exists(StoreFiles::In(dir.Path()).data + ".bad")) << c.what;
        // The row is kept for a person to look at, and the next open is clean.
        store.Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StoreFiles::In(dir.Path()).data.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "SELECT count(*) FROM aside WHERE key=?1", -1, &q, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(q, 1, c.key, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(q, 0), 1) << c.what;
        sqlite3_finalize(q);
        sqlite3_close(db);
        LogLines again;
        KeyValueFile reopened("vnuserdata");
        EXPECT_EQ(reopened.Open(StoreFiles::In(dir.Path()), kWord), OpenOutcome::Opened);
        EXPECT_EQ(again.Count("does not open"), 0) << c.what;
    }
}

// Files that cannot be written keep the store closed, untouched and said so;
// writes to it then say "dropped" once, not once each. Below /proc nothing can
// be made, even by root: a store folder that cannot be written.
TEST(StoreCauses, AFolderThatCannotBeWrittenIsSaidSoAndWritesDropQuietly) {
    LogLines log;
    KeyValueFile store("vnuserdata");
    EXPECT_EQ(store.Open(StoreFiles::In("/proc/self/flaskwise-store"), kWord),
              OpenOutcome::ReadOnly);
    EXPECT_FALSE(store.IsOpen());
    for (int i = 0; i < 700; ++i) EXPECT_FALSE(store.Put("MaxLevelSerial", "11"));
    EXPECT_EQ(log.Count("cannot be written"), 1);
    EXPECT_EQ(log.Count("write dropped"), 1);
    EXPECT_EQ(log.Count("in use"), 0);
}

// A store its owner made read-only (root too is held to the write bit) is left
// untouched and opens to be read: the player plays on with what it holds, and
// the writes drop, said once. Also with commits still in the log of a killed run.
TEST(StoreCauses, ReadOnlyFilesOrFolderAreLeftAloneAndOpenToBeRead) {
    const struct {
        const char* what;
        bool folder;  // the store folder is read-only, else the data file
        bool killed;  // the last run was killed: its latest commits are in the "-wal"
    } cases[] = {{"read-only data file", false, false},
                 {"read-only store folder", true, false},
                 {"read-only data file with the log of a killed run", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        auto before = TenLevels(dir.Path());
        if (c.killed) {
            pid_t child = fork();
            if (child == 0) {
                KeyValueFile store("vnuserdata");
                if (store.Open(StoreFiles::In(dir.Path()), kWord) != OpenOutcome::Opened) _exit(2);
                store.Put("MaxLevelSerial", "11");
                _exit(0);  // nothing closes: the commit stays in the log
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            before["MaxLevelSerial"] = "11";
        }
        const std::string data = StoreFiles::In(dir.Path()).data;
        ASSERT_EQ(engine::Files::Exists(data + "-wal"), c.killed);
        const std::string bytes = engine::Files::ReadText(data).value_or("");
        const std::string& locked = c.folder ? dir.Path() : data;
        ASSERT_EQ(chmod(locked.c_str(), c.folder ? 0555 : 0444), 0);
        LogLines log;
        KeyValueFile store("vnuserdata");
        EXPECT_EQ(store.Open(StoreFiles::In(dir.Path()), kWord), OpenOutcome::ReadOnly);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(ContentOf(store), before) << "what the files hold is read";
        EXPECT_FALSE(store.Put("MaxLevelSerial", "12"));
        EXPECT_FALSE(store.Put("MaxLevelSerial", "13"));
        EXPECT_FALSE(store.RefreshBackup());
        store.Close();
        EXPECT_EQ(log.Count("cannot be written"), 1);
        EXPECT_EQ(log.Count("write dropped"), 1);
        EXPECT_EQ(log.Count("damaged"), 0);
        EXPECT_FALSE(engine::Files::Exists(data + ".bad"));
        EXPECT_EQ(engine::Files::ReadText(data).value_or(""), bytes) << "not a byte changed";
        EXPECT_EQ(engine::Files::Exists(data + "-wal"), c.killed);
        chmod(locked.c_str(), c.folder ? 0700 : 0600);
        KeyValueFile writable("vnuserdata");
        EXPECT_EQ(writable.Open(StoreFiles::In(dir.Path()), kWord), OpenOutcome::Opened);
        EXPECT_EQ(ContentOf(writable), before);
    }
}

// A backup refreshed during the run holds the run up to then: a data file
// damaged after a crash comes back at that point, with its count of commits.
TEST(StoreCauses, ABackupRefreshedDuringTheRunHoldsItAfterACrash) {
    testsupport::TempDir dir;
    pid_t child = fork();
    if (child == 0) {
        KeyValueFile store("vnuserdata");
        if (store.Open(StoreFiles::In(dir.Path()), kWord) != OpenOutcome::StartedEmpty) _exit(2);
        store.Put("MaxLevelSerial", "10");
        store.Put("CoinCount", "480");
        if (store.Commits() != 2 || !store.RefreshBackup() || !store.RefreshBackup()) _exit(3);
        store.Put("AfterTheRefresh", "yes");
        _exit(0);  // a crash: no clean close refreshes the backup
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string data = StoreFiles::In(dir.Path()).data;
    engine::Files::Remove(data + "-wal");
    ASSERT_TRUE(engine::Files::WriteAtomic(data, "damaged beyond use"));
    KeyValueFile store("vnuserdata");
    EXPECT_EQ(store.Open(StoreFiles::In(dir.Path()), kWord), OpenOutcome::RecoveredFromBackup);
    EXPECT_EQ(store.Get("MaxLevelSerial"), "10");
    EXPECT_EQ(store.Get("CoinCount"), "480");
    EXPECT_FALSE(store.Contains("AfterTheRefresh"));
    EXPECT_EQ(store.Commits(), 2) << "the copy's count says which state it holds";
}

// The backup taken at a clean close holds the whole session: a data file
// damaged or removed before the next start loses nothing that session wrote,
// and the open says so. A backup that may not hold the store's last commit (no
// clean close, an older one or another store's put back, no count beside to
// tell) is not said to hold everything.
TEST(StoreCauses, ACleanCloseLeavesABackupOfTheWholeSession) {
    // A session's end (the quit work) marks the store as a close does, for a
    // process that ends before the store is closed; a write after it undoes that.
    enum class End { Closed, Destroyed, KilledAfterABackup, KilledAfterItsEnd, WroteAfterItsEnd };
    enum class Backup { Own, Older, Another };  // another store's, as many commits in
    const struct {
        const char* what;
        End end;  // how the session ended
        Backup backup;
        bool countRemoved;  // the count beside goes too
        bool dataRemoved;   // else damaged
        OpenOutcome expected;
        const char* level;
    } cases[] = {
        {"closed cleanly, data damaged", End::Closed, Backup::Own, false, false,
         OpenOutcome::RecoveredWhole, "11"},
        {"closed cleanly, data removed", End::Closed, Backup::Own, false, true,
         OpenOutcome::RecoveredWhole, "11"},
        {"closed cleanly, the count beside removed", End::Closed, Backup::Own, true, false,
         OpenOutcome::RecoveredFromBackup, "11"},
        {"closed cleanly, an older backup put back", End::Closed, Backup::Older, false, false,
         OpenOutcome::RecoveredFromBackup, "10"},
        {"closed cleanly, another store's backup put back", End::Closed, Backup::Another, false,
         false, OpenOutcome::RecoveredFromBackup, "11"},
        {"ended without a backup of the session", End::Destroyed, Backup::Own, false, false,
         OpenOutcome::RecoveredFromBackup, "10"},
        {"killed right after a backup of the session", End::KilledAfterABackup, Backup::Own, false,
         false, OpenOutcome::RecoveredFromBackup, "11"},
        {"killed right after the session's end", End::KilledAfterItsEnd, Backup::Own, false, false,
         OpenOutcome::RecoveredWhole, "11"},
        {"killed after a write that followed the session's end", End::WroteAfterItsEnd, Backup::Own,
         false, false, OpenOutcome::RecoveredFromBackup, "11"},
    };
    auto session = [](const StoreFiles& files, KeyValueFile& store) {
        return store.Open(files, kWord) == OpenOutcome::Opened &&
               store.Put("MaxLevelSerial", "11") && store.Put("ThisSessionOnly", "yes");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir, other;
        const StoreFiles files = StoreFiles::In(dir.Path());
        TenLevels(dir.Path());
        std::string backup = engine::Files::ReadText(files.backup).value_or("");
        std::string backupChecksum = engine::Files::ReadText(files.backupChecksum).value_or("");
        if (c.backup == Backup::Another) {
            const StoreFiles theirs = StoreFiles::In(other.Path());
            TenLevels(other.Path());
            KeyValueFile store("vnuserdata");
            ASSERT_TRUE(session(theirs, store));
            store.Close();
            backup = engine::Files::ReadText(theirs.backup).value_or("");
            backupChecksum = engine::Files::ReadText(theirs.backupChecksum).value_or("");
        }
        if (c.end == End::KilledAfterABackup || c.end == End::KilledAfterItsEnd ||
            c.end == End::WroteAfterItsEnd) {
            pid_t child = fork();
            if (child == 0) {
                KeyValueFile store("vnuserdata");
                bool ok = session(files, store);
                if (c.end == End::KilledAfterABackup) ok = ok && store.RefreshBackup();
                if (c.end != End::KilledAfterABackup) ok = ok && store.EndSession();
                if (c.end == End::WroteAfterItsEnd) ok = ok && store.Put("LateWrite", "1");
                _exit(ok ? 0 : 3);  // nothing closes
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            KeyValueFile store("vnuserdata");
            ASSERT_TRUE(session(files, store));
            if (c.end == End::Closed) store.Close();
        }
        if (c.backup != Backup::Own) {
            ASSERT_TRUE(engine::Files::WriteAtomic(files.backup, backup));
            ASSERT_TRUE(engine::Files::WriteAtomic(files.backupChecksum, backupChecksum));
        }
        if (c.countRemoved) {
            ASSERT_TRUE(engine::Files::Remove(files.data + ".commits"));
        }
        engine::Files::Remove(files.data + "-wal");
        if (c.dataRemoved) {
            ASSERT_TRUE(engine::Files::Remove(files.data));
        } else {
            ASSERT_TRUE(engine::Files::WriteAtomic(files.data, "damaged beyond use"));
        }
        KeyValueFile store("vnuserdata");
        EXPECT_EQ(store.Open(files, kWord), c.expected);
        EXPECT_EQ(store.Get("MaxLevelSerial"), c.level);
        EXPECT_EQ(store.Get("ThisSessionOnly").has_value(), std::string(c.level) == "11");
        EXPECT_EQ(store.Get("CoinCount"), "480");
        store.Close();
        KeyValueFile reopened("vnuserdata");
        EXPECT_EQ(reopened.Open(files, kWord), OpenOutcome::Opened) << "said once";
    }
}

// Data file and backup both gone while the count beside says the store made
// commits: its files were removed, and the store is lost, not new. No count,
// or one of no commits, is a new store.
TEST(StoreCauses, AStoreWhoseFilesWereRemovedAfterItsCommitsIsLostNotNew) {
    const struct {
        const char* what;
        const char* count;  // the count beside as laid; nullptr: as the store left it
        OpenOutcome expected;
    } cases[] = {
        {"the count the store left", nullptr, OpenOutcome::Lost},
        {"a count written without its check", "vnkv-commits 0123abcd 1106\n", OpenOutcome::Lost},
        {"a count whose check fails", "vnkv-commits 0123abcd 1106 0badc0de open\n",
         OpenOutcome::Lost},
        {"a count of no commits", "vnkv-commits 0123abcd 0\n", OpenOutcome::StartedEmpty},
        {"no count", "", OpenOutcome::StartedEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const StoreFiles files = StoreFiles::In(dir.Path());
        TenLevels(dir.Path());
        for (const std::string& path :
             {files.data, files.checksum, files.backup, files.backupChecksum})
            ASSERT_TRUE(engine::Files::Remove(path));
        const std::string count = files.data + ".commits";
        if (c.count && *c.count) {
            ASSERT_TRUE(engine::Files::WriteAtomic(count, c.count));
        } else if (c.count) {
            ASSERT_TRUE(engine::Files::Remove(count));
        }
        LogLines log;
        KeyValueFile store("vnuserdata");
        EXPECT_EQ(store.Open(files, kWord), c.expected);
        EXPECT_EQ(log.Count("and its backup are missing"), c.expected == OpenOutcome::Lost ? 1 : 0);
        EXPECT_TRUE(ContentOf(store).empty());
        EXPECT_TRUE(store.Put("after", "1")) << "the empty store takes writes";
        store.Close();
        KeyValueFile reopened("vnuserdata");
        EXPECT_EQ(reopened.Open(files, kWord), OpenOutcome::Opened) << "said once";
        EXPECT_EQ(reopened.Get("after"), "1");
    }
}

}  // namespace

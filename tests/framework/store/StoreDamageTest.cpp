// A damaged store file is opened in a child process, so that a crash fails its
// case and not the suite. Every case must open with the backup's content (or,
// with the backup damaged too, empty and logged; or with the one value a
// damaged cell made unopenable set aside and logged): never a crash, never "refused".

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>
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

constexpr const char* kWord = "damagwd";
constexpr size_t kPage = 1024;  // the store's page size

using storetest::Content;
using storetest::ContentOf;

std::string Read(const std::string& path) {
    return engine::Files::ReadText(path).value_or("");
}

// A small store, closed cleanly, reopened once so that its backup holds the same content.
Content MakeStore(const std::string& dir) {
    KeyValueFile store("vnuserdata");
    EXPECT_EQ(store.Open(StoreFiles::In(dir), kWord), OpenOutcome::StartedEmpty);
    for (int i = 0; i < 40; ++i)
        store.Put("key" + std::to_string(i), std::string(i % 8 == 0 ? 300 : 12, 'a' + i % 26));
    // Removed long values leave pages on the free list, which is damaged like any other.
    std::vector<std::string> removed;
    for (int i = 0; i < 8; ++i) {
        store.Put("long" + std::to_string(i), std::string(900, 'l'));
        if (i % 2) removed.push_back("long" + std::to_string(i));
    }
    store.Remove(removed);
    EXPECT_EQ(store.Open(StoreFiles::In(dir), kWord), OpenOutcome::Opened);
    Content content = ContentOf(store);
    store.Close();
    return content;
}

enum Verdict : int { Pass = 0, WasRefused = 10, WrongContent = 11, NotLogged = 12, Reopen = 13 };

// Runs `body` in a child; its exit code, or the signal that ended it plus 100.
int InChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Opens the damaged files and judges the result.
int OpenAndJudge(const std::string& dir, const Content& expected, bool backupDamaged) {
    bool errorLogged = false;
    int setAside = 0;
    engine::Log::SetConsoleEnabled(false);
    engine::Log::Subscribe([&](std::string_view message, std::string_view, engine::LogType type) {
        if (type == engine::LogType::Error && message.find("mmkv") != std::string_view::npos)
            errorLogged = true;
        if (message.find("does not open; set aside") != std::string_view::npos) ++setAside;
    });
    KeyValueFile store("vnuserdata");
    OpenOutcome outcome = store.Open(StoreFiles::In(dir), kWord);
    if (outcome == OpenOutcome::Refused || outcome == OpenOutcome::InUse) return WasRefused;
    Content content = ContentOf(store);
    if (outcome != OpenOutcome::Opened && outcome != OpenOutcome::RecoveredFromBackup &&
        !errorLogged)
        return NotLogged;
    bool emptyAllowed = backupDamaged && outcome == OpenOutcome::Lost;
    // A damaged key leaves its row unopenable: that one value is set aside
    // (logged) and every other key keeps its value.
    auto oneSetAside = [&] {
        if (setAside != 1 || content.size() + 1 != expected.size()) return false;
        for (const auto& [key, value] : content)
            if (expected.count(key) == 0 || expected.at(key) != value) return false;
        return true;
    };
    if (content != expected && !(emptyAllowed && content.empty()) && !oneSetAside())
        return WrongContent;
    // What it opened with is whole again: the next open finds nothing to repair.
    store.Close();
    KeyValueFile again("vnuserdata");
    if (again.Open(StoreFiles::In(dir), kWord) != OpenOutcome::Opened ||
        ContentOf(again) != content)
        return Reopen;
    return Pass;
}

struct Damage {
    std::string what;
    std::function<void(std::string&)> apply;
};

// Truncations and a zeroed page at every page offset; with `flips`, a flipped
// byte every 61 bytes as well.
std::vector<Damage> DamageTable(size_t size, bool flips) {
    std::vector<Damage> table;
    for (size_t keep : {size_t{0}, size_t{1}, size_t{100}, kPage, size / 2, size - kPage, size - 1})
        table.push_back({"truncated to " + std::to_string(keep),
                         [keep](std::string& bytes) { bytes.resize(keep); }});
    for (size_t page = 0; page * kPage < size; ++page)
        table.push_back({"page " + std::to_string(page) + " zeroed", [page](std::string& bytes) {
                             std::fill_n(bytes.begin() + static_cast<long>(page * kPage),
                                         std::min(kPage, bytes.size() - page * kPage), '\0');
                         }});
    for (size_t at = 0; flips && at < size; at += 61)
        table.push_back({"byte " + std::to_string(at) + " flipped",
                         [at](std::string& bytes) { bytes[at] ^= 0x5a; }});
    return table;
}

class StoreDamage : public ::testing::Test {
  protected:
    StoreDamage() {
        expected = MakeStore(pristine.Path());
        StoreFiles p = StoreFiles::In(pristine.Path());
        files = {Read(p.data), Read(p.checksum), Read(p.backup), Read(p.backupChecksum)};
    }
    // The pristine set, then `damage` on the data file (and the backup when asked).
    void Lay(const std::string& dir, const Damage& damage, bool backupToo) {
        engine::Files::RemoveAll(dir);
        engine::Files::CreateDirectories(dir);
        StoreFiles f = StoreFiles::In(dir);
        std::string data = files[0], backup = files[2];
        damage.apply(data);
        if (backupToo) backup.resize(backup.size() / 2);
        ASSERT_TRUE(engine::Files::WriteAtomic(f.data, data));
        ASSERT_TRUE(engine::Files::WriteAtomic(f.checksum, files[1]));
        ASSERT_TRUE(engine::Files::WriteAtomic(f.backup, backup));
        ASSERT_TRUE(engine::Files::WriteAtomic(f.backupChecksum, files[3]));
    }
    testsupport::TempDir pristine;
    testsupport::TempDir work;
    Content expected;
    std::vector<std::string> files;
};

TEST_F(StoreDamage, EveryDamagedDataFileOpensWithTheBackupsContent) {
    ASSERT_GT(files[0].size(), 4 * kPage);
    auto byteAt = [&](size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(files[0][i]));
    };
    ASSERT_GT(byteAt(36) << 24 | byteAt(37) << 16 | byteAt(38) << 8 | byteAt(39), 0u)
        << "the store has free pages";
    const std::string dir = Combine(work.Path(), "case");
    for (const Damage& damage : DamageTable(files[0].size(), true)) {
        Lay(dir, damage, false);
        EXPECT_EQ(InChild([&] { return OpenAndJudge(dir, expected, false); }), Pass) << damage.what;
    }
}

TEST_F(StoreDamage, WithTheBackupDamagedTooTheStoreStartsEmptyAndLogsIt) {
    const std::string dir = Combine(work.Path(), "case");
    std::vector<Damage> table = DamageTable(files[0].size(), false);
    for (const Damage& damage : table) {
        Lay(dir, damage, true);
        EXPECT_EQ(InChild([&] { return OpenAndJudge(dir, expected, true); }), Pass) << damage.what;
    }
    // Detected damage keeps both files for a person to look at.
    Lay(dir, table.front(), true);
    ASSERT_EQ(InChild([&] { return OpenAndJudge(dir, expected, true); }), Pass);
    EXPECT_TRUE(engine::Files::Exists(Combine(dir, "vnuserdata.bad")));
    EXPECT_TRUE(engine::Files::Exists(Combine(dir, "vnuserdata_backup.bad")));
}

TEST_F(StoreDamage, OnlyAnotherCryptWordIsRefusedAndLeavesTheFilesAlone) {
    const std::string dir = Combine(work.Path(), "case");
    Lay(dir, {"none", [](std::string&) {}}, false);
    KeyValueFile store("vnuserdata");
    EXPECT_EQ(store.Open(StoreFiles::In(dir), "otherwd"), OpenOutcome::Refused);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(Read(Combine(dir, "vnuserdata")) == files[0]);
    EXPECT_TRUE(Read(Combine(dir, "vnuserdata_backup")) == files[2]);
    EXPECT_EQ(store.Open(StoreFiles::In(dir), kWord), OpenOutcome::Opened);
    EXPECT_EQ(ContentOf(store), expected);
}

// A second handle in the same process finds the store busy: that is never damage.
TEST_F(StoreDamage, ASecondOpenOfAnOpenStoreIsInUseAndTheFirstKeepsItsFiles) {
    const std::string dir = Combine(work.Path(), "case");
    Lay(dir, {"none", [](std::string&) {}}, false);
    KeyValueFile first("vnuserdata");
    ASSERT_EQ(first.Open(StoreFiles::In(dir), kWord), OpenOutcome::Opened);
    KeyValueFile second("vnuserdata");
    EXPECT_EQ(second.Open(StoreFiles::In(dir), kWord), OpenOutcome::InUse);
    EXPECT_FALSE(engine::Files::Exists(Combine(dir, "vnuserdata.bad")));
    EXPECT_TRUE(first.Put("after", "1"));
    EXPECT_EQ(ContentOf(first).size(), expected.size() + 1);
}

}  // namespace

namespace {

// The latest commits live in the "-wal" file of a store that was not closed.
// However it is damaged, the store opens with every commit or says which it lost.
TEST(StoreWalDamage, CommitsLostWithADamagedLogAreSaidInTheLog) {
    constexpr int kCommits = 30;
    constexpr size_t kHeader = 32, kFrame = 24 + kPage;
    testsupport::TempDir pristine;
    {
        KeyValueFile store("vnuserdata");
        ASSERT_EQ(store.Open(StoreFiles::In(pristine.Path()), kWord), OpenOutcome::StartedEmpty);
        store.Put("before", "1");
    }
    pid_t child = fork();
    if (child == 0) {
        KeyValueFile store("vnuserdata");
        if (store.Open(StoreFiles::In(pristine.Path()), kWord) != OpenOutcome::Opened) _exit(2);
        for (int i = 0; i < kCommits; ++i) store.Put("level" + std::to_string(i), "done");
        _exit(0);  // killed as it were: nothing closes, the log stays
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string wal = Read(Combine(pristine.Path(), "vnuserdata-wal"));
    ASSERT_GT(wal.size(), kHeader + kCommits * kFrame);

    struct Case {
        std::string what;
        std::function<void(std::string&)> damage;
        bool missing = false;
    };
    std::vector<Case> cases = {{"untouched", [](std::string&) {}}, {"missing", {}, true}};
    for (size_t keep :
         {size_t{0}, kHeader, kHeader + 3 * kFrame + 100, wal.size() / 2, wal.size() - 1})
        cases.push_back(
            {"truncated to " + std::to_string(keep), [keep](std::string& b) { b.resize(keep); }});
    for (size_t frame :
         {size_t{0}, size_t{5}, wal.size() / kFrame / 2, (wal.size() - kHeader) / kFrame - 1})
        cases.push_back({"frame " + std::to_string(frame) + " zeroed", [=](std::string& b) {
                             std::fill_n(b.begin() + static_cast<long>(kHeader + frame * kFrame),
                                         kFrame, '\0');
                         }});
    for (size_t at : {size_t{0}, size_t{9}, size_t{17}, size_t{28}, kHeader + 2, kHeader + 9,
                      kHeader + 30, wal.size() - 20})
        cases.push_back(
            {"byte " + std::to_string(at) + " flipped", [at](std::string& b) { b[at] ^= 0x5a; }});

    const std::vector<std::string> others = {"vnuserdata", "vnuserdata.crc", "vnuserdata.commits",
                                             "vnuserdata_backup", "vnuserdata_backup.crc"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        for (const std::string& name : others)
            ASSERT_TRUE(engine::Files::WriteAtomic(Combine(dir.Path(), name),
                                                   Read(Combine(pristine.Path(), name))));
        if (!c.missing) {
            std::string bytes = wal;
            c.damage(bytes);
            ASSERT_TRUE(engine::Files::WriteAtomic(Combine(dir.Path(), "vnuserdata-wal"), bytes));
        }
        std::string lost;
        engine::Log::SetConsoleEnabled(false);
        int id = engine::Log::Subscribe([&](std::string_view m, std::string_view, engine::LogType) {
            if (m.find("commits") != std::string_view::npos) lost = m;
        });
        KeyValueFile store("vnuserdata");
        OpenOutcome outcome = store.Open(StoreFiles::In(dir.Path()), kWord);
        engine::Log::Unsubscribe(id);
        engine::Log::SetConsoleEnabled(true);
        ASSERT_TRUE(outcome == OpenOutcome::Opened || outcome == OpenOutcome::LostLatest ||
                    outcome == OpenOutcome::RecoveredFromBackup)
            << static_cast<int>(outcome);
        int found = 0;
        for (int i = 0; i < kCommits; ++i) found += store.Contains("level" + std::to_string(i));
        if (found == kCommits) {
            EXPECT_EQ(lost, "") << "nothing lost, nothing said";
            EXPECT_EQ(outcome, OpenOutcome::Opened);
        } else if (outcome != OpenOutcome::RecoveredFromBackup) {
            EXPECT_EQ(outcome, OpenOutcome::LostLatest) << "the owner is told, to tell the player";
            EXPECT_NE(lost.find("lost its last " + std::to_string(kCommits - found) + " commits"),
                      std::string::npos)
                << found << " of " << kCommits << " found; said: " << lost;
        }
        // Said once: the next open goes on from what is there without a word.
        store.Close();
        lost.clear();
        int again =
            engine::Log::Subscribe([&](std::string_view m, std::string_view, engine::LogType) {
                if (m.find("commits") != std::string_view::npos) lost = m;
            });
        KeyValueFile reopened("vnuserdata");
        reopened.Open(StoreFiles::In(dir.Path()), kWord);
        engine::Log::Unsubscribe(again);
        EXPECT_EQ(lost, "");
    }
}

// A store closed cleanly holding "before", then a run that commits "level" 11
// (and refreshes its backup, with `backupAfter`) and is killed: nothing closes.
void KilledAfterItsCommit(const std::string& dir, bool backupAfter) {
    {
        KeyValueFile store("vnuserdata");
        ASSERT_EQ(store.Open(StoreFiles::In(dir), kWord), OpenOutcome::StartedEmpty);
        store.Put("before", "1");
        store.Close();
    }
    pid_t child = fork();
    if (child == 0) {
        KeyValueFile store("vnuserdata");
        if (store.Open(StoreFiles::In(dir), kWord) != OpenOutcome::Opened) _exit(2);
        if (!store.Put("level", "11")) _exit(3);
        if (backupAfter && !store.RefreshBackup()) _exit(4);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A run killed after it committed, whose log was then lost: a backup it took
// after those commits holds them, and the store gives way to it; a backup no
// newer than the store leaves the store as it opened, and the loss is said.
TEST(StoreWalDamage, AStoreThatLostCommitsItsBackupHoldsGivesWayToIt) {
    const struct {
        const char* what;
        bool backupAfter;  // the run refreshed its backup after its commit
        bool countLost;    // the count beside went with the log
        OpenOutcome expected;
    } cases[] = {
        {"a backup after the commit", true, false, OpenOutcome::RecoveredFromBackup},
        {"a backup after, the count lost too", true, true, OpenOutcome::RecoveredFromBackup},
        {"no backup since the open", false, false, OpenOutcome::LostLatest},
        {"no backup since, the count lost too", false, true, OpenOutcome::MayHaveLostLatest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        KilledAfterItsCommit(dir.Path(), c.backupAfter);
        if (::testing::Test::HasFatalFailure()) return;
        engine::Files::Remove(Combine(dir.Path(), "vnuserdata-wal"));
        if (c.countLost) engine::Files::Remove(Combine(dir.Path(), "vnuserdata.commits"));
        KeyValueFile store("vnuserdata");
        EXPECT_EQ(store.Open(StoreFiles::In(dir.Path()), kWord), c.expected);
        EXPECT_EQ(store.Get("before").value_or(""), "1");
        EXPECT_EQ(store.Get("level").value_or(""), c.backupAfter ? "11" : "");
        EXPECT_TRUE(store.Put("after", "1")) << "the store in place takes writes";
        store.Close();
        KeyValueFile reopened("vnuserdata");
        EXPECT_EQ(reopened.Open(StoreFiles::In(dir.Path()), kWord), OpenOutcome::Opened)
            << "said once";
        EXPECT_EQ(reopened.Get("level").value_or(""), c.backupAfter ? "11" : "");
        EXPECT_EQ(reopened.Get("after").value_or(""), "1");
    }
}

// A count beside written without its check (as earlier builds wrote it)
// cannot prove a loss: running ahead of a store a run left open, it says at
// most that the last commits may be lost; agreeing with it, nothing.
TEST(StoreWalDamage, ACountWithoutItsCheckTellsAtMostThatCommitsMayBeLost) {
    const struct {
        const char* what;
        int ahead;     // how far the count runs ahead of the store
        bool logLost;  // the run's log went too
        OpenOutcome expected;
    } cases[] = {
        {"ahead, the log whole", 3, false, OpenOutcome::MayHaveLostLatest},
        {"ahead, the log lost", 3, true, OpenOutcome::MayHaveLostLatest},
        {"agreeing, the log whole", 0, false, OpenOutcome::Opened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        KilledAfterItsCommit(dir.Path(), false);
        if (::testing::Test::HasFatalFailure()) return;
        if (c.logLost) engine::Files::Remove(Combine(dir.Path(), "vnuserdata-wal"));
        const std::string beside = Combine(dir.Path(), "vnuserdata.commits");
        std::istringstream in(Read(beside));
        std::string magic, generation;
        long long count = 0;
        ASSERT_TRUE(in >> magic >> generation >> count);
        ASSERT_TRUE(engine::Files::WriteAtomic(
            beside, magic + " " + generation + " " + std::to_string(count + c.ahead) + "\n"));
        KeyValueFile store("vnuserdata");
        EXPECT_EQ(store.Open(StoreFiles::In(dir.Path()), kWord), c.expected);
        EXPECT_EQ(store.Get("before").value_or(""), "1");
        EXPECT_EQ(store.Get("level").value_or(""), c.logLost ? "" : "11");
        store.Close();
        KeyValueFile reopened("vnuserdata");
        EXPECT_EQ(reopened.Open(StoreFiles::In(dir.Path()), kWord), OpenOutcome::Opened)
            << "said once";
    }
}

}  // namespace

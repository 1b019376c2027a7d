// Processes killed with SIGKILL at random moments: while writing batches of
// keys, inside the mirror's transaction, and at every step of the restore
// swap. Nothing whose call had returned may be lost, and no kill may leave an
// empty save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "framework/store/RestoreSwap.h"
#include "framework/store/SqliteHelper.h"
#include "framework/store/UserFileData.h"
#include "native/KeyValueFile.h"
#include "support/TestRuntime.h"

namespace {

using engine::Files::Combine;
using GameFrameWork::RestoreSwap;
using GameFrameWork::UserFileData;
using native::KeyValueFile;
using native::OpenOutcome;

// Shared by every store here: the staged set LayRestore writes with one store is later opened as
// the live one, under the same word.
constexpr const char* kWord = "crashwd";

// Taking the array by reference makes a list of any length but four fail to compile. The names
// must follow the order of StoreFiles' members.
native::StoreFiles FilesIn(const std::string& dir, const char* const (&names)[4]) {
    return {Combine(dir, names[0]), Combine(dir, names[1]), Combine(dir, names[2]),
            Combine(dir, names[3])};
}
native::StoreFiles LiveIn(const std::string& dir) {
    return FilesIn(dir, UserFileData::LiveFiles);
}

// Starts `body(fd)` in a child that reports through the pipe `fd`; kills it
// after `acks` reports have arrived and answers every report read.
std::vector<std::int32_t> KillAfter(int acks, const std::function<void(int)>& body) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    // The parent must drop its copy of the write end, or the reads below would never see end of
    // file once the child is dead and the last loop would hang.
    close(fds[1]);
    std::vector<std::int32_t> seen;
    std::int32_t value;
    // Blocks until the next report. If the child exits early, read returns 0 and the loop ends
    // with fewer than `acks` values.
    while (static_cast<int>(seen.size()) < acks &&
           read(fds[0], &value, sizeof value) == sizeof value)
        seen.push_back(value);
    // The child keeps working until the signal lands, so more reports may already sit in the pipe.
    // They count as acknowledged too, which is why the pipe is drained after the wait.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that left through _exit, because a store call failed, was not ended by a signal and
    // fails here with its status.
    EXPECT_TRUE(WIFSIGNALED(status)) << "child ended early, status " << status;
    while (read(fds[0], &value, sizeof value) == sizeof value) seen.push_back(value);
    close(fds[0]);
    return seen;
}

// Call it only after the store's call has returned: a value in the pipe is the proof that the
// write was acknowledged. Writes this small to a pipe are atomic, so a kill cannot leave half a
// number.
void Report(int fd, std::int32_t value) {
    if (write(fd, &value, sizeof value) != sizeof value) _exit(4);
}

TEST(StoreCrash, EveryReturnedWriteOfABatchSurvivesASigkill) {
    testsupport::TempDir dir;
    std::mt19937 random(std::random_device{}());
    std::int32_t next = 0;  // first key of the next round
    std::vector<std::int32_t> acknowledged;
    for (int round = 0; round < 12; ++round) {
        // Batches of 12 keys, as a level's end writes them; killed somewhere inside one.
        int acks = std::uniform_int_distribution<int>(1, 60)(random);
        std::vector<std::int32_t> seen = KillAfter(acks, [&](int fd) {
            KeyValueFile store("vnuserdata");
            if (store.Open(LiveIn(dir.Path()), kWord) == OpenOutcome::Refused) _exit(2);
            // The child works on its own copy of `next` as it stood at the fork; the parent learns
            // how far it came only from the reports.
            for (std::int32_t i = next;; ++i) {
                // Every twelfth value has 900 bytes and the others 20, so the kill falls among
                // writes of different sizes.
                if (!store.Put("key" + std::to_string(i), std::string(i % 12 == 0 ? 900 : 20, 'v')))
                    _exit(3);
                Report(fd, i);
            }
        });
        ASSERT_FALSE(seen.empty());
        acknowledged.insert(acknowledged.end(), seen.begin(), seen.end());
        // If 41 was the last report, 42 may or may not have been stored. The next round starts at
        // 43, so 42 is never asserted either way.
        next = acknowledged.back() + 2;  // leave room for the write that was cut off

        KeyValueFile reopened("vnuserdata");
        ASSERT_EQ(reopened.Open(LiveIn(dir.Path()), kWord), OpenOutcome::Opened) << round;
        // The list grows over the rounds, so a key from the first round is checked again after
        // each later kill.
        for (std::int32_t key : acknowledged)
            ASSERT_TRUE(reopened.Get("key" + std::to_string(key)).has_value())
                << "round " << round << ", key " << key;
    }
}

TEST(StoreCrash, AKillWhileTheStoreOpensAndRefreshesItsBackupLosesNothing) {
    testsupport::TempDir dir;
    std::mt19937 random(std::random_device{}());
    std::int32_t next = 0;
    std::vector<std::int32_t> acknowledged;
    for (int round = 0; round < 8; ++round) {
        // Every open checks the store and writes a fresh backup: most kills land there.
        int acks = std::uniform_int_distribution<int>(1, 6)(random);
        std::vector<std::int32_t> seen = KillAfter(acks, [&](int fd) {
            for (std::int32_t i = next;; ++i) {
                // Constructed inside the loop, so each key costs a full open and the store is
                // destroyed before the next one. StartedEmpty is accepted as well, because the
                // first open finds no files.
                KeyValueFile store("vnuserdata");
                OpenOutcome outcome = store.Open(LiveIn(dir.Path()), kWord);
                if (outcome != OpenOutcome::Opened && outcome != OpenOutcome::StartedEmpty)
                    _exit(2);
                if (!store.Put("key" + std::to_string(i), "v")) _exit(3);
                Report(fd, i);
            }
        });
        ASSERT_FALSE(seen.empty());
        acknowledged.insert(acknowledged.end(), seen.begin(), seen.end());
        next = acknowledged.back() + 2;

        KeyValueFile reopened("vnuserdata");
        ASSERT_EQ(reopened.Open(LiveIn(dir.Path()), kWord), OpenOutcome::Opened) << round;
        // A ".bad" file would mean that a kill was taken for damage, and a ".tmp" that a half-made
        // backup outlived the next open.
        EXPECT_FALSE(engine::Files::Exists(Combine(dir.Path(), "vnuserdata.bad")));
        EXPECT_FALSE(engine::Files::Exists(Combine(dir.Path(), "vnuserdata_backup.tmp")));
        for (std::int32_t key : acknowledged)
            ASSERT_TRUE(reopened.Get("key" + std::to_string(key)).has_value())
                << "round " << round << ", key " << key;
    }
}

// Answers -1 when the file or the query fails, so that a failure differs from zero rows. GLOB is
// used because '_' is an ordinary character in it, where LIKE would match any character. The
// prefix goes into the SQL as it is, so it must hold no quote and no GLOB wildcard.
int RowsWithPrefix(const std::string& database, const std::string& prefix) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        std::string sql = "SELECT count(*) FROM VNBaseTable WHERE key GLOB '" + prefix + "*'";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

TEST(StoreCrash, AKillInsideTheMirrorsTransactionLosesNoCommittedBatch) {
    using GameFrameWork::Sqlite::SetData;
    using GameFrameWork::Sqlite::SetType;
    testsupport::TempDir dir;
    const std::string database = Combine(dir.Path(), "VNSQLite.db");
    std::mt19937 random(std::random_device{}());
    std::int32_t next = 0;
    std::vector<std::int32_t> committed;
    // So many records make a pass long enough for kills to land inside its transaction.
    constexpr int kBatch = 3000;
    for (int round = 0; round < 6; ++round) {
        int acks = std::uniform_int_distribution<int>(1, 4)(random);
        std::vector<std::int32_t> seen = KillAfter(acks, [&](int fd) {
            // Opened in the child, after the fork, because an SQLite connection must not be
            // carried across one.
            GameFrameWork::Sqlite::SqliteMirror mirror(database, Combine(dir.Path(), "x.dat"));
            for (std::int32_t batch = next;; ++batch) {
                for (int i = 0; i < kBatch; ++i) {
                    SetData d;
                    d.Type = SetType::TEXT;
                    d.Key = "b" + std::to_string(batch) + "_" + std::to_string(i);
                    d.DataText = std::string(40, 't');
                    mirror.Enqueue(std::move(d));
                }
                if (mirror.RunPass() != GameFrameWork::Sqlite::PassResult::Applied) _exit(3);
                Report(fd, batch);
            }
        });
        committed.insert(committed.end(), seen.begin(), seen.end());
        // The batch that was cut off may be there whole or not at all, so its number is skipped:
        // after 5 the next round begins with 7.
        next = committed.back() + 2;

        // The file opens sound (nothing set aside) and holds every committed batch whole.
        { GameFrameWork::Sqlite::SqliteMirror reopened(database, Combine(dir.Path(), "x.dat")); }
        ASSERT_FALSE(engine::Files::Exists(database + ".bad")) << round;
        // The prefix ends in '_' so that batch 1 does not also count the rows of batch 10. A count
        // below 3000 would mean a batch applied in part.
        for (std::int32_t batch : committed)
            ASSERT_EQ(RowsWithPrefix(database, "b" + std::to_string(batch) + "_"), kBatch)
                << "round " << round << ", batch " << batch;
    }
}

// Live store with coins 1; a checked staged set with coins 2, as a restore leaves it.
void LayRestore(const std::string& root, const std::string& staging) {
    // The restored set is built in a folder of its own and only copies reach staging. The inner
    // block destroys that store before the live one is opened.
    testsupport::TempDir other;
    {
        KeyValueFile cloud("vnuserdata");
        cloud.Open(LiveIn(other.Path()), kWord);
        cloud.Put("coins", "2");
        cloud.Open(LiveIn(other.Path()), kWord);  // its backup holds coins 2 as well
        native::StoreFiles staged = FilesIn(staging, UserFileData::StagedFiles);
        ASSERT_TRUE(cloud.Snapshot(staged.data, staged.checksum));
        for (auto [from, to] :
             {std::pair{LiveIn(other.Path()).backup, staged.backup},
              std::pair{LiveIn(other.Path()).backupChecksum, staged.backupChecksum}})
            ASSERT_TRUE(engine::Files::WriteAtomic(to, engine::Files::ReadText(from).value()));
    }
    KeyValueFile live("vnuserdata");
    live.Open(LiveIn(root), kWord);
    live.Put("coins", "1");
}

TEST(StoreCrash, TheRestoreSwapCutAtAnyStepIsFinishedOrUndoneAtTheNextStart) {
    // The bound is inclusive: cut 0 dies before the first step, and cut StepCount dies after the
    // last one, with nothing left to run.
    for (int cut = 0; cut <= RestoreSwap::StepCount; ++cut) {
        SCOPED_TRACE("cut before step " + std::to_string(cut));
        testsupport::TempDir root;
        const std::string staging = Combine(root.Path(), UserFileData::StagingFolderName);
        engine::Files::CreateDirectories(staging);
        LayRestore(root.Path(), staging);
        pid_t child = fork();
        if (child == 0) {
            RestoreSwap swap(root.Path(), staging);
            for (int step = 0; step < cut; ++step)
                if (!swap.RunStep(step)) _exit(3);
            // SIGKILL runs no destructors, so the child cannot delete the temporary folder that
            // the parent goes on to check. A step that fails exits with 3 instead and is caught by
            // the WIFSIGNALED check.
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The next start: the swap is finished once its marker was written, else never begun.
        RestoreSwap(root.Path(), staging).ResumeIfCut();
        KeyValueFile store("vnuserdata");
        OpenOutcome outcome = store.Open(LiveIn(root.Path()), kWord);
        EXPECT_TRUE(outcome == OpenOutcome::Opened) << static_cast<int>(outcome);
        // Only a kill before step 0 keeps the live coins, 1. From cut 1 on the first step has run,
        // and the resumed swap must end with the staged 2.
        EXPECT_EQ(store.Get("coins"), cut == 0 ? "1" : "2");
        // Holds for every cut: once the swap is finished or was never begun, a later start must
        // find no marker to act on.
        EXPECT_FALSE(engine::Files::Exists(Combine(staging, RestoreSwap::MarkerName)));
    }
}

}  // namespace

// The player's deletion with a copy of the save that it cannot change: a
// copy it cannot clear goes; one it can neither clear nor remove is named
// as left, and no later start takes the deleted save from it, whatever
// becomes of the store's own files.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "framework/store/RestoreSwap.h"
#include "game/GameStoreFixture.h"
#include "native/KeyValueFile.h"
#include "support/RefusedPaths.h"

namespace {

using engine::Files::Combine;
using Outcome = GameFrameWork::UserFileData::ClearOutcome;

// The level in a backup file, opened as a store of its own: 0 without one, -1
// when it does not open.
int LevelInBackup(const std::string& backup) {
    testsupport::TempDir copy;
    if (!engine::Files::WriteAtomic(Combine(copy.Path(), "vnuserdata"),
                                    engine::Files::ReadText(backup).value_or("")))
        return -1;
    native::KeyValueFile store("vnuserdata");
    if (store.Open(native::StoreFiles::In(copy.Path()), "abcdefg") != native::OpenOutcome::Opened)
        return -1;
    // An int as the helper keeps it: one kind byte, then its four bytes.
    const std::string level = store.Get("MaxLevelSerial").value_or("");
    std::int32_t value = 0;
    if (level.size() == 1 + sizeof value) std::memcpy(&value, level.data() + 1, sizeof value);
    return value;
}

// What keeps the deletion from a copy.
enum class Fault {
    MirrorHeld,     // another program holds the mirror's file: its clear waits in vain
    MirrorFile,     // the mirror's file cannot be changed (immutable, a read-only mount)
    BackupRenewal,  // no new backup can be written beside the store
    BackupFile,     // the backup's file cannot be changed
    MailFolder,     // the emergency mail's folder (a copy of the save) cannot be changed
};
struct Case {
    const char* what;
    Fault fault;
    bool stays;  // the copy can be neither cleared nor removed
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const names[] = {"MirrorHeld", "MirrorFile", "BackupRenewal", "BackupFile",
                                        "MailFolder"};
    return names[static_cast<int>(info.param.fault)];
}

// A player's save with its copies, on the real store, to be deleted.
class DeletionFiles : public gametest::GameStoreTest {
  protected:
    // The store's folder, also while the game is stopped.
    std::string Root() { return Combine(data.Path(), "mmkv"); }
    std::string Database() { return Combine(Combine(data.Path(), "VNSQLite"), "VNSQLite.db"); }
    std::string Backup() { return Combine(Root(), "vnuserdata_backup"); }
    std::string MailFolder() {
        return Combine(Root(), GameFrameWork::UserFileData::MailFolderName);
    }
    // A player on level 37 with a guide of their own, in the store, its
    // backup and the mirror (in its file since a restart), and an emergency
    // mail's copy of the save.
    void PlayerOnLevel37() {
        Store()->SetIntForKey("MaxLevelSerial", 37);
        Store()->SetStringForKey("GuideKeepData", "deleted-player-guide");
        for (const char* name : {"vnuserdata", "vnuserdata.crc"})
            ASSERT_TRUE(GameFrameWork::UserFileData::FileCopy(Root(), MailFolder(), name, name));
        Restart();
        ASSERT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 37);
        ASSERT_EQ(MirrorRows()["MaxLevelSerial"], "37");
        ASSERT_EQ(LevelInBackup(Backup()), 37);
    }

    // The mirror's rows, read without making a file where none is.
    std::map<std::string, std::string> MirrorRows() {
        if (!engine::Files::Exists(Database())) return {};
        return gametest::ReadMirrorRowsAt(Database());
    }
};

class DeletionCopies : public DeletionFiles, public ::testing::WithParamInterface<Case> {
  protected:
    DeletionCopies() { testsupport::RefusedPaths::InstallForSqlite(); }

    // The copy the fault keeps as it is.
    std::string Copy(Fault fault) {
        switch (fault) {
            case Fault::MirrorHeld:
            case Fault::MirrorFile:
                return Database();
            case Fault::BackupRenewal:
            case Fault::BackupFile:
                return Backup();
            case Fault::MailFolder:
                return MailFolder();
        }
        return {};
    }
    // The path the system refuses to change; empty for none.
    std::string Refused(Fault fault) {
        if (fault == Fault::MirrorHeld) return {};
        // The backup is written anew beside itself, then renamed over.
        return fault == Fault::BackupRenewal ? Backup() + ".tmp" : Copy(fault);
    }

    // Later starts, each from the files as the deletion left them: one after
    // the store's data file was damaged (its backup answers), one after its
    // data file and backup went (the count beside says a save was there: the
    // mirror answers). The deleted player must not come back from any copy.
    void LaterStartsDoNotBringThePlayerBack() {
        Stop();
        testsupport::TempDir left;
        CopyFolder(data.Path(), left.Path());
        for (bool backupToo : {false, true}) {
            SCOPED_TRACE(backupToo ? "data file and backup gone" : "data file damaged");
            CopyFolder(left.Path(), data.Path());
            engine::Files::Remove(Combine(Root(), "vnuserdata-wal"));
            if (backupToo) {
                for (const char* name :
                     {"vnuserdata", "vnuserdata.crc", "vnuserdata_backup", "vnuserdata_backup.crc"})
                    engine::Files::Remove(Combine(Root(), name));  // a refused one stays
            } else {
                ASSERT_TRUE(engine::Files::WriteAtomic(Combine(Root(), "vnuserdata"), "damaged"));
            }
            Start();
            EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 0) << "the deleted player is back";
            EXPECT_EQ(Store()->GetStringForKey("GuideKeepData", "none"), "none");
            Stop();
        }
    }

    // `to` made to hold what `from` holds, past any refusal (the same files, at another time).
    static void CopyFolder(const std::string& from, const std::string& to) {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(to)) fs::remove_all(entry.path());
        fs::copy(from, to, fs::copy_options::recursive);
    }
};

TEST_P(DeletionCopies, ACopyNotClearedGoesOrIsNamedAndNoLaterStartTakesTheSaveFromIt) {
    const Case& c = GetParam();
    PlayerOnLevel37();
    if (::testing::Test::HasFatalFailure()) return;
    std::optional<testsupport::RefusedPaths> refused;
    if (const std::string path = Refused(c.fault); !path.empty())
        refused.emplace([path](std::string_view p) { return p == path; });
    sqlite3* other = nullptr;
    if (c.fault == Fault::MirrorHeld) {
        ASSERT_EQ(sqlite3_open(Database().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }

    const Outcome outcome = Store()->ClearAll();
    sqlite3_close(other);  // its transaction goes with it
    const std::string copy = Copy(c.fault);
    EXPECT_EQ(outcome, c.stays ? Outcome::Incomplete : Outcome::Cleared);
    EXPECT_EQ(Store()->LeftAfterClear(), c.stays ? std::vector{copy} : std::vector<std::string>{});
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 0);
    // A copy that stays still holds the deleted save; the others hold nothing of it.
    const bool mirror = copy == Database(), backup = copy == Backup();
    EXPECT_EQ(MirrorRows().count("MaxLevelSerial"), c.stays && mirror ? 1u : 0u);
    EXPECT_EQ(LevelInBackup(Backup()) == 37, c.stays && backup);
    EXPECT_EQ(engine::Files::Exists(MailFolder()), c.fault == Fault::MailFolder);
    if (c.fault == Fault::BackupFile) {
        // Nor does a copy of the live files take it along (a cloud upload's).
        testsupport::TempDir staged;
        ASSERT_TRUE(
            VNGameFrameworkHelper::MMKV::MMKVWrapper::CopyPlayerFile(staged.Path(), "abcdefg"));
        EXPECT_EQ(LevelInBackup(Combine(staged.Path(), "vnuserdata_backup")), 0);
    }

    LaterStartsDoNotBringThePlayerBack();
    // Once the copy can be changed again, a start brings it to the store's save.
    refused.reset();
    Start();
    Store();
    EXPECT_EQ(MirrorRows().count("MaxLevelSerial"), 0u);
    EXPECT_NE(LevelInBackup(Backup()), 37);
    EXPECT_FALSE(
        engine::Files::Exists(Combine(data.Path(), GameFrameWork::UserFileData::MirrorMarkName)))
        << "the mirror is never taken again";
}

INSTANTIATE_TEST_SUITE_P(
    Copies, DeletionCopies,
    ::testing::Values(
        Case{"the mirror's file is held by another program", Fault::MirrorHeld, false},
        Case{"the mirror's file cannot be changed", Fault::MirrorFile, true},
        Case{"no new backup can be written", Fault::BackupRenewal, false},
        Case{"the backup's file cannot be changed", Fault::BackupFile, true},
        Case{"the emergency mail's folder cannot be changed", Fault::MailFolder, true}),
    CaseName);

// A kill while the deletion writes one of its marks, or a cloud restore its
// marker, before the rename leaves the mark's temporary file (the mark's
// name, ".tmp" and a number), and no mark: the deletion had not begun. The
// next start removes those files, and nothing else of the folders; the save
// stays whole.
TEST_F(DeletionFiles, TheTemporaryFilesOfAMarkACutWriteLeftGoAtTheNextStart) {
    PlayerOnLevel37();
    if (::testing::Test::HasFatalFailure()) return;
    Stop();
    using GameFrameWork::UserFileData;
    const std::string marks[] = {
        Combine(Root(), "vnuserdata_backup.cleared"),
        Combine(data.Path(), UserFileData::MirrorMarkName),
        Combine(Combine(Root(), UserFileData::StagingFolderName),
                GameFrameWork::RestoreSwap::MarkerName),
    };
    std::vector<std::string> cut, kept;
    for (const std::string& mark : marks) {
        // One cut once its content was flushed, one before a byte was written.
        ASSERT_TRUE(engine::Files::WriteAtomic(mark + ".tmp483920", "vnkv-cleared 9 g\n"));
        ASSERT_TRUE(engine::Files::WriteAtomic(mark + ".tmp7", ""));
        cut.insert(cut.end(), {mark + ".tmp483920", mark + ".tmp7"});
        // Merely named alike: not a write of the mark's.
        for (const char* alike : {".tmp", ".tmp48392x", ".bak"}) {
            ASSERT_TRUE(engine::Files::WriteAtomic(mark + alike, "kept"));
            kept.push_back(mark + alike);
        }
    }

    Start();
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 37) << "the save did not stay whole";
    for (const std::string& path : cut)
        EXPECT_FALSE(engine::Files::Exists(path)) << path << ": left in the player's folder";
    for (const std::string& path : kept) EXPECT_TRUE(engine::Files::Exists(path)) << path;
    for (const std::string& mark : marks) EXPECT_FALSE(engine::Files::Exists(mark)) << mark;
    EXPECT_EQ(LevelInBackup(Backup()), 37);
    EXPECT_EQ(MirrorRows()["MaxLevelSerial"], "37");
}

}  // namespace

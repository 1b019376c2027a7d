// A cloud restore killed with SIGKILL after each of its steps, with the next
// start as it comes and with the restored data file damaged so that it must
// open from its backup: every copy of the save (the store, its backup, the
// SQLite mirror) then holds one save, the restored one or the replaced one,
// and a later loss of both store files brings back that same save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/Files.h"
#include "framework/store/RestoreSwap.h"
#include "game/GameStoreFixture.h"
#include "native/KeyValueFile.h"

namespace {

using engine::Files::Combine;
using GameFrameWork::RestoreSwap;
using GameFrameWork::UserFileData;
using VNGameFrameworkHelper::MMKV::MMKVWrapper;

void CopyFolder(const std::string& from, const std::string& to) {
    engine::Files::RemoveAll(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

std::set<std::string> KeysOf(const std::vector<std::string>& keys) {
    return {keys.begin(), keys.end()};
}

class RestoreCut : public gametest::GameStoreTest {
  protected:
    std::string Root() { return Store()->RootFolder(); }

    // The save the archive holds ("restored": coins 300, "RestoredOnly") and
    // the live one ("replaced": coins 5, "ReplacedOnly", more commits than
    // the archive's), with the archive downloaded; then the game quits.
    void LayTheRestore() {
        Store()->SetIntForKey("coins", 300);
        Store()->SetStringForKey("RestoredOnly", "r");
        Store()->KeepBackupFresh();  // the archive's backup holds the same save
        Store()->UploadZipData();
        const std::string staging = Store()->StagingFolder();
        ASSERT_TRUE(engine::Files::WriteAtomic(
            Combine(staging, UserFileData::ArchiveTempName),
            engine::Files::ReadText(Combine(staging, UserFileData::ArchiveName)).value()));
        Store()->RemoveValueForKey("RestoredOnly", "string");
        for (int i = 0; i < 30; ++i) Store()->SetIntForKey("coins", 5 + i % 2);
        Store()->SetIntForKey("coins", 5);
        Store()->SetStringForKey("ReplacedOnly", "x");
        Stop();
        Start();
    }

    // Which save the store holds, after checking that its backup and the
    // mirror hold exactly the same keys: "restored", "replaced" or what is odd.
    std::string OneSaveInEveryCopy() {
        Store();  // the start opens the store
        const std::set<std::string> keys = KeysOf(MMKVWrapper::GetAllKeys());
        std::set<std::string> mirrored;
        for (const auto& [key, value] : MirrorRows()) mirrored.insert(key);
        if (mirrored != keys) {
            std::string odd;
            for (const auto& k : keys)
                if (!mirrored.count(k)) odd += " -" + k;
            for (const auto& k : mirrored)
                if (!keys.count(k)) odd += " +" + k;
            return "the mirror holds other keys than the store:" + odd;
        }
        testsupport::TempDir copy;
        engine::Files::WriteAtomic(
            Combine(copy.Path(), "vnuserdata"),
            engine::Files::ReadText(Combine(Root(), "vnuserdata_backup")).value_or(""));
        native::KeyValueFile backup("vnuserdata");
        backup.Open(native::StoreFiles::In(copy.Path()), cryptWord);
        if (KeysOf(backup.Keys()) != keys) return "the backup holds other keys than the store";
        const int coins = Store()->GetIntForKey("coins", -1);
        const bool restored = keys.count("RestoredOnly") == 1 && keys.count("ReplacedOnly") == 0;
        const bool replaced = keys.count("ReplacedOnly") == 1 && keys.count("RestoredOnly") == 0;
        if (restored && coins == 300) return "restored";
        if (replaced && coins == 5) return "replaced";
        return "a mix: coins " + std::to_string(coins);
    }
};

TEST_F(RestoreCut, EveryKillPointOfARestoreLeavesEveryCopyWithOneSave) {
    LayTheRestore();
    Stop();
    testsupport::TempDir laid, killed;
    CopyFolder(data.Path(), Combine(laid.Path(), "d"));
    bool ranThrough = false;
    bool restoredSeen = false;
    const std::string begunFlag = Combine(killed.Path(), "swap_begun");
    for (int cut = 0; !ranThrough && cut < 40; ++cut) {
        SCOPED_TRACE("killed after step " + std::to_string(cut));
        CopyFolder(Combine(laid.Path(), "d"), data.Path());
        engine::Files::Remove(begunFlag);
        pid_t child = fork();
        if (child == 0) {
            Start();
            const std::string marker = Combine(Store()->StagingFolder(), RestoreSwap::MarkerName);
            // The swap has begun once its marker was written: from then on
            // the restore is finished, never undone.
            RestoreSwap::SetStepHook([cut, marker, begunFlag, begun = false](int step) mutable {
                begun = begun || engine::Files::Exists(marker);
                if (step != cut) return;
                if (begun) engine::Files::WriteAtomic(begunFlag, "1");
                raise(SIGKILL);
            });
            _exit(Store()->SetReplaceCloudData() ? 0 : 3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ranThrough = WIFEXITED(status);
        ASSERT_TRUE(ranThrough ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGKILL);
        const std::string expected =
            ranThrough || engine::Files::Exists(begunFlag) ? "restored" : "replaced";
        restoredSeen = restoredSeen || expected == "restored";
        CopyFolder(data.Path(), Combine(killed.Path(), "d"));
        for (bool damaged : {false, true}) {
            SCOPED_TRACE(damaged ? "the data file damaged" : "as the kill left it");
            CopyFolder(Combine(killed.Path(), "d"), data.Path());
            if (damaged) {
                // The data file the next start opens: still staged while the swap runs.
                const std::string staged =
                    Combine(Combine(Combine(data.Path(), "mmkv"), UserFileData::StagingFolderName),
                            UserFileData::StagedFiles[0]);
                const bool swapping = engine::Files::Exists(
                    Combine(engine::Files::DirectoryName(staged), RestoreSwap::MarkerName));
                const std::string file = swapping && engine::Files::Exists(staged)
                                             ? staged
                                             : Combine(Combine(data.Path(), "mmkv"), "vnuserdata");
                ASSERT_TRUE(engine::Files::WriteAtomic(file, "damaged"));
            }
            Start();
            const std::string save = OneSaveInEveryCopy();
            EXPECT_EQ(save, expected);
            // Both store files lost later: the mirror brings back the same save.
            const std::string root = Root();
            Stop();
            for (const char* name : {"vnuserdata", "vnuserdata_backup"})
                ASSERT_TRUE(engine::Files::WriteAtomic(Combine(root, name), "damaged"));
            Start();
            EXPECT_EQ(OneSaveInEveryCopy(), save) << "after a refill from the mirror";
            Stop();
        }
    }
    EXPECT_TRUE(ranThrough) << "a restore that is not killed ends";
    EXPECT_TRUE(restoredSeen);
    Start();
}

}  // namespace

// The cloud-save half of the player store: the upload of the four live files
// as one protected archive and the restore of a downloaded one.
//
// A save is moved only whole: the upload hands over an archive of all four
// files or reports a failure; the restore replaces the live files only after
// the downloaded set has been unpacked and checked, and otherwise leaves the
// live files, the store and its flags as they were.

#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/GameDef.h"
#include "framework/ZipWrapper.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/RestoreSwap.h"
#include "framework/store/SqliteHelper.h"
#include "framework/store/StoreSettings.h"
#include "framework/store/UserDataNeighbours.h"
#include "framework/store/UserFileData.h"

namespace GameFrameWork {

using VNGameFrameworkHelper::MMKV::MMKVWrapper;

namespace {

constexpr const char* kProductWord = "flaskwise";

std::string Bool(bool b) {
    return b ? "True" : "False";
}

class UploadZipCallback : public ZipWrapper::ZipCallback {
  public:
    int written = 0;
    bool OnPreZip(const ZipWrapper::Entry& e) override {
        engine::Log::Info("Login++++ OnPreZip Name： " + e.Name);
        engine::Log::Info("Login++++ OnPreZip IsFile：" + Bool(e.IsFile));
        return true;
    }
    void OnPostZip(const ZipWrapper::Entry& e) override {
        ++written;
        engine::Log::Info("Login++++ OnPostZip Name： " + e.Name);
    }
};

// Lets out only the four staged names at the archive's top level; anything
// else marks the archive as not ours.
class RestoreUnzipCallback : public ZipWrapper::UnzipCallback {
  public:
    std::vector<std::string> unexpected;
    bool OnPreUnzip(const ZipWrapper::Entry& e) override {
        engine::Log::Info("Login++++ OnPreUnzip Name： " + e.Name);
        engine::Log::Info("Login++++ OnPreUnzip IsFile：" + Bool(e.IsFile));
        for (const char* name : UserFileData::StagedFiles)
            if (e.IsFile && e.Name == name) return true;
        unexpected.push_back(e.Name);
        return false;
    }
    void OnPostUnzip(const ZipWrapper::Entry& e) override {
        engine::Log::Info("Login++++ OnPostUnzip Name： " + e.Name);
    }
};

void DeleteWorkingFiles(const std::string& staging) {
    for (const char* name : UserFileData::LiveFiles) UserFileData::FileDelete(staging, name);
    for (const char* name : UserFileData::StagedFiles) {
        UserFileData::FileDelete(staging, name);
        engine::Files::Remove(engine::Files::Combine(staging, std::string(name) + ".part"));
    }
}

void CheckWorkingFiles(const std::string& staging) {
    for (const char* name : UserFileData::LiveFiles) UserFileData::FileCheck(staging, name);
    for (const char* name : UserFileData::StagedFiles) UserFileData::FileCheck(staging, name);
}

// Both pairs of a staged set match their checksums and open with the crypt word.
bool StagedSetIsSound(const std::string& staging, const std::string& word) {
    using engine::Files::Combine;
    const auto& s = UserFileData::StagedFiles;
    return MMKVWrapper::CheckPlayerFile(Combine(staging, s[0]), Combine(staging, s[1]), word) &&
           MMKVWrapper::CheckPlayerFile(Combine(staging, s[2]), Combine(staging, s[3]), word);
}

// Holds the store's two flags off while the files change, and puts back what
// they were on any exit that does not commit.
class FlagsOff {
  public:
    FlagsOff() : canSet_(GameDef::IsCanSetData), canOverwrite_(GameDef::IsCanOverwirteData) {
        GameDef::IsCanSetData = false;
        GameDef::IsCanOverwirteData = false;
    }
    ~FlagsOff() {
        if (committed_) return;
        GameDef::IsCanSetData = canSet_;
        GameDef::IsCanOverwirteData = canOverwrite_;
    }
    FlagsOff(const FlagsOff&) = delete;
    FlagsOff& operator=(const FlagsOff&) = delete;
    void CommitOn() {
        committed_ = true;
        GameDef::IsCanSetData = true;
        GameDef::IsCanOverwirteData = true;
    }

  private:
    bool canSet_;
    bool canOverwrite_;
    bool committed_ = false;
};

}  // namespace

void UserFileData::UploadZipData() {
    using engine::Files::Combine;
    // After a deletion the store is empty and the game is about to quit: an
    // upload now would replace the cloud copy with nothing.
    if (GameDef::IsHandleDelteData) {
        engine::Log::Warning("mmkv upload refused: the player's data was deleted");
        return;
    }
    UserDataNeighbours& game = Neighbours();
    const std::string staging = StagingFolder();
    const std::string archive = Combine(staging, ArchiveName);
    auto fail = [&](const std::string& reason) {
        engine::Log::Error("mmkv upload refused: " + reason);
        engine::Files::Remove(archive);
        game.UploadFailed(reason);
    };

    ReSaveUserData();
    engine::Files::Remove(archive);
    ReSaveUserData();
    engine::Log::Info("mmkv 压缩前check");
    engine::Files::CreateDirectories(staging);
    DeleteWorkingFiles(staging);

    engine::Log::Info("mmkv 压缩文件——磁盘直接复制文件");
    // The live store is copied as a snapshot (its latest commits may still sit
    // beside its file), then staged under the archive's names.
    bool copied = MMKVWrapper::CopyPlayerFile(staging, StoreSettings::CryptWord());
    std::vector<std::string> staged;
    for (size_t i = 0; i < 4; ++i) {
        copied = FileMove(staging, staging, LiveFiles[i], StagedFiles[i]) && copied;
        staged.push_back(Combine(staging, StagedFiles[i]));
    }
    if (!copied) return fail("a live save file is missing");
    if (!StagedSetIsSound(staging, StoreSettings::CryptWord()))
        return fail("the staged save does not check out");

    UploadZipCallback callback;
    bool zipped = ZipWrapper::Zip(staged, archive, StoreSettings::ArchivePassword(), &callback);
    engine::Log::Info("Login+++++ zip player fild from local");
    engine::Log::Info("mmkv 压缩后check文件");
    engine::Log::Info("Login++++ OnZipFinished _result： " + Bool(zipped));
    if (!zipped || callback.written != 4) return fail("the archive is incomplete");

    UserDataNeighbours::CloudSummary summary = game.MakeCloudSummary();
    engine::Log::Info("Login+++++ 上传数据 " + summary.maxLevel + "  " + kProductWord + "  " +
                      archive);
    game.UploadArchive(archive, summary.json, GameDef::Sync_IsFoceUpload);
}

bool UserFileData::SetReplaceCloudData() {
    using engine::Files::Combine;
    UserDataNeighbours& game = Neighbours();
    const std::string staging = StagingFolder();
    const std::string archive = Combine(staging, ArchiveName);
    const std::string download = Combine(staging, ArchiveTempName);
    const std::string previous = Combine(staging, ArchiveBackupName);
    const std::string word = StoreSettings::CryptWord();

    // 1. The downloaded archive takes the place of the last one, which is kept.
    if (!engine::Files::Exists(download)) {
        engine::Log::Error("mmkv restore refused: no downloaded archive");
        game.RestoreFailed("no downloaded archive");
        return false;
    }
    bool hadArchive = engine::Files::Exists(archive);
    if (hadArchive) {
        FileMove(staging, staging, ArchiveName, ArchiveBackupName);
        FileMove(staging, staging, ArchiveTempName, ArchiveName);
    } else {
        FileCopy(staging, staging, ArchiveTempName, ArchiveName);
    }
    RestoreSwap::Reached();
    auto fail = [&](const std::string& reason) {
        engine::Log::Error("mmkv restore refused: " + reason + "; the live save stays");
        DeleteWorkingFiles(staging);
        if (hadArchive) FileMove(staging, staging, ArchiveBackupName, ArchiveName);
        game.RestoreFailed(reason);
        return false;
    };

    // 2.-3. Unpack only the four staged names.
    engine::Log::Info("Login+++++ load player fild from local");
    engine::Log::Info("mmkv 下载并同步存档 解压前check");
    engine::Files::CreateDirectories(staging);
    DeleteWorkingFiles(staging);
    RestoreUnzipCallback callback;
    bool unzipped =
        ZipWrapper::UnzipFile(archive, staging, StoreSettings::ArchivePassword(), &callback);
    engine::Log::Info("Login++++ OnUnZipFinished _result： " + Bool(unzipped));
    engine::Log::Info("mmkv 下载并同步存档 解压后check");
    CheckWorkingFiles(staging);
    if (!unzipped) return fail("the archive does not unpack");
    if (!callback.unexpected.empty())
        return fail("the archive holds an unexpected entry: " + callback.unexpected.front());
    for (const char* name : StagedFiles)
        if (!engine::Files::Exists(Combine(staging, name)))
            return fail(std::string("the archive lacks ") + name);
    if (!StagedSetIsSound(staging, word)) return fail("the downloaded save does not check out");

    RestoreSwap::Reached();

    // 4. Replace the live files: resumable at the next start from any cut.
    // The mirror is marked first as no copy of the save any more, so that no
    // start after a cut compares the restored save with it or refills from it;
    // it is made again from the store once the store answers from its files.
    FlagsOff flags;
    Sqlite::SqliteMirror* mirror = Sqlite::SqliteHelper::GetInstance()->Mirror();
    if (mirror && mirror->IsOpen() && !mirror->Invalidate())
        return fail("the mirror could not be marked");
    RestoreSwap::Reached();
    MMKVWrapper::Close();
    RestoreSwap::Reached();
    engine::Log::Info("mmkv 下载并同步存档 开始移动文件");
    RestoreSwap swap(rootFolder_, staging);
    if (!swap.Run()) {
        // The previous set is back in place (or, when even that failed, the
        // marker stays and the store stays closed: nothing is written onto a
        // mixed set, and the next start finishes the swap). The managers still
        // hold the previous save, which the store answers again.
        if (!engine::Files::Exists(Combine(staging, RestoreSwap::MarkerName))) {
            MMKVWrapper::LoadPlayerFile(staging, word);
            RebuildMirror();
            DeleteWorkingFiles(staging);
            if (hadArchive) FileMove(staging, staging, ArchiveBackupName, ArchiveName);
        }
        game.RestoreFailed("the live files could not be replaced");
        return false;
    }
    engine::Log::Info("mmkv 下载并同步存档 移动后check");
    CheckWorkingFiles(staging);
    MMKVWrapper::LoadPlayerFile(staging, word);
    RestoreSwap::Reached();
    // The mirror is a copy of the restored save from now on, not of the one it replaced.
    RebuildMirror();
    RestoreSwap::Reached();

    // 5.-8. The managers reload with the flags off, then everything resumes.
    engine::Log::Info("mmkv 开始进行初始化");
    game.ReloadAfterRestore();
    RestoreSwap::Reached();
    flags.CommitOn();
    game.FinishRestore();
    RestoreSwap::Reached();
    engine::Log::Info("mmkv 完成初始化");
    return true;
}

}  // namespace GameFrameWork

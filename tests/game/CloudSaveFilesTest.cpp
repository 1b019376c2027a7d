/*
 * Tests how the save is packed for upload and how a downloaded archive replaces the live save. A
 * fake neighbour takes the place of the cloud side and notes the order of its calls. The restore
 * tests upload first, keep that archive as the download, change the live save and then call
 * SetReplaceCloudData. The outcome is read from the noted calls, the live files, the stored values
 * and the two process-wide flags.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>
#include <vector>

#include "framework/ZipWrapper.h"
#include "framework/store/SqliteHelper.h"
#include "framework/store/StoreFixture.h"
#include "game/CraftedZip.h"

using engine::Files::Combine;
using GameFrameWork::GameDef;
using GameFrameWork::UserFileData;

namespace {

struct CloudNeighbours : storetest::FakeNeighbours {
    std::vector<std::string> calls;
    std::string uploaded;
    void UploadArchive(const std::string& path, const std::string&, bool) override {
        calls.push_back("upload");
        uploaded = path;
    }
    void UploadFailed(const std::string&) override { calls.push_back("uploadFailed"); }
    void ReloadAfterRestore() override {
        // The flags are noted during the call, because they may have changed again by the time the
        // test can look. A reload is expected with writing off, the finish with both flags on.
        calls.push_back(GameDef::IsCanSetData ? "reload(flags on)" : "reload");
    }
    void FinishRestore() override {
        calls.push_back(GameDef::IsCanSetData && GameDef::IsCanOverwirteData ? "finish"
                                                                             : "finish(flags off)");
    }
    void RestoreFailed(const std::string&) override { calls.push_back("restoreFailed"); }
};

class CloudSaveFiles : public storetest::StoreTest {
  protected:
    CloudSaveFiles() {
        auto fake = std::make_unique<CloudNeighbours>();
        // Taken before the move: UserFileData owns the fake from the next line on, and this
        // pointer is good until the destructor swaps the neighbours out.
        cloud = fake.get();
        UserFileData::SetNeighbours(std::move(fake));
        GameDef::IsCanOverwirteData = true;
    }
    // The flags and neighbours are process-wide: later tests start from launch values.
    ~CloudSaveFiles() override {
        UserFileData::SetNeighbours(nullptr);
        GameDef::IsCanOverwirteData = false;
        GameDef::IsCanSetData = true;
    }
    std::string Staged(const char* name) const { return Combine(store->StagingFolder(), name); }
    // Uploads the current save and keeps its archive as the next download.
    std::string UploadedArchiveAsDownload() {
        store->UploadZipData();
        EXPECT_EQ(cloud->calls.back(), "upload");
        std::string download = Staged(UserFileData::ArchiveTempName);
        EXPECT_TRUE(engine::Files::WriteAtomic(
            download, engine::Files::ReadText(cloud->uploaded).value_or("")));
        // Forgets the upload, so that the tests see just the calls of the restore.
        cloud->calls.clear();
        return download;
    }
    CloudNeighbours* cloud = nullptr;
};

TEST_F(CloudSaveFiles, UploadHandsOverAnArchiveOfExactlyTheFourFiles) {
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 300);
    store->UploadZipData();
    ASSERT_EQ(cloud->calls, std::vector<std::string>{"upload"});
    EXPECT_EQ(cloud->uploaded, Staged(UserFileData::ArchiveName));
    testsupport::TempDir out;
    // Unpacking with the store's own password also proves that the archive was locked with it.
    ASSERT_TRUE(ZipWrapper::UnzipFile(cloud->uploaded, out.Path(), storetest::kWord));
    for (const char* name : UserFileData::StagedFiles)
        EXPECT_TRUE(engine::Files::Exists(Combine(out.Path(), name))) << name;
}

TEST_F(CloudSaveFiles, UploadWithAMissingFileReportsFailureAndUploadsNothing) {
    store->SetIntForKey("k", 1);
    // One missing file is enough to stop the upload before any archive is left in the staging
    // folder.
    engine::Files::Remove(RootFile("vnuserdata_backup"));
    store->UploadZipData();
    EXPECT_EQ(cloud->calls, std::vector<std::string>{"uploadFailed"});
    EXPECT_FALSE(engine::Files::Exists(Staged(UserFileData::ArchiveName)));
}

TEST_F(CloudSaveFiles, RestoreReplacesTheLiveSaveAndReloadsWithTheFlagsOff) {
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 300);
    UploadedArchiveAsDownload();
    // Differs from the uploaded 300, so reading 300 later can only come from the archive.
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 5);
    store->SetReplaceCloudData();
    EXPECT_EQ(cloud->calls, (std::vector<std::string>{"reload", "finish"}));
    EXPECT_EQ(store->GetIntForKey("PLAY_COIN_NOW_COUNT"), 300);
    EXPECT_FALSE(engine::Files::Exists(Staged(UserFileData::ArchiveTempName)));
    store->SetIntForKey("after", 1);  // the reopened store takes writes
    EXPECT_EQ(store->GetIntForKey("after"), 1);
}

// The mirror follows the restored save, not the one it replaced, also for
// writes still queued for it when the restore came.
TEST_F(CloudSaveFiles, RestoreBringsTheMirrorToTheRestoredSave) {
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 300);
    UploadedArchiveAsDownload();
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 5);
    store->SetStringForKey("OnlyOnThisDevice", "x");
    ASSERT_TRUE(store->SetReplaceCloudData());
    auto* helper = GameFrameWork::Sqlite::SqliteHelper::GetInstance();
    // Stopped before the rows are read, so that the writer cannot change the mirror during the
    // check.
    helper->StopWriter();
    std::map<std::string, int> rows;
    for (const auto& d : helper->Mirror()->ReadAll()) rows[d.Key] = d.DataInt;
    EXPECT_EQ(rows.count("OnlyOnThisDevice"), 0u);
    ASSERT_EQ(rows.count("PLAY_COIN_NOW_COUNT"), 1u);
    EXPECT_EQ(rows["PLAY_COIN_NOW_COUNT"], 300);
    // Equal commit counts mark the mirror as level with the store, so it has nothing left to catch
    // up on.
    EXPECT_EQ(helper->Mirror()->Commits(),
              VNGameFrameworkHelper::MMKV::MMKVWrapper::CommitCount());
}

// Each way a download can be bad; the live save must stay exactly as it was.
TEST_F(CloudSaveFiles, BadDownloadsAreRefusedWithTheLiveSaveUntouched) {
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 300);
    std::string download = UploadedArchiveAsDownload();
    std::string good = engine::Files::ReadText(download).value();
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 5);

    testsupport::TempDir work;
    ASSERT_TRUE(ZipWrapper::UnzipFile(download, work.Path(), storetest::kWord));
    std::vector<std::string> files;
    for (const char* name : UserFileData::StagedFiles) files.push_back(Combine(work.Path(), name));
    // Returns the bytes and not the path, because each call writes to the same made.zip.
    auto zipped = [&](std::vector<std::string> list, const std::string& password) {
        std::string path = Combine(work.Path(), "made.zip");
        EXPECT_TRUE(ZipWrapper::Zip(list, path, password));
        return engine::Files::ReadText(path).value_or("");
    };
    std::string withEscape = [&] {
        std::string path = Combine(work.Path(), "escape.zip");
        EXPECT_TRUE(ZipWrapper::Zip(files, path, storetest::kWord));
        int err = 0;
        zip_t* z = zip_open(path.c_str(), 0, &err);
        zip_source_t* s = zip_source_buffer(z, "evil", 4, 0);
        // A complete archive with the right password gets one more entry, whose name climbs out of
        // the folder. Unpacked by that name, it would land outside the staging folder. The source
        // is given 0 for its free flag because the text is a literal, which lives on until
        // zip_close reads it.
        EXPECT_GE(zip_file_add(z, "../vnuserdata", s, 0), 0);
        EXPECT_EQ(zip_close(z), 0);
        return engine::Files::ReadText(path).value_or("");
    }();
    std::string wrongPassword = zipped(files, "otherpw");
    std::string lacking = zipped({files[0], files[1], files[2]}, storetest::kWord);
    std::string damaged = [&] {
        std::string data = engine::Files::ReadText(files[0]).value();
        // One changed byte in the middle keeps the file's size. The zip is made afterwards, so its
        // own checksums match and the damage can be found only by examining the data file.
        data[data.size() / 2] ^= 0x5a;
        EXPECT_TRUE(engine::Files::WriteAtomic(files[0], data));
        return zipped(files, storetest::kWord);
    }();
    // The real content is 1024 zero bytes, while the two crafted entries claim 1 GiB and 4096
    // bytes, so their declared size cannot be relied on.
    const std::string zeros = gametest::CraftedZip::DeflatedZeros(1024);
    const std::uint32_t crc = gametest::CraftedZip::CrcOfZeros(1024);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unencrypted", zipped(files, "")},
        {"a 1 GiB entry", gametest::CraftedZip::OneEntry(UserFileData::StagedFiles[0], zeros, crc,
                                                         1u << 30, storetest::kWord)},
        {"a size lie", gametest::CraftedZip::OneEntry(UserFileData::StagedFiles[0], zeros, crc,
                                                      4096, storetest::kWord)},
        {"wrong password", wrongPassword},
        {"truncated", good.substr(0, good.size() / 2)},
        {"entry with ../", withEscape},
        {"damaged data file", damaged},
        {"lacking a file", lacking}};

    auto liveFiles = [&] {
        std::string all;
        for (const char* name : UserFileData::LiveFiles)
            all += engine::Files::ReadText(RootFile(name)).value_or("<none>") + "|";
        return all +
               engine::Files::ReadText(RootFile("vnuserdata") + std::string("-wal")).value_or("");
    };
    const std::string live = liveFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDef::IsCanSetData = true;
        GameDef::IsCanOverwirteData = false;  // restored as they were, not forced on
        cloud->calls.clear();
        ASSERT_TRUE(engine::Files::WriteAtomic(download, c.bytes));
        store->SetReplaceCloudData();
        EXPECT_EQ(cloud->calls, std::vector<std::string>{"restoreFailed"});
        // Compared as a plain truth value, so a failure does not print whole binary files.
        EXPECT_TRUE(liveFiles() == live);
        EXPECT_EQ(store->GetIntForKey("PLAY_COIN_NOW_COUNT"), 5);
        EXPECT_TRUE(GameDef::IsCanSetData);
        EXPECT_FALSE(GameDef::IsCanOverwirteData);
        // A refused download must not leave its working folder behind either.
        EXPECT_FALSE(engine::Files::Exists(Combine(Root(), "vnuserdata_sync")));
    }
}

}  // namespace

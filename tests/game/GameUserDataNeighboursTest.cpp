/*
 * Checks that the player store and the game's managers stay in step when the store is re-saved,
 * copied to its mirror, uploaded to the cloud or replaced by a cloud copy. The hooks under test
 * carry values from the managers' memory into the store, and have the managers read them again
 * after a restore. A restore test uploads a save, moves memory and store away from it, puts an
 * archive in the staging folder and then calls SetReplaceCloudData, which needs that archive in
 * place. Native calls and sync fail codes are recorded and compared afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameStoreFixture.h"
#include "ShellTestViews.h"
#include "cloudsave/CS_MyData.h"
#include "cloudsave/CloudSyncManager.h"
#include "economy/CoinManager.h"
#include "engine/Files.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/RestoreSwap.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"
#include "remote/CloudCtrlManager.h"
#include "shell/AnimeManager.h"
#include "shell/GameUserDataNeighbours.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::UserFileData;

// Adds nothing to the base fixture because its tests use the hooks differently: one calls an
// object of its own, the other hands one to the store. The base destructor takes the installed one
// out again.
class GameUserDataNeighboursTest : public gametest::GameStoreTest {};

TEST_F(GameUserDataNeighboursTest, TheStoreRestoresTheCoinsAndAnswersTheTopLevel) {
    UserFileData* store = UserFileData::Instance();
    CoinManager::Instance()->SetCoinCount(120);
    // Written after SetCoinCount, so it covers whatever that call stored, and a 120 in the store
    // can only have come from StoreManagers.
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 3, true);  // a stale stored balance
    GameUserDataNeighbours neighbours;
    neighbours.StoreManagers();
    EXPECT_EQ(store->GetIntForKey("PLAY_COIN_NOW_COUNT", 0), 120);

    LevelManager::Instance()->MaxLevelSerial = 17;
    EXPECT_EQ(neighbours.MaxLevelSerial(), 17);
    CoinManager::Instance()->RefreshCoinMemory();
    EXPECT_EQ(CoinManager::Instance()->CoinCount(), 120);
}

TEST_F(GameUserDataNeighboursTest, TheOneTimeRewriteBringsTheCalendarMonthsIntoTheMirror) {
    UserFileData::SetNeighbours(std::make_unique<GameUserDataNeighbours>());
    UserFileData* store = UserFileData::Instance();
    // An old save: its month records were written before the mirror took them.
    store->SetStringForKey("202103", "1^0^1", false);
    store->SetIntForKey("202103reward", 2, false);
    store->SetStringForKey("202103video", "0^1", false);
    store->SetIntForKey("GameVersion", 58, false);
    store->CopyAllKey();
    // MirrorRows stops the mirror's writer so that queued rows are drained, hence it follows the
    // last write. Numbers come back as text, the stored 2 as "2", and a key without a row reads as
    // an empty string and fails its check.
    auto rows = MirrorRows();
    EXPECT_EQ(rows["202103"], "1^0^1");
    EXPECT_EQ(rows["202103reward"], "2");
    EXPECT_EQ(rows["202103video"], "0^1");
    EXPECT_EQ(store->GetStringForKey("202103", ""), "1^0^1") << "the values stay as they were";
}

namespace {

// The game's own store hooks, the desktop cloud folder and a stand-in play screen.
class GameCloudSaveTest : public gametest::GameStoreTest {
  protected:
    // The base constructor has already started the engine and set IsCanOverwirteData to false, so
    // the flag is raised here, after it; a Restart would lower it again. The fail panel callback
    // holds this fixture and must not outlive it.
    GameCloudSaveTest() {
        OpenViewManager::Reset();
        views.Use<PlayView>("GameLayer");
        UserFileData::SetNeighbours(std::make_unique<GameUserDataNeighbours>());
        GameFrameWork::GameDef::IsCanOverwirteData = true;
        MyCloudSync::CloudSyncManager::InstanceFailPanel = [this](int code) {
            failCodes.push_back(code);
        };
    }
    // Runs while the engine is still up, since the base destructor stops it later. The callback is
    // cleared here because failCodes is destroyed before the base stops the engine, and a code
    // raised during the stop would write into it.
    ~GameCloudSaveTest() override {
        MyCloudSync::CloudSyncManager::InstanceFailPanel = nullptr;
        OpenViewManager::Reset();
    }
    // The calls the desktop SDK stand-in took of one native method.
    static std::vector<native::DesktopSdk::CallRecord> Calls(const char* method) {
        return native::DesktopSdk::Current()->CallsOf(method);
    }
    // Where an upload lands below the fixture's own data folder. It fits the running store only
    // while `folder` is empty, as it is in these tests.
    std::string CloudCopy() {
        return engine::Files::Combine(data.Path(), "cloud/flaskwise/PlayerData.zip");
    }

    SHELL_STAND_IN(PlayView, "GameLayer");
    gametest::StandIns views;
    std::vector<int> failCodes;
};

TEST_F(GameCloudSaveTest, ARestoredSaveReachesTheManagersAndTheNextReSaveKeepsIt) {
    // The prop counts are read together with their table, so the count of 4 is set only once the
    // table is in; set earlier, the load would replace it.
    PropManager::Instance();
    rt->Run(3);  // the prop table has loaded
    CoinManager::Instance()->SetCoinCount(300);
    PropManager::Instance()->PropCountDic[puzzle::PropType::Undo] = 4;
    Store()->SetIntForKey("MaxLevelSerial", 9);
    Store()->SetIntForKey("CurLevelSerial", 9);
    // The remote switches last applied, as the save keeps them.
    Store()->SetStringForKey("CCLocalConfig", R"({"group_key":"g^7","21":45})");
    LevelManager::Instance()->RefreshLevel();
    Store()->UploadZipData();
    auto uploads = Calls("ulFiF");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(engine::Files::Exists(CloudCopy()));
    // The third argument of the upload call is a JSON summary of the save. Its numbers are text,
    // so 300 coins are compared as "300".
    auto summary =
        MyCloudSync::CS_MyData::FromJson(engine::NativeArg<std::string>(uploads[0].args, 2));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->coins, "300");
    EXPECT_EQ(summary->maxlevel, "9");
    EXPECT_EQ(summary->propUndo, "4");

    // Play on: the memory and the store move away from the uploaded save.
    CoinManager::Instance()->SetCoinCount(5);
    Store()->SetStringForKey("CCLocalConfig", R"({"group_key":"g^2","21":60})");
    // SyncInit applies the stored switches: "g^2" gives group 2. The uploaded save holds "g^7" and
    // 45 under "21", so the 7 and 45 expected after the restore cannot be left over from here.
    CloudCtrlManager::Instance()->SyncInit();
    ASSERT_EQ(CloudCtrlManager::Instance()->GroupKey_CC, 2);
    PropManager::Instance()->PropCountDic[puzzle::PropType::Undo] = 0;
    LevelManager::Instance()->CurLevelSerial = LevelManager::Instance()->MaxLevelSerial = 12;
    Store()->ReSaveUserData();
    ASSERT_EQ(Store()->GetIntForKey("PLAY_COIN_NOW_COUNT"), 5);
    OpenViewManager::OpenGameLayer();
    rt->Run(3);
    ASSERT_TRUE(OpenViewManager::IsExist("GameLayer"));
    GameFrameWork::GameDef::isHomeAniDone = true;  // past the first start: a later load

    // The cloud copy comes back as the download and replaces the live save.
    auto bytes = engine::Files::ReadBytes(CloudCopy());
    // Plays the part of a finished download. SetReplaceCloudData takes the archive from the
    // staging folder under this name, so the bytes have to be there before the call.
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(engine::Files::WriteAtomic(
        engine::Files::Combine(Store()->StagingFolder(), UserFileData::ArchiveTempName),
        std::string(bytes->begin(), bytes->end())));
    // The callback refers to this local counter, so it is taken off the bus before the test body
    // ends.
    int refreshes = 0;
    GameFrameWork::MsgCallback<> count([&refreshes] { ++refreshes; });
    GameFrameWork::Messenger::AddListener(GameFrameWork::GameDef::MSG_SYNC_REFRESH_DATA, count);
    EXPECT_TRUE(Store()->SetReplaceCloudData());

    EXPECT_EQ(CoinManager::Instance()->CoinCount(), 300);
    EXPECT_EQ(LevelManager::Instance()->MaxLevelSerial, 9);
    EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, 9);
    EXPECT_TRUE(GameFrameWork::GameDef::IsCanSetData && GameFrameWork::GameDef::IsCanOverwirteData);
    EXPECT_FALSE(OpenViewManager::IsExist("GameLayer")) << "screens with player data close";
    EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::LoadHome) << "the way back";
    EXPECT_EQ(Calls("sFiRpDC").size(), 1u);
    EXPECT_EQ(CloudCtrlManager::Instance()->GroupKey_CC, 7) << "the switches are applied again";
    EXPECT_EQ(CloudCtrlManager::Instance()->RestartIntersIntervalCD_CC, 45);
    // The two waits stand on either side of the one second delay: nothing has arrived at 0.9 s,
    // and exactly one message at 1.1 s.
    rt->RunFor(0.9);
    EXPECT_EQ(refreshes, 0);
    rt->RunFor(0.2);
    EXPECT_EQ(refreshes, 1) << "the refresh messages follow a second later";
    EXPECT_EQ(PropManager::Instance()->PropCountDic[puzzle::PropType::Undo], 4)
        << "the prop counts are read again with their table";
    GameFrameWork::Messenger::RemoveListener(GameFrameWork::GameDef::MSG_SYNC_REFRESH_DATA, count);

    // The way back leads home (not built in this test), not to the play screen.
    rt->RunFor(2.0);
    EXPECT_FALSE(OpenViewManager::IsExist("GameLayer"));
    EXPECT_FALSE(OpenViewManager::IsExist("LoadPercentageLayer"));

    // A re-save writes the managers' memory over the store. Had a manager kept its value from
    // before the restore, 5 coins or level 12 would now replace the restored 300 and 9.
    Store()->ReSaveUserData();
    EXPECT_EQ(Store()->GetIntForKey("PLAY_COIN_NOW_COUNT"), 300) << "the re-save keeps the restore";
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 9);
    EXPECT_TRUE(failCodes.empty());
}

// A swap cut at any one of its renames: the previous save is back, readable
// and writable, and the managers (which were not reloaded) agree with it.
TEST_F(GameCloudSaveTest, ARestoreCutAtAnyRenameKeepsThePreviousSaveUnderTheManagers) {
    CoinManager::Instance()->SetCoinCount(300);
    Store()->ReSaveUserData();
    Store()->UploadZipData();
    auto cloud = engine::Files::ReadText(CloudCopy());
    ASSERT_TRUE(cloud);
    CoinManager::Instance()->SetCoinCount(5);
    Store()->ReSaveUserData();
    const std::string download =
        engine::Files::Combine(Store()->StagingFolder(), UserFileData::ArchiveTempName);
    const std::string marker =
        engine::Files::Combine(Store()->StagingFolder(), GameFrameWork::RestoreSwap::MarkerName);
    int cut = 1;
    // Pass n fails the n-th rename only. The loop ends with the first pass whose cut lies beyond
    // the last rename: a swap of ten renames would fail in passes 1 to 10 and succeed in pass 11.
    // The archive is staged anew for each pass.
    for (;; ++cut) {
        SCOPED_TRACE("rename " + std::to_string(cut) + " fails");
        ASSERT_LT(cut, 20) << "the swap never got through";
        ASSERT_TRUE(engine::Files::WriteAtomic(download, *cloud));
        int renames = 0;
        // The test for equality lets the renames after the cut go through, which the way back to
        // the previous save may need. The hook refers to locals of this pass and is removed right
        // after the call.
        GameFrameWork::RestoreSwap::SetRename([&](const char* from, const char* to) {
            return ++renames == cut ? -1 : std::rename(from, to);
        });
        const bool restored = Store()->SetReplaceCloudData();
        GameFrameWork::RestoreSwap::SetRename(nullptr);
        if (restored) break;
        EXPECT_FALSE(engine::Files::Exists(marker));
        EXPECT_EQ(Store()->GetIntForKey("PLAY_COIN_NOW_COUNT"), 5) << "the previous save";
        EXPECT_EQ(CoinManager::Instance()->CoinCount(), 5) << "the managers on it";
        EXPECT_TRUE(GameFrameWork::GameDef::IsCanSetData);
        // The value differs in each pass, so one left from an earlier pass cannot satisfy the
        // check.
        Store()->SetIntForKey("AfterTheCut", cut);
        EXPECT_EQ(Store()->GetIntForKey("AfterTheCut"), cut) << "the store takes writes";
    }
    EXPECT_GT(cut, 8) << "every file's two renames were cut once";
    EXPECT_EQ(CoinManager::Instance()->CoinCount(), 300);
    EXPECT_EQ(Store()->GetIntForKey("PLAY_COIN_NOW_COUNT"), 300);
}

TEST_F(GameCloudSaveTest, AnArchiveThatCannotBeMadeUploadsNothingAndEndsTheSyncWithItsCode) {
    Store()->SetIntForKey("k", 1);
    // Without this folder no archive can be made. The sync must then end with a single fail code
    // and never reach the native upload.
    engine::Files::Remove(engine::Files::Combine(Store()->RootFolder(), "vnuserdata_backup"));
    Store()->UploadZipData();
    EXPECT_TRUE(Calls("ulFiF").empty());
    EXPECT_FALSE(engine::Files::Exists(CloudCopy()));
    EXPECT_EQ(failCodes, std::vector<int>{MyCloudSync::CloudSyncManager::FailUploadNotMade});
}

TEST_F(GameCloudSaveTest, AForcedUploadGoesThroughTheForcedCall) {
    // ResetFlags does not cover this flag, so the test lowers it itself, before the first check.
    GameFrameWork::GameDef::Sync_IsFoceUpload = true;
    Store()->UploadZipData();
    GameFrameWork::GameDef::Sync_IsFoceUpload = false;
    EXPECT_TRUE(Calls("ulFiF").empty());
    ASSERT_EQ(Calls("fUlFiF").size(), 1u);
    EXPECT_TRUE(engine::Files::Exists(CloudCopy()));
}

TEST_F(GameCloudSaveTest, ARefusedDownloadKeepsTheSaveAndSaysSo) {
    CoinManager::Instance()->SetCoinCount(5);
    Store()->ReSaveUserData();
    ASSERT_TRUE(engine::Files::WriteAtomic(
        engine::Files::Combine(Store()->StagingFolder(), UserFileData::ArchiveTempName),
        "not an archive"));
    EXPECT_FALSE(Store()->SetReplaceCloudData());
    EXPECT_TRUE(failCodes.empty()) << "the sync run that asked raises its own code";
    EXPECT_EQ(Store()->GetIntForKey("PLAY_COIN_NOW_COUNT"), 5);
    EXPECT_TRUE(Calls("sFiRpDC").empty());
}

}  // namespace

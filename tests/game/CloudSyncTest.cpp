// Cloud sync runs end to end: the real store, the game's restore hooks and the
// desktop stand-in's accounts and cloud folder, driven frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameStoreFixture.h"
#include "ShellTestViews.h"
#include "cloudsave/CS_ConfigTable.h"
#include "cloudsave/CS_Mgr.h"
#include "cloudsave/CS_MyData.h"
#include "cloudsave/CloudSyncManager.h"
#include "economy/CoinManager.h"
#include "engine/Files.h"
#include "framework/GameDef.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"
#include "shell/GameUserDataNeighbours.h"
#include "shell/openview/OpenViewManager.h"
#include "support/LogLines.h"

using GameFrameWork::UserFileData;
using MyCloudSync::CloudSyncManager;
using MyCloudSync::CS_ConfigTable;
using MyCloudSync::CS_Mgr;
using MyCloudSync::CS_MyData;
using MyCloudSync::CSLoginType;
using Event = native::DesktopSdk::Event;
using Lines = std::vector<std::string>;

namespace {

// The sync panels' callbacks are recorded in order as short words in one list, codes included
// ("fail 9"), so a test compares a whole run with the sequence it expects.
class CloudSyncTest : public gametest::GameStoreTest {
  protected:
    CloudSyncTest() {
        OpenViewManager::Reset();
        views.Use<PlayView>("GameLayer");
        Begin();
    }
    ~CloudSyncTest() override {
        // The slots are static and their lambdas hold this fixture's pointer. Left set, they could
        // be called by a later test on a destroyed object.
        for (auto* slot :
             {&CloudSyncManager::InstanceLoginPanel, &CloudSyncManager::InstanceLoadingPanel,
              &CloudSyncManager::CloseLoadingPanel, &CloudSyncManager::LoginSuccessCallback,
              &CloudSyncManager::CloudSyncSucCallback, &CloudSyncManager::CloudSyncEndCallback})
            *slot = nullptr;
        CloudSyncManager::InstanceFailPanel = nullptr;
        CloudSyncManager::InstanceSelectPanel = nullptr;
        OpenViewManager::Reset();
    }

    // The game's hooks, the slots recorded, and past the first 5 s of the run
    // (no upload passes before).
    void Begin() {
        UserFileData::SetNeighbours(std::make_unique<GameUserDataNeighbours>());
        GameFrameWork::GameDef::IsCanOverwirteData = true;
        const auto record = [this](const char* what) {
            return [this, what] { seen.push_back(what); };
        };
        CloudSyncManager::InstanceLoginPanel = record("hint");
        CloudSyncManager::InstanceLoadingPanel = record("loading");
        CloudSyncManager::CloseLoadingPanel = record("close");
        CloudSyncManager::LoginSuccessCallback = record("success");
        CloudSyncManager::CloudSyncSucCallback = record("synced");
        CloudSyncManager::CloudSyncEndCallback = record("end");
        CloudSyncManager::InstanceFailPanel = [this](int code) {
            seen.push_back("fail " + std::to_string(code));
        };
        CloudSyncManager::InstanceSelectPanel = [this](const CS_MyData& cloud) {
            seen.push_back("select");
            offered = cloud;
        };
        rt->RunFor(6);
    }

    static std::shared_ptr<native::DesktopSdk> Sdk() { return native::DesktopSdk::Current(); }
    static CS_MyData Local() {
        CS_MyData d;
        d.InitData();
        return d;
    }
    std::string CloudCopy(const std::string& root) const {
        return engine::Files::Combine(root, "flaskwise/PlayerData.zip");
    }
    // A Google sign-in on the stand-in's local account (it answers after 0.5 s).
    static void SignInGoogle() { CloudSyncManager::LoginCloudSync(CSLoginType::Google); }
    // Both devices' data folders name one cloud folder.
    void ShareCloud(const std::string& dataFolder, const std::string& cloud) {
        // The settings file has to lie in the data folder before a device is started on it. A
        // failed ASSERT leaves this helper alone; the calling test runs on.
        engine::Files::CreateDirectories(dataFolder);
        ASSERT_TRUE(
            engine::Files::WriteAtomic(engine::Files::Combine(dataFolder, "desktop_sdk.json"),
                                       R"({"cloudFolder": ")" + cloud + R"("})"));
    }

    SHELL_STAND_IN(PlayView, "GameLayer");
    gametest::StandIns views;
    Lines seen;
    std::optional<CS_MyData> offered;
};

// Each row scripts the platform's answers to sign-in, switch and summary, runs one sign-in and
// compares panel order, uploads and login state. A good ending puts "success" before "close".
// Codes 0, 8 and 9 are also reported before "close", while codes 6, 10 and 13 come after "end".
TEST_F(CloudSyncTest, ASignInEndsInTheStepTheCloudSummaryCalls) {
    CoinManager::Instance()->SetCoinCount(40);
    const CS_MyData local = Local();
    CS_MyData richer = local, newer = local;
    richer.coins = "900";
    // The version is text holding a number: a local "12" would give "13". One step above is enough
    // to end the run with code 9, though the other fields are equal.
    newer.GameVersion = std::to_string(std::stoi(local.GameVersion) + 1);
    CS_MyData otherDay = local;
    otherDay.time = "20200101";
    // "0" is not above the local version, so this row tests the comparison and not the
    // newer-version stop.
    otherDay.GameVersion = "0";
    struct Case {
        const char* what;
        std::vector<Event> signIn;
        // 1 lets the run go on and 2 ends it with code 13. With 0 the run waits until it times out
        // with code 6.
        std::int64_t sw;                         // the remote switch
        std::optional<std::vector<Event>> meta;  // the summary answer; none: the stand-in's own
        Lines expected;
        int uploads;
    } cases[] = {
        {"empty cloud: upload",
         {{75, ""}},
         1,
         std::nullopt,
         {"loading", "success", "close", "end"},
         1},
        {"same save",
         {{75, ""}},
         1,
         {{{59, local.ToJson()}}},
         {"loading", "success", "close", "end"},
         0},
        {"same apart from date and version",
         {{75, ""}},
         1,
         {{{59, otherDay.ToJson()}}},
         {"loading", "success", "close", "end"},
         0},
        {"different save: choice",
         {{75, ""}},
         1,
         {{{59, richer.ToJson()}}},
         {"loading", "select", "close", "close", "end"},
         0},
        {"newer game version",
         {{75, ""}},
         1,
         {{{59, newer.ToJson()}}},
         {"loading", "fail 9", "close", "end"},
         0},
        {"summary not JSON",
         {{75, ""}},
         1,
         {{{59, "{not json"}}},
         {"loading", "fail 8", "close", "end"},
         0},
        {"summary not fetched",
         {{75, ""}},
         1,
         {{{60, ""}}},
         {"loading", "close", "end", "fail 10"},
         0},
        {"no summary answer", {{75, ""}}, 1, {{}}, {"loading", "close", "end", "fail 6"}, 0},
        {"sign-in failed", {{76, ""}}, 1, std::nullopt, {"fail 0", "close", "end"}, 0},
        {"sync switched off",
         {{75, ""}},
         2,
         std::nullopt,
         {"loading", "close", "end", "fail 13"},
         0},
        {"switch never known",
         {{75, ""}},
         0,
         std::nullopt,
         {"loading", "close", "end", "fail 6"},
         0},
    };
    for (const Case& c : cases) {
        seen.clear();
        // Signed out first: an account that is still known skips the sign-in call, and the
        // scripted answer would not be used.
        Sdk()->Answer("iGgAlL", std::int32_t{0});
        Sdk()->AnswerWithEvents("VNLgGg", c.signIn);
        // Signing in makes the account known.
        if (!c.signIn.empty() && c.signIn[0].slot == 75) Sdk()->Answer("iGgAlL", std::int32_t{1});
        Sdk()->Answer("getFiCL", c.sw);
        // An engaged but empty list is different from none. It scripts a request that gets no
        // answer, which ends in code 6, while none scripts an empty JSON object, which counts as
        // an empty cloud and leads to an upload.
        if (c.meta)
            Sdk()->AnswerWithEvents("gtFiMD", *c.meta);
        else
            Sdk()->AnswerWithEvents("gtFiMD", {{59, "{}"}});
        // The call log grows over the whole loop, so the row's uploads are the difference from
        // this count.
        const size_t before = Sdk()->CallsOf("ulFiF").size();
        CloudSyncManager::LoginCloudSync(CSLoginType::Google);
        rt->RunFor(20);
        EXPECT_EQ(seen, c.expected) << c.what;
        EXPECT_EQ(Sdk()->CallsOf("ulFiF").size() - before, static_cast<size_t>(c.uploads))
            << c.what;
        EXPECT_EQ(CS_Mgr::GetInstance()->GetLoginState(), 0) << c.what;
        rt->RunFor(6);  // past the upload throttle
    }
}

// With an account known, StartCloudSync goes through the network check and then asks whether the
// cloud is newer. On the upload path "success" follows "end"; when answer 1 sends the run on to
// the summary, the order is that of a sign-in.
TEST_F(CloudSyncTest, AnAutomaticRunChecksTheNetworkAndAsksWhetherTheCloudIsNewer) {
    testsupport::LogLines log;
    Sdk()->Answer("iGgAlL", std::int32_t{1});
    CloudSyncManager::StartCloudSync(CSLoginType::Google);
    rt->RunFor(3);
    EXPECT_EQ(seen, (Lines{"loading", "close", "end", "success"}))
        << "no cloud copy: local is newer";
    EXPECT_EQ(log.Containing("MyCloudSync:CS2_NetState").size(), 1u);
    EXPECT_EQ(log.Containing("MyCloudSync:CS5_NewDataState").size(), 1u);
    EXPECT_EQ(Sdk()->CallsOf("ulFiF").size(), 1u);

    seen.clear();
    // With the network answer at 0 the check waits. It is still silent after 14 seconds and has
    // failed by 16, so the limit lies between the two.
    Sdk()->Answer("iNCn", std::int32_t{0});
    CloudSyncManager::StartCloudSync(CSLoginType::Google);
    rt->RunFor(14);
    EXPECT_TRUE(seen.empty()) << "still checking";
    rt->RunFor(2);
    EXPECT_EQ(seen, (Lines{"close", "end", "fail 3"}));

    // The new-data answers: 1 goes on to the summary, 3 uploads, others just end.
    struct Case {
        int answer;
        Lines expected;
    } cases[] = {
        {1, {"loading", "success", "close", "end"}},
        {3, {"loading", "close", "end", "success"}},
        {2, {"loading", "close", "end", "success"}},
        {-1, {"loading", "close", "end", "success"}},
    };
    Sdk()->Answer("iNCn", std::int32_t{1});
    for (const Case& c : cases) {
        seen.clear();
        Sdk()->AnswerWithEvents("iNDlFiF", {{61, std::to_string(c.answer)}});
        // The summary equals the local save, so answer 1 ends in "success" and not in the choice
        // panel.
        Sdk()->AnswerWithEvents("gtFiMD", {{59, Local().ToJson()}});
        CloudSyncManager::StartCloudSync(CSLoginType::Google);
        rt->RunFor(20);
        EXPECT_EQ(seen, c.expected) << c.answer;
    }
}

// Handlers have to ignore answers that come twice or after their run has ended, and ending a run
// has to cancel its pending wait. The evidence is that the recorded words do not grow.
TEST_F(CloudSyncTest, LateAndDoubledAnswersChangeNothingAndEndStopsEveryWait) {
    CS_MyData richer = Local();
    richer.coins = "900";
    // One request gets two summaries and a failure. The first summary ends the run with the
    // choice, so the other two must find no run waiting.
    Sdk()->AnswerWithEvents("gtFiMD", {{59, richer.ToJson()}, {59, richer.ToJson()}, {60, ""}});
    SignInGoogle();
    rt->RunFor(3);
    SignInGoogle();  // the states run again: every handler is subscribed twice now
    rt->RunFor(3);
    const Lines once{"loading", "select", "close", "close", "end"};
    Lines twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(seen, twice);

    // Answers of ended runs: sign-in, summary, download.
    for (int slot : {75, 76, 59, 60, 57, 58}) Sdk()->Fire(slot, richer.ToJson());
    rt->RunFor(20);
    EXPECT_EQ(seen, twice);

    // A run left waiting for its summary is ended by a log-out: no time-out follows.
    seen.clear();
    // No events at all: the request is made and stays open, so the log-out meets a run in the
    // middle of its wait.
    Sdk()->AnswerWithEvents("gtFiMD", {});
    SignInGoogle();
    rt->RunFor(3);
    CloudSyncManager::Logout();
    // Longer than the 20 seconds within which an unanswered summary ends with code 6 in the table
    // test, so a surviving time-out would show up here as a "fail" word.
    rt->RunFor(30);
    EXPECT_EQ(seen, (Lines{"loading", "close", "end"}));
    EXPECT_EQ(CloudSyncManager::GetCurLoginType(), CSLoginType::None);
}

// The cloud holds 300 coins and the device 5, so it is visible which save won. SaveData(false)
// takes the cloud's copy; SaveData(true) keeps the local one and forces it up.
TEST_F(CloudSyncTest, ChoosingTheCloudRestoresItAndChoosingLocalForcesTheUpload) {
    PropManager::Instance();
    rt->Run(3);  // the prop table has loaded
    const std::string cloud = engine::Files::Combine(data.Path(), "cloud");
    CoinManager::Instance()->SetCoinCount(300);
    // The id is stored before the archive is made, so it travels in it and can be handed to the
    // platform after the restore.
    UserFileData::Instance()->SetStringForKey(CS_Mgr::keyTGADistinctID, "uploader-id");
    UserFileData::Instance()->UploadZipData();
    ASSERT_TRUE(engine::Files::Exists(CloudCopy(cloud)));
    // Lowering the coins after the upload makes the two summaries differ; without a difference no
    // choice would be offered.
    CoinManager::Instance()->SetCoinCount(5);
    UserFileData::Instance()->ReSaveUserData();

    SignInGoogle();
    rt->RunFor(3);
    ASSERT_EQ(seen, (Lines{"loading", "select", "close", "close", "end"}));
    EXPECT_EQ(offered->coins, "300");

    seen.clear();
    CloudSyncManager::SaveData(false);
    // The coins change within a few frames. The count and "synced" follow up to a second later and
    // "success" up to a second after that, so the checks keep this order.
    rt->Run(3);
    EXPECT_EQ(seen, (Lines{"loading", "close", "end"}));
    EXPECT_EQ(CoinManager::Instance()->CoinCount(), 300);
    EXPECT_EQ(UserFileData::Instance()->GetIntForKey(CS_Mgr::keyCloudCount), 0);
    rt->RunFor(1.0);
    EXPECT_EQ(seen.back(), "synced");
    EXPECT_EQ(UserFileData::Instance()->GetIntForKey(CS_Mgr::keyCloudCount), 1);
    ASSERT_FALSE(Sdk()->CallsOf("stTGDID").empty()) << "the analytics id follows the save";
    EXPECT_EQ(engine::NativeArg<std::string>(Sdk()->CallsOf("stTGDID").back().args, 0),
              "uploader-id");
    rt->RunFor(1.0);
    EXPECT_EQ(seen.back(), "success");

    seen.clear();
    // No frames are run after this call: the forced upload and its three words have to be done
    // when it returns.
    CloudSyncManager::SaveData(true);
    EXPECT_EQ(Sdk()->CallsOf("fUlFiF").size(), 1u);
    EXPECT_EQ(seen, (Lines{"close", "end", "success"}));
}

// A damaged download must leave four things as they were: the save file's bytes, the coins, the
// restore count and the last good local archive. The run still closes its panels and ends in code
// 12.
TEST_F(CloudSyncTest, ABadCloudArchiveEndsTheRunAndLeavesTheLiveSaveAlone) {
    const std::string cloud = engine::Files::Combine(data.Path(), "cloud");
    UserFileData::Instance()->UploadZipData();
    CoinManager::Instance()->SetCoinCount(7);
    UserFileData::Instance()->ReSaveUserData();
    const std::string live =
        engine::Files::Combine(UserFileData::Instance()->RootFolder(), "vnuserdata");
    const auto before = engine::Files::ReadBytes(live);
    ASSERT_TRUE(before);
    const auto archive = engine::Files::ReadBytes(CloudCopy(cloud));
    ASSERT_TRUE(archive);
    const std::string whole(archive->begin(), archive->end());
    const auto localArchive = engine::Files::ReadBytes(CS_ConfigTable::GetCloudSyncFilePath());
    ASSERT_TRUE(localArchive);
    testsupport::LogLines logs;
    size_t runs = 0;
    // The first text is no archive from its first byte. The half file begins correctly and then
    // stops, so a look at the beginning alone would not catch it.
    for (const std::string& bad :
         {std::string("not an archive"), whole.substr(0, whole.size() / 2)}) {
        ASSERT_TRUE(engine::Files::WriteAtomic(CloudCopy(cloud), bad));
        SignInGoogle();
        rt->RunFor(3);
        ASSERT_TRUE(offered);
        seen.clear();
        CloudSyncManager::SaveData(false);
        rt->RunFor(4);
        EXPECT_EQ(seen, (Lines{"loading", "close", "end", "fail 12"}));
        EXPECT_EQ(engine::Files::ReadBytes(live), before);
        EXPECT_EQ(UserFileData::Instance()->GetIntForKey(CS_Mgr::keyCloudCount), 0);
        EXPECT_TRUE(Sdk()->CallsOf("sFiRpDC").empty());
        EXPECT_EQ(CoinManager::Instance()->CoinCount(), 7);
        // The last good archive is back in place, so the download does not stand in.
        EXPECT_EQ(engine::Files::ReadBytes(CS_ConfigTable::GetCloudSyncFilePath()), localArchive);
        // The log is shared by both passes, so the count is 1 after the first and 2 after the
        // second.
        EXPECT_EQ(logs.Containing("MyCloudSync:login++++++Copy失败").size(), ++runs);
        EXPECT_TRUE(logs.Containing("Copy成功").empty());
    }
}

TEST_F(CloudSyncTest, TheSyncAndToolPathsLieUnderTheStoreRoot) {
    using engine::Files::Combine;
    const std::string sync = UserFileData::Instance()->StagingFolder();
    EXPECT_EQ(CS_ConfigTable::GetRootFilePath(), sync);
    const struct {
        std::string path, expected;
    } cases[] = {
        {CS_ConfigTable::GetLocalPlayerFilePath_Main(), Combine(sync, "vnuserdata_sync")},
        {CS_ConfigTable::GetLocalPlayerFilePath_CRC_Main(), Combine(sync, "vnuserdata.crc_sync")},
        {CS_ConfigTable::GetLocalPlayerFilePath_Backup(), Combine(sync, "vnuserdata_backup_sync")},
        {CS_ConfigTable::GetLocalPlayerFilePath_CRC_Backup(),
         Combine(sync, "vnuserdata_backup.crc_sync")},
        {CS_ConfigTable::GetCloudSyncFilePath(), Combine(sync, "PlayerData.zip")},
        {CS_ConfigTable::GetCloudSyncTempFilePath(), Combine(sync, "PlayerData.zip_Tmp")},
        {CS_ConfigTable::GetCloudSyncBackUpFilePath(), Combine(sync, "PlayerData.zip_Backup")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.path, c.expected);
    EXPECT_EQ(sync.substr(sync.size() - std::string("mmkv_sync_backup_1").size()),
              "mmkv_sync_backup_1");
    const std::string tool = CS_ConfigTable::GetToolFolderPath();
    EXPECT_EQ(tool, Combine(UserFileData::Instance()->RootFolder(), "mmkv_sync_output_1"));
    EXPECT_EQ(CS_ConfigTable::GetLocalPlayerFilePath_Tool_Main(), Combine(tool, "vnuserdata_sync"));
    EXPECT_EQ(CS_ConfigTable::GetLocalPlayerFilePath_Tool_CRC_Backup(),
              Combine(tool, "vnuserdata_backup.crc_sync"));
    EXPECT_EQ(CS_ConfigTable::GetCloudSyncFileToolPath(), Combine(tool, "PlayerData.zip"));
    EXPECT_EQ(CS_ConfigTable::GetGoogleClientID(), "");
    EXPECT_STREQ(CS_ConfigTable::cs_gameName, "flaskwise");
}

// Two data folders play two devices on one cloud folder, A with 300 coins and B with 12. B's plain
// upload must leave A's copy alone; it changes when B's player picks the local save.
TEST_F(CloudSyncTest, TwoDevicesOnOneCloudNeverOverwriteEachOtherUnasked) {
    testsupport::TempDir a, b, shared;
    ShareCloud(a.Path(), shared.Path());
    ShareCloud(b.Path(), shared.Path());
    // A device change is a full stop and start on another data folder. Begin follows so that the
    // new run has its hooks and is past its first five seconds.
    const auto device = [this](const std::string& path) {
        Stop();
        folder = path;
        Start();
        Begin();
    };
    // Device A writes the cloud copy.
    device(a.Path());
    CoinManager::Instance()->SetCoinCount(300);
    UserFileData::Instance()->UploadZipData();
    const auto aCopy = engine::Files::ReadBytes(CloudCopy(shared.Path()));
    ASSERT_TRUE(aCopy);

    // Device B, still signed in from an earlier run, uploads before this run
    // compared anything: the other device's copy stays.
    device(b.Path());
    Sdk()->Answer("iGgAlL", std::int32_t{1});
    CoinManager::Instance()->SetCoinCount(12);
    // One more call than this count shows that the request did reach the platform, so it was
    // refused there and not held back earlier by the throttle.
    const size_t asked = Sdk()->CallsOf("ulFiF").size();
    CloudSyncManager::UploadData();
    EXPECT_EQ(Sdk()->CallsOf("ulFiF").size(), asked + 1) << "asked, and refused";
    EXPECT_EQ(engine::Files::ReadBytes(CloudCopy(shared.Path())), aCopy);

    // Its automatic run finds the other device's save and offers the choice.
    seen.clear();
    CloudSyncManager::StartCloudSync(CSLoginType::Google);
    rt->RunFor(3);
    EXPECT_EQ(seen, (Lines{"loading", "select", "close", "close", "end"}));
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->coins, "300");
    // Keeping its own save replaces the cloud copy.
    CloudSyncManager::SaveData(true);
    EXPECT_NE(engine::Files::ReadBytes(CloudCopy(shared.Path())), aCopy);
}

// The limit counts from the start of the run and from the last upload that passed; a refused call
// does not restart it.
TEST_F(CloudSyncTest, UploadsPassOnlyMoreThanFiveSecondsApartAndNeverInTheFirstFive) {
    Restart();  // a fresh run: its clock starts again
    Sdk()->Answer("iGgAlL", std::int32_t{1});
    CloudSyncManager::ResetUploads();
    const struct {
        double after;  // seconds run before the call
        int total;
    } steps[] = {{0, 0}, {4.9, 0}, {1.2, 1}, {2, 1}, {2.9, 1}, {0.2, 2}, {0.1, 2}};
    // On the run's clock the calls come at 0, 4.9, 6.1, 8.1, 11.0, 11.2 and 11.3 seconds. The one
    // at 6.1 passes. At 11.0 only 4.9 seconds have gone since then, so it is refused; at 11.2 it
    // is 5.1 and the call passes.
    for (const auto& s : steps) {
        if (s.after > 0) rt->RunFor(s.after);
        CloudSyncManager::UploadData();
        EXPECT_EQ(CloudSyncManager::UploadCount(), s.total) << s.after;
    }
}

// The comparison is by text, so a "0" put before the coins makes a difference though the number is
// equal. The date and the game version do not count.
TEST_F(CloudSyncTest, SummariesAgreeOnTheirKeyFieldsAsText) {
    const CS_MyData base = Local();
    struct Case {
        const char* what;
        void (*change)(CS_MyData&);
        bool same;
    } cases[] = {
        {"date", [](CS_MyData& d) { d.time = "19991231"; }, true},
        {"version", [](CS_MyData& d) { d.GameVersion = "999"; }, true},
        {"leading zero", [](CS_MyData& d) { d.coins = "0" + d.coins; }, false},
        {"level", [](CS_MyData& d) { d.maxlevel = "77"; }, false},
        {"faucet", [](CS_MyData& d) { d.propFaucet = "3"; }, false},
        {"best score", [](CS_MyData& d) { d.bestscore = "3"; }, false},
        {"level time", [](CS_MyData& d) { d.levelTime = "3"; }, false},
    };
    for (const Case& c : cases) {
        CS_MyData other = base;
        c.change(other);
        EXPECT_EQ(CloudSyncManager::DataCompare(other, base), c.same) << c.what;
    }
}

// No frames are run, so these words come during the calls themselves. The first automatic run
// shows the hint; the second just closes and ends.
TEST_F(CloudSyncTest, WithNobodySignedInTheDailyHintShowsOnceAndUploadsAreRefused) {
    Sdk()->Answer("iGgAlL", std::int32_t{0});
    Sdk()->Answer("iFAlL", std::int32_t{0});
    CloudSyncManager::StartCloudSync(CSLoginType::Google);
    CloudSyncManager::StartCloudSync(CSLoginType::Google);
    EXPECT_EQ(seen, (Lines{"close", "end", "hint", "close", "end"}));
    // Sync abandoned: a signed-in device still uploads nothing until a run turns it on.
    Sdk()->Answer("iGgAlL", std::int32_t{1});
    // The account answers as signed in by now, so the refusal below comes from the abandoned sync.
    // An upload refused this way makes no platform call, yet still sends "close" and "end".
    CloudSyncManager::SkipCloudSync();
    seen.clear();
    CloudSyncManager::UploadData();
    EXPECT_TRUE(Sdk()->CallsOf("ulFiF").empty());
    EXPECT_EQ(seen, (Lines{"close", "end"}));
}

}  // namespace

// The first sign-in leaves the account known. The second must skip the platform's sign-in, which
// shows in an unchanged call count and in the log, where the sign-in line is missing and the next
// state's is present.
TEST_F(CloudSyncTest, ASignInOnAnAccountStillSignedInGoesOnWithoutSigningInAgain) {
    SignInGoogle();
    rt->RunFor(3);
    ASSERT_EQ(CloudSyncManager::GetCurLoginType(), CSLoginType::Google);
    const size_t signIns = Sdk()->CallsOf("VNLgGg").size();
    ASSERT_EQ(signIns, 1u);
    seen.clear();
    testsupport::LogLines logs;
    SignInGoogle();
    // State 1 is the wait for the platform's answer, so 2 or more without a frame run shows that
    // the wait was skipped.
    EXPECT_GE(CS_Mgr::GetInstance()->GetLoginState(), 2) << "signed in at once";
    rt->RunFor(3);
    EXPECT_EQ(Sdk()->CallsOf("VNLgGg").size(), signIns);
    EXPECT_TRUE(logs.Containing("Google登陆中").empty());
    EXPECT_FALSE(logs.Containing("MyCloudSync:CS3_FBaseCfgState").empty());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "loading");
    EXPECT_EQ(seen.back(), "end");
}

// The failure is reported inside the call. State and flag must be back at rest afterwards, and the
// last check starts a real sign-in that reaches state 1.
TEST_F(CloudSyncTest, ASignInWithNoPlatformFailsAtOnceAndLeavesTheNextSignInFree) {
    CloudSyncManager::LoginCloudSync(CSLoginType::None);
    EXPECT_EQ(seen, (Lines{"close", "end", "fail -1"}));
    EXPECT_EQ(CS_Mgr::GetInstance()->GetLoginState(), 0);
    EXPECT_FALSE(CS_Mgr::GetInstance()->cloudSyncFlag());
    seen.clear();
    SignInGoogle();
    EXPECT_EQ(CS_Mgr::GetInstance()->GetLoginState(), 1) << "the next sign-in starts";
}

// The answer arrives twice on a foreign thread. Both events are queued and handled in later frames
// on the main thread, where the second must not start the following steps again.
TEST_F(CloudSyncTest, ASignInAnsweredTwiceFromAnotherThreadGoesOnOnceOnTheMainThread) {
    Sdk()->AnswerWithEvents("VNLgGg", {});  // the platform answers later, from its own thread
    Sdk()->AnswerWithEvents("gtFiMD", {{59, "{}"}});
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id loadingOn;
    CloudSyncManager::InstanceLoadingPanel = [&] {
        loadingOn = std::this_thread::get_id();
        seen.push_back("loading");
    };
    SignInGoogle();
    rt->RunFor(2);
    EXPECT_EQ(CS_Mgr::GetInstance()->GetLoginState(), 1) << "waiting for the platform";
    Sdk()->Answer("iGgAlL", std::int32_t{1});
    std::thread platform([] {
        Sdk()->Fire(75);
        Sdk()->Fire(75);
    });
    // Joining first makes sure both events have been fired. No frame has run since, so a state
    // other than 1 would mean that a handler ran on the platform's thread.
    platform.join();
    EXPECT_EQ(CS_Mgr::GetInstance()->GetLoginState(), 1) << "queued for the main thread";
    rt->RunFor(3);
    EXPECT_EQ(loadingOn, mainThread);
    EXPECT_EQ(seen, (Lines{"loading", "success", "close", "end"}));
}

// End to end: the game starts against the loopback content host serving the
// small content tree of tests/fixtures/content, downloads a skin pack into use
// (the skin registry lists it), and a later start swaps a waiting update in.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GameStoreFixture.h"
#include "PackBytes.h"
#include "ShellTestViews.h"
#include "ZipBytes.h"
#include "engine/Files.h"
#include "events/GameFestivalManager.h"
#include "levels/RemoteBottleManager.h"
#include "remote/DownloadManager.h"
#include "remote/RemoteSettings.h"
#include "remote/ResDownloadManager.h"
#include "shell/GameRun.h"
#include "shell/openview/OpenViewManager.h"
#include "support/LogLines.h"
#include "support/LoopbackHttpServer.h"

namespace gametest {
namespace {

namespace Files = engine::Files;
namespace fs = std::filesystem;

SHELL_STAND_IN(ContentPlayView, "GameLayer");
SHELL_STAND_IN(ContentHomeView, "HomeGuideBarLayer");

class ContentDownloadTest : public GameStoreTest {
  protected:
    ContentDownloadTest() {
        OpenViewManager::Reset();
        views.Use<ContentPlayView>("GameLayer");
        views.Use<ContentHomeView>("HomeGuideBarLayer");
        fs::copy(testsupport::Fixture("content"), tree.Path(), fs::copy_options::recursive);
        server.ServeFolder(tree.Path());
        remote::RemoteSettings::Values v;
        v.contentHost = server.BaseUrl();
        remote::RemoteSettings::Override(v);
    }
    ~ContentDownloadTest() override {
        remote::RemoteSettings::Override(std::nullopt);
        OpenViewManager::Reset();
    }
    void Launch() {
        ResDownloadManager::CanDownloadAsset = false;
        engine::CreateObject("GameRun")->AddComponent<GameRun>();
    }
    bool Listed(int skin) {
        const auto& skins = RemoteBottleManager::GetInstance()->RemoteBottles;
        return std::find(skins.begin(), skins.end(), skin) != skins.end();
    }
    std::string State() {
        return GameFrameWork::UserFileData::Instance()->GetStringForKeyExtra("BottleDownload_25");
    }
    std::string Served(const std::string& file) const {
        const auto bytes = Files::ReadBytes(tree.Path() + file).value();
        return std::string(bytes.begin(), bytes.end());
    }
    // The skin pack's second edition: other bottle angles.
    std::string SecondEdition() const {
        return gametest::EditedPack(Served("/packs/skins/25.ab"), "Config",
                                    "Key,Value,N0,N1,N2,N3,S0,S1,S2,S3\nSerial,4\n"
                                    "Start,,46,64,72,82,46,64,72,82\n"
                                    "End,,56,68,78,90,62,75,90,90\n");
    }
    // Replaces every `from` in a served file by `to`.
    static void Edit(const std::string& path, const std::string& from, const std::string& to) {
        std::string text = Files::ReadText(path).value();
        for (size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), to);
        ASSERT_TRUE(Files::WriteAtomic(path, text));
    }
    // Publishes a second edition of the pack: every version in the chain rises.
    void PublishSecondEdition(const std::string& pack) {
        auto edit = [&](const std::string& file, const std::string& from, const std::string& to) {
            Edit(tree.Path() + file, from, to);
        };
        // The group manifest carries the total manifest's digest, so it rises too.
        edit("/config/androidNew/ResDownloadManager/GroupConfig.csv", "RemoteVersion,1,",
             "RemoteVersion,2,");
        edit("/config/total/TotalConfig.csv", "Version,,1,", "Version,,2,");
        edit("/config/total/TotalConfig.csv", "1,BottleDownload,1,", "1,BottleDownload,2,");
        edit("/tables/BottleDownload.csv", "Version,,1,", "Version,,2,");
        edit("/tables/BottleDownload.csv", "2,25,1,", "2,25,2,");
        ASSERT_TRUE(Files::WriteAtomic(tree.Path() + "/packs/skins/25.ab", pack));
    }
    // Requests of any method for `path`, or of `method` only.
    size_t Asked(const std::string& path, const std::string& method = {}) const {
        size_t n = 0;
        for (size_t i = 0; i < server.RequestCount(); ++i)
            n += server.Request(i).target == path &&
                 (method.empty() || server.Request(i).method == method);
        return n;
    }

    StandIns views;
    testsupport::TempDir tree;
    testsupport::LoopbackHttpServer server;
};

// The served pack is a real skin bundle: every start loads it without a word
// of complaint in the log.
TEST_F(ContentDownloadTest, ASkinPackArrivesIntoUseAndALaterUpdateIsSwappedInAtTheNextStart) {
    const std::string use = data.Path() + "/Use_BottleDownload/25.ab";
    const std::string update = data.Path() + "/Update_BottleDownload/25.ab";
    const std::string first = Served("/packs/skins/25.ab");
    const std::string second = SecondEdition();
    testsupport::LogLines log;
    Launch();
    ASSERT_TRUE(rt->StepUntil([&] { return Listed(25); }, 1.0 / 60.0));
    EXPECT_EQ(Files::ReadText(use), first);
    EXPECT_EQ(State(), "use_1");
    EXPECT_EQ(RemoteBottleManager::GetInstance()->GetStorePath(25), use);
    EXPECT_EQ(Asked("/packs/skins/5.ab"), 0u) << "a built-in skin is never requested";

    // The next edition arrives while a copy is in use: it waits beside it.
    PublishSecondEdition(second);
    Restart();
    Launch();
    ASSERT_TRUE(rt->StepUntil([&] { return State() == "update_2"; }, 1.0 / 60.0));
    EXPECT_EQ(Files::ReadText(update), second);
    EXPECT_EQ(Files::ReadText(use), first);

    // The start after that swaps it in before the skins are loaded.
    Restart();
    Launch();
    ASSERT_TRUE(rt->StepUntil([&] { return Listed(25); }, 1.0 / 60.0));
    rt->RunFor(1);
    EXPECT_EQ(Files::ReadText(use), second);
    EXPECT_FALSE(Files::Exists(update));
    EXPECT_EQ(State(), "use_2");
    EXPECT_EQ(log.Containing("SingleABLoader"), std::vector<std::string>{});
    EXPECT_EQ(log.Containing("RemoteBottleManager"), std::vector<std::string>{});
}

// The bottle table published as an archive saved under the table's own name:
// an archive without the table leaves the table in use byte for byte and the
// downloaded skin listed, is asked for again at the next start, and a mended
// manifest brings the new table in.
TEST_F(ContentDownloadTest, ABottleTableArchiveWithoutItsTableKeepsTheSkinsUntilItIsMended) {
    const std::string inUse = data.Path() + "/LocalResConfig/BottleDownload.csv";
    const std::string total = tree.Path() + "/config/total/TotalConfig.csv";
    const std::string group = tree.Path() + "/config/androidNew/ResDownloadManager/GroupConfig.csv";
    Launch();
    ASSERT_TRUE(rt->StepUntil([&] { return Listed(25); }, 1.0 / 60.0));
    const std::string first = Files::ReadText(inUse).value();

    // A new edition of the table, zipped: the archive holds no table.
    auto publish = [&](int edition, const std::string& archive) {
        const std::string was = std::to_string(edition - 1), now = std::to_string(edition);
        Edit(group, "RemoteVersion," + was + ",", "RemoteVersion," + now + ",");
        Edit(total, "Version,," + was + ",", "Version,," + now + ",");
        Edit(total,
             edition == 2 ? "1,BottleDownload,1,@HOST@/tables/BottleDownload.csv," +
                                std::string("LocalResConfig,BottleDownload.csv,") +
                                "@MD5 /tables/BottleDownload.csv@,0,,0"
                          : "/tables/Bad.zip,",
             edition == 2 ? "1,BottleDownload,2,@HOST@/tables/" + archive +
                                ",LocalResConfig,BottleDownload.csv,,1,LocalResConfig/"
                                "BottleDownload,1"
                          : "/tables/" + archive + ",");
    };
    ASSERT_TRUE(
        Files::WriteAtomic(tree.Path() + "/tables/Bad.zip", ZipOf({{"notes/readme.txt", "R"}})));
    publish(2, "Bad.zip");
    // The job manager of the run in progress (each start makes its own).
    auto jobs = [] { return GameFrameWork::Download::DownloadManager::GetInstance(); };
    for (size_t start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start) + " with the bad archive");
        Restart();
        Launch();
        ASSERT_TRUE(rt->StepUntil(
            [&] {
                return Asked("/tables/Bad.zip", "GET") == start && jobs()->RetryWaitingCount() > 0;
            },
            1.0 / 60.0));
        rt->RunFor(1);
        EXPECT_EQ(Files::ReadText(inUse), first);
        EXPECT_FALSE(Files::Exists(data.Path() + "/LocalResConfig/BottleDownload"));
        EXPECT_FALSE(Files::Exists(data.Path() + "/LocalResConfig/BottleDownload.zip"));
        EXPECT_TRUE(Listed(25));
        EXPECT_EQ(State(), "use_1");
        EXPECT_EQ(ResDownloadManager::GetInstance()->GetAssetItemState("BottleDownload", "2"),
                  AssetState::CanUse);
    }

    // The mended manifest names an archive that holds the table.
    std::string second = first;
    for (size_t at; (at = second.find("Version,,1,")) != std::string::npos;)
        second.replace(at, 11, "Version,,2,");
    ASSERT_TRUE(Files::WriteAtomic(tree.Path() + "/tables/Good.zip",
                                   ZipOf({{"BottleDownload.csv", second}})));
    publish(3, "Good.zip");
    Restart();
    Launch();
    ASSERT_TRUE(rt->StepUntil([&] { return ResDownloadManager::CanDownloadAsset && Listed(25); },
                              1.0 / 60.0));
    EXPECT_EQ(Files::ReadText(inUse), second);
    EXPECT_EQ(Files::ReadText(data.Path() + "/LocalResConfig/BottleDownload/BottleDownload.csv"),
              second);
    EXPECT_EQ(Asked("/tables/Bad.zip", "GET"), 2u);
    EXPECT_EQ(State(), "use_1");
}

TEST_F(ContentDownloadTest, TheRecurringFestivalsBundleArrivesIntoUse) {
    const std::string use = data.Path() + "/Use_CyclicalDownload/cyclicalfestivalres.ab";
    Launch();
    ASSERT_TRUE(rt->StepUntil([&] { return Files::Exists(use); }, 1.0 / 60.0));
    EXPECT_EQ(Files::ReadBytes(use),
              Files::ReadBytes(tree.Path() + "/packs/cyclical/cyclicalfestivalres.ab"));
}

TEST_F(ContentDownloadTest, TheFestivalsBundleArrivesIntoUseAndConfiguresTheFestival) {
    const std::string use = data.Path() + "/Use_FestivalDownload/myfestivalres.ab";
    Launch();
    auto* festivals = GameFestivalManager::GetInstance();
    ASSERT_TRUE(rt->StepUntil(
        [&] { return Files::Exists(use) && !festivals->FocusFestivalID().empty(); }, 1.0 / 60.0));
    EXPECT_EQ(Files::ReadBytes(use),
              Files::ReadBytes(tree.Path() + "/packs/festival/myfestivalres.ab"));
    EXPECT_TRUE(festivals->CheckIsFestivalResDownLoadFinish());
    EXPECT_EQ(festivals->FocusFestivalID(), "spring_2027");
    EXPECT_NE(festivals->FestivalAtlas(), nullptr);
}

// The festival's table gives no digest: a sign-in page served in the pack's
// place is refused before it is marked in use, and fetched again on retry.
TEST_F(ContentDownloadTest, AFestivalPackThatIsNoBundleIsNeverTakenIntoUseAndIsFetchedAgain) {
    const std::string pack = tree.Path() + "/packs/festival/myfestivalres.ab";
    const std::string use = data.Path() + "/Use_FestivalDownload/myfestivalres.ab";
    const auto good = Files::ReadBytes(pack).value();
    ASSERT_TRUE(Files::WriteAtomic(pack, "<html><body>Sign in to use this network</body></html>"));
    auto state = [] {
        return GameFrameWork::UserFileData::Instance()->GetStringForKeyExtra(
            "FestivalDownload_myfestivalres");
    };
    Launch();
    ASSERT_TRUE(
        rt->StepUntil([&] { return Asked("/packs/festival/myfestivalres.ab") >= 2; }, 1.0 / 60.0));
    // The refusal is in and its retry waits; the clock stands still meanwhile.
    auto* jobs = GameFrameWork::Download::DownloadManager::GetInstance();
    ASSERT_TRUE(rt->StepUntil([&] { return jobs->RetryWaitingCount() > 0; }, 0));
    EXPECT_FALSE(Files::Exists(use));
    EXPECT_NE(state(), "use_1");
    EXPECT_TRUE(GameFestivalManager::GetInstance()->FocusFestivalID().empty());

    ASSERT_TRUE(Files::WriteAtomic(pack, std::string(good.begin(), good.end())));
    auto* festivals = GameFestivalManager::GetInstance();
    ASSERT_TRUE(rt->StepUntil(
        [&] { return Files::Exists(use) && !festivals->FocusFestivalID().empty(); }, 0.1));
    EXPECT_EQ(state(), "use_1");
    EXPECT_EQ(festivals->FocusFestivalID(), "spring_2027");
}

// An older build marked a sign-in page in use: the copy is not counted as
// usable, so the real pack is fetched, takes its place and is loaded.
TEST_F(ContentDownloadTest, ABrokenFestivalPackLeftInUseIsFetchedAgainAndReplaced) {
    const std::string use = data.Path() + "/Use_FestivalDownload/myfestivalres.ab";
    ASSERT_TRUE(Files::CreateDirectories(Files::DirectoryName(use)));
    ASSERT_TRUE(Files::WriteAtomic(use, "<html><body>Sign in</body></html>"));
    GameFrameWork::UserFileData::Instance()->SetStringForKeyExtra("FestivalDownload_myfestivalres",
                                                                  "use_1");
    Launch();
    auto* festivals = GameFestivalManager::GetInstance();
    ASSERT_TRUE(rt->StepUntil([&] { return !festivals->FocusFestivalID().empty(); }, 1.0 / 60.0));
    EXPECT_EQ(Files::ReadBytes(use),
              Files::ReadBytes(tree.Path() + "/packs/festival/myfestivalres.ab"));
    EXPECT_EQ(festivals->FocusFestivalID(), "spring_2027");
}

TEST_F(ContentDownloadTest, WithoutAContentHostNothingIsAskedAndTheGameRunsOnWhatItShips) {
    remote::RemoteSettings::Override(remote::RemoteSettings::Values{});
    Launch();
    rt->RunFor(10, 0.1);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(Files::IsDirectory(data.Path() + "/Use_BottleDownload"));
    EXPECT_FALSE(Listed(25));
}

}  // namespace
}  // namespace gametest

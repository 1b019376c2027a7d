// The leaderboard event's bundle download on a loopback server: fetched only
// when the version or the file is missing, unpacked checked into a staging
// folder, the version recorded last; the texts follow the game's language.

#include <gtest/gtest.h>

#include <algorithm>

#include "LeaderboardFixture.h"
#include "arena/leaderboard/LanguageControl.h"
#include "engine/BundleObjects.h"
#include "engine/render/SpriteSource.h"
#include "settings/PlayerSavedSetManager.h"
#include "support/LogLines.h"
#include "support/LoopbackHttpServer.h"
#include "support/SelfSignedTlsServer.h"

namespace gametest {
namespace {

using MyLeaderboard::DataController;
using MyLeaderboard::Downloader;
using MyLeaderboard::LanguageControl;
using MyLeaderboard::LanguageType;

// The base constructor leaves AssetsVersion at 1 and AssetsUrl empty, so each test here points
// AssetsUrl at a server before it starts a download.
class LeaderboardDownloadTest : public LeaderboardTest {
  public:
    LeaderboardDownloadTest() {
        downloader = Downloader::Instance();
        downloader->AddDownloadFinish([this] { ++finished; });
    }
    // Serves `archive` and downloads version `version` from it; true once finished.
    bool Download(const std::string& archive, int version) {
        server.ServeFiles({{"/lb.zip", archive}});
        DataController::AssetsUrl = server.BaseUrl() + "/lb.zip";
        DataController::AssetsVersion = version;
        // Both counts are taken before the call, so a finish or request that comes early still
        // shows as a rise. A download that is not needed also reports a finish, with no request at
        // all.
        const int before = finished;
        const size_t requests = server.RequestCount();
        downloader->DownloadAllAssets();
        // A failed download reports no finish, so the wait also ends once the downloader is idle.
        rt->StepUntil([&] { return finished > before || !downloader->Downloading(); }, 1.0 / 60,
                      10);
        // Without a finish this goes on until the server has counted the request, so callers do
        // not read RequestCount too early. After a finish the condition already holds.
        rt->StepUntil([&] { return finished > before || server.RequestCount() > requests; }, 0, 1);
        return finished > before;
    }
    int Version() { return downloader->GetLocalAssetsVersion(DataController::Id); }

    testsupport::LoopbackHttpServer server;
    Downloader* downloader = nullptr;
    int finished = 0;
};

TEST_F(LeaderboardDownloadTest, FetchedOnlyForANewVersionOrAMissingFile) {
    // Bundle() gives an empty string when packing fails; stopping here keeps that from showing up
    // as a download error.
    ASSERT_FALSE(LeaderboardArchive::Bundle().empty());
    ASSERT_TRUE(Download(LeaderboardArchive::Good(), 2));
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(Version(), 2);
    EXPECT_TRUE(engine::Files::Exists(downloader->BundlePath()));

    // The finish count goes from 1 to 2 while the request count stays at 1.
    EXPECT_TRUE(Download(LeaderboardArchive::Good(), 2));
    EXPECT_EQ(server.RequestCount(), 1u) << "same version and file: no request";

    // The record still says version 2 here, so the missing file alone must cause the fetch.
    engine::Files::Remove(downloader->BundlePath());
    EXPECT_TRUE(Download(LeaderboardArchive::Good(), 2));
    EXPECT_EQ(server.RequestCount(), 2u) << "a deleted file is fetched again";

    EXPECT_TRUE(Download(LeaderboardArchive::Good(), 3));
    EXPECT_EQ(server.RequestCount(), 3u);
    EXPECT_EQ(Version(), 3);
}

TEST_F(LeaderboardDownloadTest, ADamagedOrClimbingArchiveLeavesNoVersionRecord) {
    // A good download comes first, so that there is an old bundle to keep and a record of version
    // 2 to lose.
    ASSERT_TRUE(Download(LeaderboardArchive::Good(), 2));
    struct Case {
        const char* what;
        std::string archive;
    } cases[] = {
        {"damaged", "PK\x03\x04 not really a zip"},
        {"climbing", LeaderboardArchive::Zip({{"../escaped.txt", "x"},
                                              {"leaderboard.ab", LeaderboardArchive::Bundle()}})},
        {"without the bundle", LeaderboardArchive::Zip({{"other.ab", "x"}})},
    };
    int version = 3;
    for (const Case& c : cases) {
        // The cases ask for versions 3, 4 and 5, none of which was recorded before, so the version
        // check cannot skip the fetch.
        EXPECT_FALSE(Download(c.archive, version++)) << c.what << ": no finish reported";
        // Not 2: the earlier record is gone although the old bundle stays, so a later check finds
        // no matching version and fetches again.
        EXPECT_EQ(Version(), -1) << c.what;
        EXPECT_TRUE(engine::Files::Exists(downloader->BundlePath()))
            << c.what << ": old bundle kept";
    }
    // From a staging folder directly under RootPath, "../escaped.txt" would land here.
    EXPECT_FALSE(engine::Files::Exists(downloader->RootPath() + "/escaped.txt"));
    EXPECT_FALSE(engine::Files::Exists(downloader->RootPath() + "/leaderboard.staging"));
}

TEST_F(LeaderboardDownloadTest, AnUntrustedCertificateIsRefusedAndRetried) {
    testsupport::SelfSignedTlsServer tls;
    testsupport::LogLines log;
    DataController::AssetsUrl = tls.BaseUrl() + "/lb.zip";
    DataController::AssetsVersion = 2;
    downloader->DownloadAllAssets();
    const auto retries = [&] { return log.Containing("数据拉取失败时等待3秒继续拉取").size(); };
    ASSERT_TRUE(rt->StepUntil([&] { return retries() >= 1; }, 1.0 / 60, 10));
    // 3.5 s outlasts the 3 s wait named in the log line, so a second attempt can start and fail.
    rt->RunFor(3.5);
    EXPECT_TRUE(rt->StepUntil([&] { return retries() >= 2; }, 1.0 / 60, 10))
        << "tried again after 3 s";
    EXPECT_EQ(tls.Handshakes(), 0) << "the certificate is checked";
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Version(), -1);
}

TEST_F(LeaderboardDownloadTest, TheSetUpLoadsTheBundleOnceAndItsTextsFollowTheLanguage) {
    server.ServeFiles({{"/lb.zip", LeaderboardArchive::Good()}});
    DataController::AssetsUrl = server.BaseUrl() + "/lb.zip";
    Run()->InitConfig();
    ASSERT_TRUE(rt->StepUntil([&] { return Run()->IsInitConfig(); }, 1.0 / 60, 10));
    std::shared_ptr<MyLeaderboard::Downloader::AssetLoader> first, second;
    downloader->GetAssetLoaderAsyn(DataController::Id, [&](int, auto l) { first = l; });
    downloader->GetAssetLoaderAsyn(DataController::Id, [&](int, auto l) { second = l; });
    // No frame is run after the two requests, so both callbacks must have been called before
    // GetAssetLoaderAsyn returned.
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second) << "asked twice: the same loader at once";
    EXPECT_TRUE(Run()->GetSprite("head3"));
    EXPECT_FALSE(Run()->GetSprite("nothere"));
    EXPECT_TRUE(Run()->GetTemplate("RankLayer", false));

    LanguageControl::SetLanguageType(0);
    EXPECT_EQ(LanguageControl::GetText("7"), "Tournament");
    LanguageControl::SetLanguageType(7);
    EXPECT_EQ(LanguageControl::GetLanguageType(), LanguageType::CN);
    EXPECT_EQ(LanguageControl::GetText("7"), "锦标赛");
    LanguageControl::SetLanguageType(8);
    EXPECT_EQ(LanguageControl::GetLanguageType(), LanguageType::CN) << "8 changes nothing";
    PlayerSavedSetManager::GetInstance()->SetLanguage(1);  // the language screens' pick
    EXPECT_EQ(LanguageControl::GetLanguageType(), LanguageType::DE);
    EXPECT_EQ(LanguageControl::GetText("missing"), "");
    // The language is set through static calls and would outlive this test, so it is put back to
    // 0.
    LanguageControl::SetLanguageType(0);
}

TEST_F(LeaderboardDownloadTest, TheEventAtlasJoinsTheSpriteLookupAndANewVersionReplacesIt) {
    engine::render::SpriteImage image;
    // The name is unknown before the set-up, which shows that the later finds come from the event
    // bundle.
    EXPECT_FALSE(engine::render::RuntimeSprite::Registry().Find("rankdiban", image));
    server.ServeFiles({{"/lb.zip", LeaderboardArchive::Good()}});
    DataController::AssetsUrl = server.BaseUrl() + "/lb.zip";
    Run()->InitConfig();
    ASSERT_TRUE(rt->StepUntil([&] { return Run()->IsInitConfig(); }, 1.0 / 60, 10));
    ASSERT_TRUE(engine::render::RuntimeSprite::Registry().Find("rankdiban", image));
    // A copy is kept because the next Find writes into the same image.
    const std::string firstSheet = image.sheet;
    const auto bytes = Run()->GetSprite("rankdiban")->Bytes();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.bytes->begin(), image.bytes->end()));
    EXPECT_TRUE(engine::render::RuntimeSprite::Registry().Find("head10", image));

    // The base constructor set version 1, so 2 counts as new. The archive has the same content,
    // yet the sheet name must change: it goes with the load, not with the picture.
    ASSERT_TRUE(Download(LeaderboardArchive::Good(), 2));  // the runner loads the new bundle
    ASSERT_TRUE(engine::render::RuntimeSprite::Registry().Find("rankdiban", image));
    EXPECT_NE(image.sheet, firstSheet) << "the new version's sprite";
    EXPECT_FALSE(engine::render::RuntimeSprite::HoldsSheet(firstSheet)) << "the old one left";
}

}  // namespace
}  // namespace gametest

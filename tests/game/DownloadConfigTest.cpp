// The remote configuration table: downloaded 1 s after the built-in level
// table, its listed files fetched when their versions rose, and the
// "LevelConfig" file merged into the level table.

#include "remote/DownloadConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RemoteTestSupport.h"
#include "engine/Files.h"
#include "remote/DownloadManager.h"
#include "support/LoopbackHttpServer.h"

namespace {

namespace Files = engine::Files;
using testsupport::LoopbackHttpServer;

constexpr const char* kTablePath = "/dozazivor/Android/VNRemoteConfig.csv";

class DownloadConfigTest : public remotetest::RemoteTest {
  protected:
    void Publish(int version, int levelVersion, int otherVersion, const std::string& level1) {
        const std::string base = server.BaseUrl();
        files["/dozazivor/Android/VNRemoteConfig.csv"] =
            "ID,Name,downUrl,SaveRootPath,SaveFileName,Version\n"
            "int,string,string,string,string,int\n"
            "0,,,,," +
            std::to_string(version) +
            "\n"
            "1,LevelConfig," +
            base + "/files/levels.csv,levels,remote.csv," + std::to_string(levelVersion) +
            "\n"
            "2,Other," +
            base + "/files/other.csv,misc,other.csv," + std::to_string(otherVersion) +
            "\n"
            "3,Evil," +
            base + "/files/other.csv,..,evil.csv,1\n";
        files["/files/levels.csv"] = "level,data\n1," + level1 + "\n";
        files["/files/other.csv"] = "other";
        server.ServeFiles(files);
    }
    // Starts the game again with the table address set; the level manager
    // asks for the table 1 s after its built-in table.
    void Run() {
        Start();
        const size_t before = Gets(kTablePath);
        ASSERT_TRUE(rt->StepUntil(
            [&] { return Gets(kTablePath) > before && Jobs()->PendingJobCount() == 0; },
            1.0 / 60.0));
        rt->RunFor(1);
    }
    void Start() {
        remote::RemoteSettings::Values v;
        v.remoteConfigUrl = server.BaseUrl() + "/dozazivor/Android/VNRemoteConfig.csv";
        v.remoteConfigProductionPrefix = server.BaseUrl() + "/dozazivor";
        remote::RemoteSettings::Override(v);
        Restart();
        lm = LevelManager::Instance();
        dir = Files::Combine(data.Path(), "RemoteConfig");
    }
    // Steps until the table's attempt number `n` of this run has failed and
    // its error handling has run, with every download it started settled: the
    // clock stands still once the attempt is asked, so no retry overtakes it.
    bool TableFailed(size_t before, size_t n) {
        return rt->StepUntil([&] { return Gets(kTablePath) >= before + n; }, 0.05) &&
               rt->StepUntil(
                   [&] {
                       return Jobs()->PendingJobCount() == 0 && Jobs()->RetryWaitingCount() > 0;
                   },
                   0) &&
               Gets(kTablePath) == before + n;
    }
    static GameFrameWork::Download::DownloadManager* Jobs() {
        return GameFrameWork::Download::DownloadManager::Instance();
    }
    size_t Gets(const std::string& path) const {
        size_t n = 0;
        for (size_t i = 0; i < server.RequestCount(); ++i) n += server.Request(i).target == path;
        return n;
    }

    LoopbackHttpServer server;
    std::map<std::string, std::string> files;
    std::string dir;
};

TEST_F(DownloadConfigTest, FirstRunCopiesTheTableThenOnlyRisenRowsDownload) {
    const std::string remote1 = "1^1^1^1^0^0^0^0::remote_1";
    Publish(1, 1, 1, remote1);
    Run();
    EXPECT_TRUE(Files::Exists(Files::Combine(dir, "VNRemoteConfig.csv")));
    EXPECT_TRUE(Files::Exists(Files::Combine(dir, "VNRemoteConfigTemp.csv")))
        << "copied, not moved";
    EXPECT_EQ(Files::ReadText(Files::Combine(dir, "misc/other.csv")), "other");
    EXPECT_EQ(lm->LevelConfigDic.at(1), remote1);
    EXPECT_EQ(Gets("/files/levels.csv"), 1u);
    EXPECT_EQ(Gets("/files/other.csv"), 1u) << "the row leaving the folder is never fetched";
    EXPECT_FALSE(Files::Exists(Files::Combine(data.Path(), "evil.csv")));

    // Same version: nothing downloaded, the stored level file applies again.
    Publish(1, 2, 2, "2^2^2^2^0^0^0^0::ignored");
    Run();
    EXPECT_EQ(Gets("/files/levels.csv"), 1u);
    EXPECT_EQ(Gets("/files/other.csv"), 1u);
    EXPECT_EQ(lm->LevelConfigDic.at(1), remote1);

    // A newer table where only the level row rose: only that file comes.
    const std::string remote2 = "2^2^2^2^0^0^0^0::remote_2";
    Publish(2, 2, 1, remote2);
    Run();
    EXPECT_EQ(Gets("/files/levels.csv"), 2u);
    EXPECT_EQ(Gets("/files/other.csv"), 1u);
    EXPECT_EQ(lm->LevelConfigDic.at(1), remote2);
    EXPECT_FALSE(Files::Exists(Files::Combine(dir, "VNRemoteConfigTemp.csv"))) << "moved in";
}

// Every failed attempt at the table runs its error road: with no stored table
// nothing happens; with one, its level file is applied again and each listed
// file that is missing is fetched again (and a level file so fetched applied).
TEST_F(DownloadConfigTest, AFailedTableAppliesTheStoredLevelsAgainAndFetchesMissingFiles) {
    const std::string remote1 = "1^1^1^1^0^0^0^0::remote_1";
    Publish(1, 1, 1, remote1);
    const std::string table = files[kTablePath];
    files.erase(kTablePath);
    server.ServeFiles(files);
    const std::string builtIn = lm->LevelConfigDic.at(1);

    // A first run without the table: nothing applied, nothing else asked.
    Start();
    ASSERT_TRUE(TableFailed(0, 1));
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_FALSE(Files::Exists(Files::Combine(dir, "VNRemoteConfig.csv")));
    EXPECT_EQ(lm->LevelConfigDic.at(1), builtIn);

    // A run with the table stores it and its files.
    files[kTablePath] = table;
    server.ServeFiles(files);
    Run();
    ASSERT_EQ(lm->LevelConfigDic.at(1), remote1);
    const std::string levels = Files::Combine(dir, "levels/remote.csv");
    const std::string other = Files::Combine(dir, "misc/other.csv");

    // The next run cannot reach the table; one listed file has gone meanwhile.
    files.erase(kTablePath);
    server.ServeFiles(files);
    ASSERT_TRUE(Files::Remove(other));
    Start();
    const size_t before = Gets(kTablePath);
    ASSERT_TRUE(TableFailed(before, 1));
    EXPECT_EQ(Files::ReadText(other), "other") << "fetched again";
    EXPECT_EQ(Gets("/files/other.csv"), 2u);
    EXPECT_EQ(Gets("/files/levels.csv"), 1u) << "a file that is there is not fetched";

    // The stored level file is applied again at the next failure.
    const std::string edited = "1^1^1^1^0^0^0^0::edited";
    ASSERT_TRUE(Files::WriteAtomic(levels, "level,data\n1," + edited + "\n"));
    EXPECT_EQ(lm->LevelConfigDic.at(1), remote1);
    ASSERT_TRUE(TableFailed(before, 2));
    EXPECT_EQ(lm->LevelConfigDic.at(1), edited);

    // A missing level file is fetched again and applied once it is in.
    const std::string served = "2^2^2^2^0^0^0^0::served";
    files["/files/levels.csv"] = "level,data\n1," + served + "\n";
    server.ServeFiles(files);
    ASSERT_TRUE(Files::Remove(levels));
    ASSERT_TRUE(TableFailed(before, 3));
    EXPECT_EQ(Gets("/files/levels.csv"), 2u);
    EXPECT_EQ(lm->LevelConfigDic.at(1), served);
    EXPECT_EQ(Gets("/files/other.csv"), 2u);
    EXPECT_EQ(Files::ReadText(Files::Combine(dir, "VNRemoteConfig.csv")), table)
        << "the stored table stays";
}

// The table and its files are text: one that declares more than a few
// megabytes is refused before its body, and the rest goes on.
TEST_F(DownloadConfigTest, TheTableAndItsFilesAreRefusedPastAFewMegabytes) {
    const std::string pad(5 << 20, 'x');
    for (bool bigTable : {false, true}) {
        SCOPED_TRACE(bigTable ? "the table" : "a listed file");
        Files::RemoveAll(Files::Combine(data.Path(), "RemoteConfig"));
        const std::string remote1 = "1^1^1^1^0^0^0^0::remote_1";
        Publish(1, 1, 1, remote1);
        if (bigTable)
            files[kTablePath] += "9,Pad,,,," + pad + "\n";
        else
            files["/files/other.csv"] = pad;
        server.ServeFiles(files);
        Run();
        EXPECT_FALSE(Files::Exists(Files::Combine(dir, "misc/other.csv")));
        EXPECT_EQ(Files::Exists(Files::Combine(dir, "VNRemoteConfig.csv")), !bigTable);
        EXPECT_EQ(Files::ReadText(Files::Combine(dir, "levels/remote.csv")).has_value(), !bigTable);
    }
}

TEST_F(DownloadConfigTest, WithoutAnAddressNothingIsAsked) {
    Publish(1, 1, 1, "1^1^1^1^0^0^0^0::remote_1");
    remote::RemoteSettings::Override(remote::RemoteSettings::Values{});
    Restart();
    rt->RunFor(5, 0.1);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(Files::Exists(Files::Combine(data.Path(), "RemoteConfig/VNRemoteConfig.csv")));
}

}  // namespace

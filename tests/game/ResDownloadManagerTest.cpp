// The manifest chain, resource requests and states, against the loopback
// content host on a running game store.

#include "remote/ResDownloadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "GameStoreFixture.h"
#include "PackBytes.h"
#include "ZipBytes.h"
#include "engine/Files.h"
#include "native/DesktopSdk.h"
#include "remote/DownloadManager.h"
#include "remote/MyDownloadManager.h"
#include "remote/RemoteSettings.h"
#include "support/LogLines.h"
#include "support/LoopbackHttpServer.h"

namespace {

using gametest::PackBytes;
using gametest::ZipOf;
using testsupport::LoopbackHttpServer;
namespace Files = engine::Files;

const char* kTotalHeader =
    "Key,Name,Version,DownUrl,SaveRootPath,SaveFileName,Md5,IsUnzip,UnzipPath,IsDeleAfterUnzip\n"
    "int,string,int,string,string,string,string,int,string,int\n";
const char* kTableHeader =
    "Key,Name,Version,FileRoot,DownUrl,SaveFileName,Md5,IsUnzip,UnzipPath,IsDeleAfterUnzip,"
    "FirebaseKey,FirebaseGroup\n"
    "int,string,int,string,string,string,string,int,string,int,string,int\n";
// The session events' thresholds: their header and type row, then one event.
const char* kSessionHeader =
    "ID,Event_Str,Inter,Video,Play_Game,Success_Game,Session_Num,Session_Length,Hour_Limit,"
    "Repeat,Login_Day,Success_Ads,Facebook,Version\n"
    "int,string,int,int,int,int,int,int,int,int,int,int,int,int\n";
const char* kSessionRows = "1,first_session,0,0,0,0,1,0,48,0,0,0,1,0\n";

std::string SessionTable(int version) {
    return std::string(kSessionHeader) + "Version,,0,0,0,0,0,0,0,0,0,0,0," +
           std::to_string(version) + "\n" + kSessionRows;
}

class ResDownloadTest : public gametest::GameStoreTest {
  protected:
    ResDownloadTest() {
        ResDownloadManager::CanDownloadAsset = false;
        UseHost();
    }
    ~ResDownloadTest() override { remote::RemoteSettings::Override(std::nullopt); }

    void UseHost() {
        remote::RemoteSettings::Values v;
        v.contentHost = host->BaseUrl();
        remote::RemoteSettings::Override(v);
        rdm = ResDownloadManager::GetInstance();
        rdm->AssetTableDownloadOverCallback = [this](const DownloadUnitPtr& u) {
            tablesReady.push_back(u->name);
        };
    }
    void Restart() {
        gametest::GameStoreTest::Restart();
        ResDownloadManager::CanDownloadAsset = false;
        UseHost();
    }
    // Publishes a content tree: group manifest (version, group list), a total
    // manifest (version, rows) and the files.
    void Publish(int groupVersion, const std::string& groups, int totalVersion,
                 const std::string& totalRows) {
        const std::string base = host->BaseUrl();
        const std::string total = std::string(kTotalHeader) + "Version,," +
                                  std::to_string(totalVersion) + ",,,,,,,\n" + totalRows;
        files["/total/TotalConfig.csv"] = total;
        files["/config/androidNew/ResDownloadManager/GroupConfig.csv"] =
            "Key,Value,Md5\nint,string,string\nRemoteVersion," + std::to_string(groupVersion) +
            ",\nGroupValue," + groups + ",\nA," + base + "/config_dev/total/TotalConfig.csv," +
            LoopbackHttpServer::Md5Hex(total) + "\nB," + base + "/total/TotalConfig.csv," +
            LoopbackHttpServer::Md5Hex(total) + "\n";
        files["/config/total/TotalConfig.csv"] = total;
        host->ServeFiles(files);
    }
    std::string TableRow(const std::string& name, int version, const std::string& key = "1") {
        return key + "," + name + "," + std::to_string(version) + "," + host->BaseUrl() +
               "/tables/" + name + ".csv,LocalResConfig," + name + ".csv,,0,,0\n";
    }
    void PublishTable(const std::string& name, int version, const std::string& rows) {
        files["/tables/" + name + ".csv"] = std::string(kTableHeader) + "Version,," +
                                            std::to_string(version) + ",," + host->BaseUrl() +
                                            "/packs/FileRoot/,,,,,,,0\n" + rows;
        host->ServeFiles(files);
    }
    // A start's manifest chain until every table is current; `dt` > 0 lets
    // the waits between failed attempts pass.
    bool Chain(double dt = 0) {
        rdm->ReadLocalBackupsConfig("GroupConfigBackups");
        rdm->ReadLocalResConfig("LocalResConfig");
        rdm->StartDownloadGroupConfig();
        return rt->StepUntil([&] { return settled(); }, dt);
    }
    std::function<bool()> settled = [this] {
        return ResDownloadManager::CanDownloadAsset && rdm->configQueue.empty() &&
               !rdm->configIsDownloading;
    };
    std::string Extra(const std::string& key) {
        return GameFrameWork::UserFileData::Instance()->GetStringForKeyExtra(key);
    }
    size_t Asked(const char* method, const std::string& path) const {
        size_t n = 0;
        for (size_t i = 0; i < host->RequestCount(); ++i)
            n += host->Request(i).method == method && host->Request(i).target == path;
        return n;
    }
    size_t Fetched(const std::string& path) const { return Asked("GET", path); }
    // A start on an empty data folder.
    void FreshStart() {
        for (const char* dir : {"/GroupConfigBackups", "/LocalResConfig", "/RemoteTempDir"})
            Files::RemoveAll(data.Path() + dir);
        Restart();
        rdm->Init();
    }

    LoopbackHttpServer server;
    // The content host in use, which the manifests name.
    LoopbackHttpServer* host = &server;
    std::map<std::string, std::string> files;
    ResDownloadManager* rdm = nullptr;
    std::vector<std::string> tablesReady;
};

TEST_F(ResDownloadTest, ManifestChainAcceptsNewerManifestsAndDownloadsChangedTables) {
    Publish(1, "A^10", 1, TableRow("BottleDownload", 2));
    PublishTable("BottleDownload", 2, "");
    ASSERT_TRUE(Chain());
    EXPECT_EQ(Extra("PlayerResGroup"), "A");
    EXPECT_TRUE(Files::Exists(data.Path() + "/GroupConfigBackups/GroupConfig.csv"));
    EXPECT_TRUE(Files::Exists(data.Path() + "/GroupConfigBackups/TotalConfig.csv"));
    EXPECT_TRUE(Files::Exists(data.Path() + "/LocalResConfig/BottleDownload.csv"));
    EXPECT_EQ(tablesReady, std::vector<std::string>{"BottleDownload"});
    EXPECT_EQ(Fetched("/config/total/TotalConfig.csv"), 1u) << "config_dev becomes config";

    // Next start: an equal group version is not accepted (the old group list
    // stays), the table is current and only announced.
    Restart();
    tablesReady.clear();
    Publish(1, "B^10", 1, TableRow("BottleDownload", 2));
    ASSERT_TRUE(Chain());
    EXPECT_NE(Files::ReadText(data.Path() + "/GroupConfigBackups/GroupConfig.csv")->find("A^10"),
              std::string::npos);
    EXPECT_EQ(tablesReady, std::vector<std::string>{"BottleDownload"});
    EXPECT_EQ(Fetched("/tables/BottleDownload.csv"), 1u);

    // A local table of version 3 against a listed 2 is downloaded again.
    Restart();
    PublishTable("BottleDownload", 3, "");
    ASSERT_TRUE(Files::WriteAtomic(data.Path() + "/LocalResConfig/BottleDownload.csv",
                                   files["/tables/BottleDownload.csv"]));
    PublishTable("BottleDownload", 2, "");
    Publish(2, "A^10", 2, TableRow("BottleDownload", 2));
    ASSERT_TRUE(Chain());
    EXPECT_EQ(Fetched("/tables/BottleDownload.csv"), 2u);
}

// The group manifest may name its total manifest under "config_dev": every
// one in the address is asked for under "config".
TEST_F(ResDownloadTest, EveryConfigDevInTheTotalManifestsAddressBecomesConfig) {
    const struct {
        const char* named;
        const char* asked;
    } cases[] = {
        {"/config_dev/total/TotalConfig.csv", "/config/total/TotalConfig.csv"},
        {"/config_dev/total/config_dev/TotalConfig.csv", "/config/total/config/TotalConfig.csv"},
        {"/total/TotalConfig.csv", "/total/TotalConfig.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        FreshStart();
        const std::string total = std::string(kTotalHeader) + "Version,,1,,,,,,,\n";
        files = {{c.asked, total},
                 {"/config/androidNew/ResDownloadManager/GroupConfig.csv",
                  "Key,Value,Md5\nRemoteVersion,1,\nGroupValue,A^10,\nA," + server.BaseUrl() +
                      c.named + "," + LoopbackHttpServer::Md5Hex(total) + "\n"}};
        server.ServeFiles(files);
        const size_t before = Fetched(c.asked);
        rdm->StartDownloadGroupConfig();
        ASSERT_TRUE(rt->StepUntil(
            [&] { return Files::Exists(data.Path() + "/GroupConfigBackups/TotalConfig.csv"); }, 0));
        EXPECT_EQ(Fetched(c.asked), before + 1);
    }
}

TEST_F(ResDownloadTest, RowsThatLeaveTheirFolderAreSkippedAndAnEmptyTotalKeepsAssetsOff) {
    const std::string url = server.BaseUrl() + "/tables/Evil.csv";
    // A zipped table unpacks into a folder of its own among the tables, which
    // is emptied first: never the tables' folder itself, nor one outside it,
    // nor one that holds the archive.
    Publish(1, "A^10", 1,
            "1,Evil,1," + url +
                ",../outside,Evil.csv,,0,,0\n"
                "2,Evil2,1," +
                url +
                ",LocalResConfig,../Evil.csv,,0,,0\n"
                "3,Evil3,1," +
                url +
                ",LocalResConfig,Evil3.zip,,1,LocalResConfig,0\n"
                "4,Evil4,1," +
                url +
                ",LocalResConfig,Evil4.zip,,1,Use_BottleDownload/x,0\n"
                "5,Evil5,1," +
                url +
                ",LocalResConfig/Evil5,Evil5.zip,,1,LocalResConfig/Evil5,0\n"
                "6,Evil6,1," +
                url + ",LocalResConfig,Evil6.zip,,1,LocalResConfig/../mmkv,0\n");
    testsupport::LogLines log;
    rdm->StartDownloadGroupConfig();
    ASSERT_TRUE(rt->StepUntil(
        [&] { return Files::Exists(data.Path() + "/GroupConfigBackups/TotalConfig.csv"); }, 0));
    rt->Run(30);
    EXPECT_TRUE(rdm->configQueue.empty());
    EXPECT_FALSE(ResDownloadManager::CanDownloadAsset);
    EXPECT_EQ(Fetched("/tables/Evil.csv"), 0u);
    EXPECT_FALSE(Files::Exists(data.Path() + "/../outside"));
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(log.Containing("table row " + std::to_string(row) + " leaves").size(), 1u) << row;
    }
}

// A zipped table ("IsUnzip") is unpacked into its folder, and the table it
// holds becomes the table, kept for the next start like any other; saved
// under the table's own name, the archive is kept as "<name>.zip" instead.
TEST_F(ResDownloadTest, AZippedTableIsUnpackedAndTheTableItHoldsIsTaken) {
    const std::string tables = data.Path() + "/LocalResConfig";
    const std::string table = SessionTable(1);
    const struct {
        const char* saveFile;
        int deleteAfter;
        const char* archiveKept;  // "" when none stays
    } cases[] = {
        {"SessionDownload.zip", 1, ""},
        {"SessionDownload.csv", 1, ""},
        {"SessionDownload.csv", 0, "SessionDownload.zip"},
    };
    files["/tables/SessionDownload.zip"] =
        ZipOf({{"SessionDownload.csv", table}, {"notes/readme.txt", "R"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saveFile) + " " + std::to_string(c.deleteAfter));
        FreshStart();
        tablesReady.clear();
        Publish(1, "A^10", 1,
                "1,SessionDownload,1," + server.BaseUrl() +
                    "/tables/SessionDownload.zip,LocalResConfig," + c.saveFile +
                    ",,1,LocalResConfig/SessionDownload," + std::to_string(c.deleteAfter) + "\n");
        ASSERT_TRUE(Chain());
        EXPECT_EQ(tablesReady, std::vector<std::string>{"SessionDownload"});
        EXPECT_EQ(Files::ReadText(tables + "/SessionDownload/notes/readme.txt"), "R");
        EXPECT_EQ(Files::ReadText(tables + "/SessionDownload.csv"), table);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(tables))
            if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected{"SessionDownload.csv"};
        if (c.archiveKept[0]) expected.insert(expected.begin(), c.archiveKept);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected) << "no archive under a table's name, no check left behind";
        ASSERT_TRUE(rdm->ResCsvTable["SessionDownload"]);
    }
    // The next start reads the taken table back (its folder is no table) and
    // asks for nothing more.
    const size_t fetched = Fetched("/tables/SessionDownload.zip");
    Restart();
    ASSERT_TRUE(Chain());
    EXPECT_EQ(Fetched("/tables/SessionDownload.zip"), fetched);
    ASSERT_TRUE(rdm->ResCsvTable["SessionDownload"]);
}

// With the table saved under its own name, an archive that lacks the table
// takes no file: the table in use and its unpacked folder stay byte for byte,
// the skins it lists stay usable, the archive is fetched again at the next
// start, and a mended manifest brings the new table in.
TEST_F(ResDownloadTest, AZippedTableWithoutItsTableTakesNoFileAndAMendedManifestHealsIt) {
    const std::string tables = data.Path() + "/LocalResConfig";
    const std::string inUse = tables + "/BottleDownload.csv";
    const std::string unpacked = tables + "/BottleDownload";
    auto tableOf = [&](int version) {
        return std::string(kTableHeader) + "Version,," + std::to_string(version) + ",," +
               server.BaseUrl() + "/packs/FileRoot/,,,,,,,0\n" + "2,25," + std::to_string(version) +
               ",skins,25.ab,25.ab," + LoopbackHttpServer::Md5Hex(PackBytes("skin 25")) +
               ",0,,0,,0\n";
    };
    auto zippedRow = [&](int version, const std::string& archive) {
        return "1,BottleDownload," + std::to_string(version) + "," + server.BaseUrl() + "/tables/" +
               archive + ",LocalResConfig,BottleDownload.csv,,1,LocalResConfig/BottleDownload,1\n";
    };
    // What an earlier start left: table 1 in use, its unpacked copy, skin 25.
    const std::string first = tableOf(1);
    ASSERT_TRUE(Files::WriteAtomic(inUse, first));
    ASSERT_TRUE(Files::CreateDirectories(unpacked));
    ASSERT_TRUE(Files::WriteAtomic(unpacked + "/BottleDownload.csv", first));
    ASSERT_TRUE(Files::CreateDirectories(data.Path() + "/Use_BottleDownload"));
    ASSERT_TRUE(
        Files::WriteAtomic(data.Path() + "/Use_BottleDownload/25.ab", PackBytes("skin 25")));
    GameFrameWork::UserFileData::Instance()->SetStringForKeyExtra("BottleDownload_25", "use_1");

    files["/tables/Bad.zip"] = ZipOf({{"notes/readme.txt", "R"}, {"BottleDownload.txt", "x"}});
    Publish(1, "A^10", 1, zippedRow(2, "Bad.zip"));
    // The job manager of the run in progress (each start makes its own).
    auto jobs = [] { return GameFrameWork::Download::DownloadManager::GetInstance(); };
    auto unchanged = [&] {
        EXPECT_EQ(Files::ReadText(inUse), first);
        EXPECT_EQ(Files::ReadText(unpacked + "/BottleDownload.csv"), first);
        EXPECT_FALSE(Files::Exists(unpacked + "/notes"));
        EXPECT_FALSE(Files::Exists(tables + "/BottleDownload.zip"));
        EXPECT_FALSE(Files::Exists(tables + "/BottleDownload.zip.temp"));
        ASSERT_TRUE(rdm->ResCsvTable["BottleDownload"]);
        EXPECT_EQ(rdm->ResCsvTable["BottleDownload"]->GetDataObject("Version")->GetValue("Version"),
                  "1");
        EXPECT_FALSE(ResDownloadManager::CanDownloadAsset);
        EXPECT_EQ(rdm->GetAssetItemState("BottleDownload", "2"), AssetState::CanUse);
    };

    // First start: the archive is refused at every attempt, retries included.
    {
        testsupport::LogLines log;
        rdm->ReadLocalBackupsConfig("GroupConfigBackups");
        rdm->ReadLocalResConfig("LocalResConfig");
        rdm->StartDownloadGroupConfig();
        ASSERT_TRUE(rt->StepUntil([&] { return jobs()->RetryWaitingCount() > 0; }, 0));
        unchanged();
        // One attempt and five retries, after which the job manager gives up.
        ASSERT_TRUE(rt->StepUntil(
            [&] {
                return Fetched("/tables/Bad.zip") == 6 && jobs()->RetryWaitingCount() == 0 &&
                       jobs()->PendingJobCount() == 0;
            },
            0.25));
        rt->RunFor(30, 0.25);
        EXPECT_EQ(Fetched("/tables/Bad.zip"), 6u);
        const auto refusals = log.Containing("the table BottleDownload is not taken");
        EXPECT_EQ(refusals.size(), 6u);
        for (const auto& line : refusals)
            EXPECT_NE(line.find("no BottleDownload.csv in the archive"), std::string::npos) << line;
        unchanged();
    }
    // Second start: the table in use is still older than the manifest's, so
    // the archive is asked for again, and refused again.
    Restart();
    rdm->ReadLocalBackupsConfig("GroupConfigBackups");
    rdm->ReadLocalResConfig("LocalResConfig");
    rdm->StartDownloadGroupConfig();
    ASSERT_TRUE(rt->StepUntil([&] { return jobs()->RetryWaitingCount() > 0; }, 0));
    EXPECT_EQ(Fetched("/tables/Bad.zip"), 7u);
    unchanged();

    // Third start: the manifest names a good archive, which heals the table.
    Restart();
    const std::string second = tableOf(2);
    files["/tables/Good.zip"] = ZipOf({{"BottleDownload.csv", second}});
    Publish(2, "A^10", 2, zippedRow(2, "Good.zip"));
    ASSERT_TRUE(Chain());
    EXPECT_EQ(Fetched("/tables/Bad.zip"), 7u);
    EXPECT_EQ(Files::ReadText(inUse), second);
    EXPECT_EQ(Files::ReadText(unpacked + "/BottleDownload.csv"), second);
    EXPECT_FALSE(Files::Exists(tables + "/BottleDownload.zip")) << "deleted after unpacking";
    EXPECT_EQ(rdm->ResCsvTable["BottleDownload"]->GetDataObject("Version")->GetValue("Version"),
              "2");
    EXPECT_EQ(tablesReady, std::vector<std::string>{"BottleDownload"});
    EXPECT_EQ(rdm->GetAssetItemState("BottleDownload", "2"), AssetState::NeedUpdate)
        << "skin 25 stays in use until its second edition arrives";
}

// A table is taken only in the format its name gives: the session events'
// thresholds are any table whose first line names "Event_Str" (the type row
// and the "Version" row are optional, and the column line alone is a table of
// no events); a resource table needs its "Version" row; neither passes as a
// page, an archive's bytes or an empty file. What is refused leaves the table in use byte for byte.
TEST_F(ResDownloadTest, ATableIsTakenOnlyInTheFormatItsNameGives) {
    const std::string page =
        "<!DOCTYPE html>\n<html><body>Sign in to use this network</body></html>\n";
    const std::string archive = ZipOf({{"SessionDownload.csv", SessionTable(2)}});
    const std::string header = kSessionHeader;
    const std::string columnLine = header.substr(0, header.find('\n') + 1);
    const std::string typeRow = header.substr(columnLine.size());
    const std::string versionRow = "Version,,0,0,0,0,0,0,0,0,0,0,0,2\n";
    auto resources = [&](int version) {
        return std::string(kTableHeader) + "Version,," + std::to_string(version) + ",," +
               server.BaseUrl() + "/packs/FileRoot/,,,,,,,0\n";
    };
    const struct {
        const char* what;
        const char* table;
        std::string served;
        const char* refusal;  // null: taken; empty: refused for any reason
        size_t events;        // the rows of a taken table that are events
    } cases[] = {
        {"thresholds without a Version row", "SessionDownload", header + kSessionRows, nullptr, 1},
        {"thresholds without their type row", "SessionDownload",
         columnLine + versionRow + kSessionRows, nullptr, 1},
        {"thresholds without either row", "SessionDownload", columnLine + kSessionRows, nullptr, 1},
        {"the thresholds' column line alone", "SessionDownload", columnLine, nullptr, 0},
        {"thresholds without their column line", "SessionDownload", typeRow + kSessionRows,
         "no \"Event_Str\" column", 0},
        {"a resource table as the thresholds", "SessionDownload", resources(2),
         "no \"Event_Str\" column", 0},
        {"thresholds as the bottle table", "BottleDownload", SessionTable(2), "no \"Name\" column",
         0},
        {"a bottle table without its Version row", "BottleDownload",
         std::string(kTableHeader) + "1,25,2,skins,25.ab,25.ab,,0,,0,,0\n", "no \"Version\" row",
         0},
        {"a page as the thresholds", "SessionDownload", page, "", 0},
        {"a page as the bottle table", "BottleDownload", page, "", 0},
        {"an archive's bytes as the thresholds", "SessionDownload", archive, "", 0},
        {"an archive's bytes as the bottle table", "BottleDownload", archive, "", 0},
        {"an empty file as the thresholds", "SessionDownload", "", "", 0},
        {"an empty file as the bottle table", "BottleDownload", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStart();
        tablesReady.clear();
        const std::string name = c.table;
        const std::string inUse = data.Path() + "/LocalResConfig/" + name + ".csv";
        const std::string before = name == "SessionDownload" ? SessionTable(1) : resources(1);
        ASSERT_TRUE(Files::WriteAtomic(inUse, before));
        Publish(1, "A^10", 1, TableRow(name, 2));
        files["/tables/" + name + ".csv"] = c.served;
        server.ServeFiles(files);
        testsupport::LogLines log;
        rdm->ReadLocalBackupsConfig("GroupConfigBackups");
        rdm->ReadLocalResConfig("LocalResConfig");
        rdm->StartDownloadGroupConfig();
        const std::string refused = "the table " + name + " is not taken";
        if (!c.refusal) {
            ASSERT_TRUE(rt->StepUntil([&] { return !tablesReady.empty(); }, 0));
            EXPECT_EQ(Files::ReadText(inUse), c.served);
            ASSERT_TRUE(rdm->ResCsvTable[name]);
            const auto& taken = *rdm->ResCsvTable[name];
            const auto events = std::count_if(taken.begin(), taken.end(), [](const auto& r) {
                return r.first != "int" && r.first != "Version";
            });
            EXPECT_EQ(static_cast<size_t>(events), c.events);
            if (c.events > 0) {
                EXPECT_EQ(taken.GetDataObject("1")->GetValue("Event_Str"), "first_session");
            }
            EXPECT_EQ(log.Containing(refused), std::vector<std::string>{});
            EXPECT_EQ(log.Containing("in use is damaged"), std::vector<std::string>{});
            continue;
        }
        ASSERT_TRUE(rt->StepUntil([&] { return !log.Containing(refused).empty(); }, 0));
        EXPECT_NE(log.Containing(refused).front().find(c.refusal), std::string::npos)
            << log.Containing(refused).front();
        EXPECT_EQ(Files::ReadText(inUse), before);
        ASSERT_TRUE(rdm->ResCsvTable[name]);
        EXPECT_EQ(rdm->ResCsvTable[name]->GetDataObject("Version")->GetValue("Version"), "1");
        EXPECT_EQ(tablesReady, std::vector<std::string>{});
    }
}

// Thresholds without a "Version" row are taken, and since they cannot tell
// whether they are current, every start asks the host for them again: a change
// made there still arrives, and the table in use is never called damaged.
TEST_F(ResDownloadTest, ThresholdsWithoutAVersionRowAreTakenAndAskedForAgainAtEveryStart) {
    const std::string unversioned = std::string(kSessionHeader) + kSessionRows;
    Publish(1, "A^10", 1, TableRow("SessionDownload", 1));
    files["/tables/SessionDownload.csv"] = unversioned;
    server.ServeFiles(files);
    ASSERT_TRUE(Chain());
    const std::string inUse = data.Path() + "/LocalResConfig/SessionDownload.csv";
    EXPECT_EQ(Files::ReadText(inUse), unversioned);
    EXPECT_EQ(tablesReady, std::vector<std::string>{"SessionDownload"});

    const std::string changed = unversioned + "2,second_session,0,0,0,0,2,0,48,0,0,0,1,0\n";
    files["/tables/SessionDownload.csv"] = changed;
    server.ServeFiles(files);
    Restart();
    tablesReady.clear();
    testsupport::LogLines log;
    ASSERT_TRUE(Chain());
    EXPECT_EQ(Fetched("/tables/SessionDownload.csv"), 2u);
    EXPECT_EQ(Files::ReadText(inUse), changed);
    EXPECT_EQ(tablesReady, std::vector<std::string>{"SessionDownload"});
    EXPECT_EQ(log.Containing("in use is damaged"), std::vector<std::string>{});
}

// A table in use that an older build damaged (an archive's bytes renamed over
// it, or a table without its "Version" row) is no longer skipped for good: it
// is fetched again and replaced, and the chain completes.
TEST_F(ResDownloadTest, ADamagedTableInUseIsFetchedAgainAndReplaced) {
    const std::string inUse = data.Path() + "/LocalResConfig/BottleDownload.csv";
    const std::string good = std::string(kTableHeader) + "Version,,2,,,,,,,,,0\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an archive's bytes", ZipOf({{"notes/readme.txt", "R"}})},
        {"no Version row", std::string(kTableHeader) + "1,25,1,skins,25.ab,25.ab,,0,,0,,0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStart();
        ASSERT_TRUE(Files::WriteAtomic(inUse, c.bytes));
        files["/tables/Good.zip"] = ZipOf({{"BottleDownload.csv", good}});
        Publish(1, "A^10", 1,
                "1,BottleDownload,2," + server.BaseUrl() +
                    "/tables/Good.zip,LocalResConfig,BottleDownload.csv,,1,"
                    "LocalResConfig/BottleDownload,1\n");
        testsupport::LogLines log;
        ASSERT_TRUE(Chain());
        EXPECT_EQ(log.Containing("the table BottleDownload in use is damaged").size(), 1u);
        EXPECT_EQ(Files::ReadText(inUse), good);
        ASSERT_TRUE(rdm->ResCsvTable["BottleDownload"]);
    }
}

// Manifests and tables are text: an answer that declares more than a few
// megabytes is refused before its body is asked for, and nothing is kept.
TEST_F(ResDownloadTest, ManifestsAndTablesAreRefusedPastAFewMegabytes) {
    const std::string pad = "9,pad," + std::string(5 << 20, 'x') + "\n";
    const struct {
        const char* path;
        const char* kept;
    } cases[] = {
        {"/config/androidNew/ResDownloadManager/GroupConfig.csv",
         "/GroupConfigBackups/GroupConfig.csv"},
        {"/config/total/TotalConfig.csv", "/GroupConfigBackups/TotalConfig.csv"},
        {"/tables/BottleDownload.csv", "/LocalResConfig/BottleDownload.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FreshStart();
        const bool total = std::string(c.path) == "/config/total/TotalConfig.csv";
        Publish(1, "A^10", 1, TableRow("BottleDownload", 2) + (total ? pad : ""));
        PublishTable("BottleDownload", 2, "");
        if (!total) files[c.path] += pad;
        server.ServeFiles(files);
        rdm->StartDownloadGroupConfig();
        auto* jobs = GameFrameWork::Download::DownloadManager::GetInstance();
        ASSERT_TRUE(rt->StepUntil(
            [&] { return jobs->RetryWaitingCount() > 0 || Files::Exists(data.Path() + c.kept); },
            0));
        EXPECT_GT(Asked("HEAD", c.path), 0u);
        EXPECT_EQ(Fetched(c.path), 0u);
        EXPECT_FALSE(Files::Exists(data.Path() + c.kept));
    }
}

// One bad answer must not break downloads for good: a redirect or a sign-in
// page (no digest) is never stored as the group manifest, so the next start
// takes the good one and its tables.
TEST_F(ResDownloadTest, ARedirectOrASignInPageIsNeverStoredAsTheGroupManifest) {
    const std::string stored = data.Path() + "/GroupConfigBackups/GroupConfig.csv";
    for (const auto& fault : {testsupport::ContentSwitches{.redirect = true},
                              testsupport::ContentSwitches{.captivePage = true}}) {
        SCOPED_TRACE(fault.redirect ? "redirect" : "sign-in page");
        Files::RemoveAll(data.Path() + "/GroupConfigBackups");
        Files::RemoveAll(data.Path() + "/LocalResConfig");
        Restart();
        rdm->Init();
        Publish(1, "A^10", 1, TableRow("BottleDownload", 2));
        PublishTable("BottleDownload", 2, "");
        server.SetSwitches(fault);
        const size_t before = server.RequestCount();
        rdm->StartDownloadGroupConfig();
        ASSERT_TRUE(rt->StepUntil([&] { return server.RequestCount() >= before + 2; }, 0.25));
        rt->RunFor(20, 0.25);
        EXPECT_FALSE(Files::Exists(stored));
        EXPECT_FALSE(rdm->ResCsvTable.contains("GroupConfig"));

        server.SetSwitches({});
        Restart();
        rdm->Init();
        ASSERT_TRUE(Chain());
        EXPECT_TRUE(Files::Exists(stored));
        EXPECT_TRUE(Files::Exists(data.Path() + "/LocalResConfig/BottleDownload.csv"));
    }
}

// The group manifest names its total manifest by a full address. A start that
// kept the group manifest but could not take its total (a 404, a refused
// body) leaves that address behind; when the host then moves with the version
// unchanged, the group manifest the new host serves takes the kept one's
// place, and the total and the tables come from the new host, whether the old
// host still answers or is gone.
TEST_F(ResDownloadTest, AfterTheHostMovesWithTheVersionUnchangedTheTotalComesFromTheNewHost) {
    const struct {
        const char* what;
        const char* served;  // the old host's total manifest; null: none (404)
        bool oldHostStays;
    } cases[] = {
        {"a 404, the old host still up", nullptr, true},
        {"a page in its place, the old host gone", "<html><body>Sign in</body></html>\n", false},
    };
    const std::string kept = data.Path() + "/GroupConfigBackups/GroupConfig.csv";
    auto jobs = [] { return GameFrameWork::Download::DownloadManager::GetInstance(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto old = std::make_unique<LoopbackHttpServer>();
        host = old.get();
        files.clear();
        FreshStart();
        Publish(1, "A^10", 1, TableRow("BottleDownload", 1));
        PublishTable("BottleDownload", 1, "");
        if (c.served)
            files["/config/total/TotalConfig.csv"] = c.served;
        else
            files.erase("/config/total/TotalConfig.csv");
        old->ServeFiles(files);
        rdm->StartDownloadGroupConfig();
        ASSERT_TRUE(rt->StepUntil(
            [&] { return Files::Exists(kept) && jobs()->RetryWaitingCount() > 0; }, 1.0 / 60.0));
        EXPECT_FALSE(Files::Exists(data.Path() + "/GroupConfigBackups/TotalConfig.csv"));
        EXPECT_EQ(Files::ReadText(kept)->find(server.BaseUrl()), std::string::npos);

        // The host moves: the same versions, served from another port.
        if (!c.oldHostStays) old.reset();
        host = &server;
        Restart();
        files.clear();
        Publish(1, "A^10", 1, TableRow("BottleDownload", 1));
        PublishTable("BottleDownload", 1, "");
        tablesReady.clear();
        const size_t before = Fetched("/config/total/TotalConfig.csv");
        testsupport::LogLines log;
        ASSERT_TRUE(Chain(0.25));
        EXPECT_EQ(Fetched("/config/total/TotalConfig.csv"), before + 1);
        EXPECT_NE(Files::ReadText(kept)->find(server.BaseUrl()), std::string::npos);
        EXPECT_TRUE(Files::Exists(data.Path() + "/GroupConfigBackups/TotalConfig.csv"));
        EXPECT_TRUE(Files::Exists(data.Path() + "/LocalResConfig/BottleDownload.csv"));
        EXPECT_EQ(tablesReady, std::vector<std::string>{"BottleDownload"});
        EXPECT_EQ(log.Containing("takes the kept one's place").size(), 1u);
    }
}

// The total manifest and the tables name their tables' and packs' full
// addresses too. A start that kept the old host's total manifest but was cut
// at a table (404), or took the tables but not a pack (404), leaves them
// naming the old host; when the host then moves with every version unchanged,
// every table and the pack come from the new host, whether the old host then
// answers 404, is gone, or still serves what it served. The old host fails
// once (the first thing it does not serve), and nothing is asked of it after
// that in the start. A kept table of the current version that names the old
// host's packs is fetched again.
TEST_F(ResDownloadTest,
       AfterTheHostMovesWithTheVersionsUnchangedTheTablesAndPacksComeFromTheNewHost) {
    enum class Then { Answers404, Gone, ServesTheRest };
    const std::string totalPath = "/config/total/TotalConfig.csv";
    const struct {
        const char* what;
        std::string cut;  // what the old host does not serve
        Then then;
        // What the old host is asked for in the second start, in order.
        std::vector<std::string> oldAsked;
    } cases[] = {
        {"cut at a table, the old host then answers 404",
         "/tables/BottleDownload.csv",
         Then::Answers404,
         {totalPath}},
        {"cut at a table, the old host then gone", "/tables/BottleDownload.csv", Then::Gone, {}},
        {"cut at a table, the old host still serving",
         "/tables/BottleDownload.csv",
         Then::ServesTheRest,
         {totalPath, "/tables/BottleDownload.csv"}},
        {"cut at a pack, the old host then answers 404",
         "/packs/skins/25.ab",
         Then::Answers404,
         {totalPath}},
        {"cut at a pack, the old host then gone", "/packs/skins/25.ab", Then::Gone, {}},
        {"cut at a pack, the old host still serving",
         "/packs/skins/25.ab",
         Then::ServesTheRest,
         {totalPath, "/packs/skins/25.ab"}},
    };
    const std::string totalKept = data.Path() + "/GroupConfigBackups/TotalConfig.csv";
    const std::string bottle = data.Path() + "/LocalResConfig/BottleDownload.csv";
    const std::string festival = data.Path() + "/LocalResConfig/FestivalDownload.csv";
    const std::string pack = data.Path() + "/Use_BottleDownload/25.ab";
    auto jobs = [] { return GameFrameWork::Download::DownloadManager::GetInstance(); };
    auto publish = [&] {
        files.clear();
        Publish(1, "A^10", 1, TableRow("BottleDownload", 1) + TableRow("FestivalDownload", 1, "2"));
        PublishTable("BottleDownload", 1, "1,25,1,skins,25.ab,25.ab,,0,,0,,0\n");
        PublishTable("FestivalDownload", 1, "1,fest,1,festival,fest.ab,fest.ab,,0,,0,,0\n");
        files["/packs/skins/25.ab"] = PackBytes("skin 25");
        host->ServeFiles(files);
    };
    // As the shell does: a table that is ready has its pack asked for.
    auto askForTheSkin = [&] {
        rdm->AssetTableDownloadOverCallback = [this](const DownloadUnitPtr& u) {
            tablesReady.push_back(u->name);
            if (u->name == "BottleDownload")
                rdm->DownloadAsset("BottleDownload", "25", 0, nullptr, nullptr, nullptr, false);
        };
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto old = std::make_unique<LoopbackHttpServer>();
        host = old.get();
        Files::RemoveAll(Files::DirectoryName(pack));
        FreshStart();
        askForTheSkin();
        publish();
        files.erase(c.cut);
        old->ServeFiles(files);
        rdm->StartDownloadGroupConfig();
        ASSERT_TRUE(rt->StepUntil(
            [&] {
                return Files::Exists(totalKept) && Files::Exists(festival) &&
                       jobs()->RetryWaitingCount() > 0;
            },
            1.0 / 60.0));
        ASSERT_FALSE(Files::Exists(pack));

        // The host moves: the same versions, served from another port.
        if (c.then == Then::Answers404) old->ServeFiles({});
        if (c.then == Then::Gone) old.reset();
        const size_t before = old ? old->RequestCount() : 0;
        host = &server;
        Restart();
        askForTheSkin();
        publish();
        ASSERT_TRUE(Chain(0.25)) << "the tables did not come from the new host";
        ASSERT_TRUE(rt->StepUntil([&] { return Files::Exists(pack); }, 0.25))
            << "the pack did not come from the new host";
        for (const std::string& file : {totalKept, bottle, festival}) {
            EXPECT_NE(Files::ReadText(file)->find(server.BaseUrl()), std::string::npos) << file;
        }
        EXPECT_EQ(Files::ReadText(pack), PackBytes("skin 25"));
        EXPECT_EQ(Extra("BottleDownload_25"), "use_1");
        if (!old) continue;
        // Each thing asked once (a failed attempt tries its HEAD up to four
        // times), the one that failed last.
        std::vector<std::string> asked;
        size_t heads = 0;  // of the last
        for (size_t i = before; i < old->RequestCount(); ++i) {
            const std::string target = old->Request(i).target;
            if (asked.empty() || asked.back() != target) {
                asked.push_back(target);
                heads = 0;
            }
            heads += old->Request(i).method == "HEAD";
        }
        EXPECT_EQ(asked, c.oldAsked) << "the old host was asked again";
        EXPECT_LE(heads, 4u);
    }
}

TEST_F(ResDownloadTest, GroupDrawFollowsTheWeights) {
    struct Case {
        const char* list;
        const char* group;
    } cases[] = {
        {"A^0#B^10", "B"},
        {"A^0#B^0", "A"},
        {"A#B^5", "B"},        // an entry without "^" is skipped
        {"A^x#B^0#C^3", "C"},  // a weight that is no number counts 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        for (int i = 0; i < 20; ++i) {
            rdm->SetPlayerResGroup(c.list);
            EXPECT_EQ(Extra("PlayerResGroup"), c.group);
        }
    }
}

class ResourceTest : public ResDownloadTest {
  protected:
    ResourceTest() {
        Publish(1, "A^10", 1, TableRow("BottleDownload", 2));
        PublishTable("BottleDownload", 2,
                     "1,25,2,skins,25.ab,25.ab,,0,,0,,0\n"
                     "2,26,0,skins,26.ab,26.ab,,0,,0,,0\n"
                     "3,27,1,skins,27.zip,27.zip,,1,../outside,0,,0\n"
                     "4,28,1,skins,28.zip,28.zip,,1,/tmp/outside,0,,0\n"
                     "x,29,1,skins,29.ab,29.ab,,0,,0,,0\n"
                     "5,40,1,skins,40.zip,40.zip,,1,mmkv,0,,0\n"
                     "6,41,1,skins,41.zip,41.zip,,1,.,0,,0\n"
                     "7,42,1,skins,42.zip,42.zip,,1,Use_BottleDownload,0,,0\n"
                     "8,43,1,skins,43.zip,43.zip,,1,Use_BottleDownload/.,0,,0\n"
                     "9,44,1,skins,44.zip,44.zip,,1,Use_FestivalDownload/x,0,,0\n"
                     "10,45,1,skins,45.zip,45.zip,,1,LocalResConfig,0,,0\n"
                     "11,46,1,skins,46.zip,46.zip,,1,Use_BottleDownload/46,0,,0\n"
                     "12,47,1,skins,47.zip,47.zip,,1,Use_BottleDownload/47,1,,0\n");
        files["/packs/skins/25.ab"] = PackBytes("skin 25 v2");
        server.ServeFiles(files);
        EXPECT_TRUE(Chain());
        EXPECT_TRUE(ResDownloadManager::CanDownloadAsset);
        use = data.Path() + "/Use_BottleDownload/25.ab";
        update = data.Path() + "/Update_BottleDownload/25.ab";
    }
    void SetState(const std::string& value) {
        GameFrameWork::UserFileData::Instance()->SetStringForKeyExtra("BottleDownload_25", value);
    }
    void Put(const std::string& path, const std::string& text) {
        Files::CreateDirectories(Files::DirectoryName(path));
        Files::WriteAtomic(path, text);
    }
    std::string use, update;
};

TEST_F(ResourceTest, RequestsDecideByStoredStateAndFiles) {
    struct Case {
        const char* state;
        bool useFile, updateFile, force;
        bool queued, completedAtOnce;
        const char* stateAfter;
        const char* useAfter;  // content of the use file afterwards ("" none)
    } cases[] = {
        {"", false, false, false, true, false, "", ""},
        {"downloading_2", false, true, false, true, false, "downloading_2", ""},
        {"downloading_1", false, true, false, true, false, "downloading_1", ""},
        {"update_1", true, true, false, true, false, "update_1", "old"},
        {"update_2", true, true, false, false, true, "update_2", "old"},
        {"update_2", true, true, true, false, true, "use_2", "new"},
        {"update_2", false, true, false, false, true, "use_2", "new"},
        {"update_2", true, false, false, true, false, "update_2", "old"},
        {"use_2", true, false, false, false, true, "use_2", "old"},
        {"use_2", false, false, false, true, false, "use_2", ""},
        {"use_1", true, false, false, true, false, "use_1", "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.useFile ? " use" : "") +
                     (c.updateFile ? " update" : "") + (c.force ? " force" : ""));
        rdm->assetQueue.clear();
        Files::Remove(use);
        Files::Remove(update);
        SetState(c.state);
        if (c.useFile) Put(use, PackBytes("old"));
        if (c.updateFile) Put(update, PackBytes("new"));
        int completed = 0;
        rdm->DownloadAsset(
            "BottleDownload", "25", 0, nullptr, nullptr,
            [&](const DownloadUnitPtr&) { ++completed; }, c.force);
        EXPECT_EQ(rdm->assetQueue.size(), c.queued ? 1u : 0u);
        EXPECT_EQ(completed, c.completedAtOnce ? 1 : 0);
        EXPECT_EQ(Extra("BottleDownload_25"), c.state[0] ? c.stateAfter : "");
        const std::string useAfter = c.useAfter[0] ? PackBytes(c.useAfter) : "";
        EXPECT_EQ(Files::ReadText(use).value_or(""), useAfter);
        if (c.queued && std::string(c.state).rfind("update_1", 0) == 0) {
            EXPECT_FALSE(Files::Exists(update)) << "a stale update copy is dropped";
        }
    }
}

TEST_F(ResourceTest, StatesByStoredKindVersionAndFiles) {
    struct Case {
        const char* state;
        bool useFile, updateFile;
        AssetState expected;
    } cases[] = {
        {"", true, true, AssetState::None},
        {"downloading_2", true, false, AssetState::NeedUpdate},
        {"downloading_2", false, false, AssetState::None},
        {"update_2", true, true, AssetState::CanUseInUpdate},
        {"update_2", true, false, AssetState::NeedUpdate},
        {"update_1", false, true, AssetState::None},
        {"use_2", true, false, AssetState::CanUse},
        {"use_2", false, false, AssetState::None},
        {"use_1", true, false, AssetState::NeedUpdate},
        {"odd_2", true, true, AssetState::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.useFile ? " use" : "") +
                     (c.updateFile ? " update" : ""));
        Files::Remove(use);
        Files::Remove(update);
        SetState(c.state);
        if (c.useFile) Put(use, PackBytes("old"));
        if (c.updateFile) Put(update, PackBytes("new"));
        EXPECT_EQ(rdm->GetAssetItemState("BottleDownload", "1"), c.expected);
        auto all = rdm->GetAssetState("BottleDownload");
        ASSERT_TRUE(all.has_value());
        if (std::string(c.state).rfind("odd", 0) == 0) {
            EXPECT_FALSE(all->contains("25"));
        } else {
            EXPECT_EQ(all->at("25"), c.expected);
        }
    }
}

TEST_F(ResourceTest, DownloadsIntoUseOrBesideIt_TwoRequestsQueueTwoJobs) {
    // No copy in use: the download goes into use.
    int completed = 0, errors = 0;
    std::string lastError;
    auto request = [&] {
        rdm->DownloadAsset(
            "BottleDownload", "25", 0,
            [&](const DownloadUnitPtr&, const std::string& e) {
                ++errors;
                lastError = e;
            },
            nullptr, [&](const DownloadUnitPtr&) { ++completed; }, false);
    };
    request();
    request();
    EXPECT_EQ(rdm->assetQueue.size(), 2u);
    ASSERT_TRUE(
        rt->StepUntil([&] { return rdm->assetQueue.empty() && !rdm->assetIsDownloading; }, 0));
    rt->Run(5);
    EXPECT_EQ(completed, 1);
    // The second job is refused (same file) and frees the slot; the request
    // was already answered by the first, so no error reaches it.
    EXPECT_EQ(errors, 0) << lastError;
    EXPECT_FALSE(rdm->assetIsDownloading);
    EXPECT_EQ(Files::ReadText(use), PackBytes("skin 25 v2"));
    EXPECT_EQ(Extra("BottleDownload_25"), "use_2");

    // A newer version while a copy is in use waits in the update folder;
    // the next start swaps it in.
    Restart();
    files["/packs/skins/25.ab"] = PackBytes("skin 25 v3");
    PublishTable("BottleDownload", 3, "1,25,3,skins,25.ab,25.ab,,0,,0,,0\n");
    Publish(2, "A^10", 2, TableRow("BottleDownload", 3));
    ASSERT_TRUE(Chain());
    completed = 0;
    request();
    ASSERT_TRUE(rt->StepUntil([&] { return completed == 1; }, 0));
    EXPECT_EQ(Extra("BottleDownload_25"), "update_3");
    EXPECT_EQ(Files::ReadText(use), PackBytes("skin 25 v2"));
    EXPECT_EQ(Files::ReadText(update), PackBytes("skin 25 v3"));
    Restart();
    rdm->ReadLocalResConfig("LocalResConfig");
    rdm->ReplaceUseAsset("BottleDownload");
    EXPECT_EQ(Files::ReadText(use), PackBytes("skin 25 v3"));
    EXPECT_FALSE(Files::Exists(update));
    EXPECT_EQ(Extra("BottleDownload_25"), "use_3");
}

TEST_F(ResourceTest, BadRequestsReachOnlyTheirErrorCallback) {
    struct Case {
        const char* table;
        const char* name;
    } cases[] = {
        {"BottleDownload", "99"}, {"", "25"}, {"NoSuchTable", "25"}, {"BottleDownload", ""},
        {"BottleDownload", "27"},  // unpacks outside the data folder
        {"BottleDownload", "28"},  // an absolute unpack folder
        {"BottleDownload", "29"},  // a row key that is no number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "/" + c.name);
        std::string text, unitName;
        rdm->DownloadAsset(
            c.table, c.name, 0,
            [&](const DownloadUnitPtr& u, const std::string& e) {
                text = e;
                unitName = u->name;
            },
            nullptr, nullptr, false);
        EXPECT_EQ(text, "please input correct name and config name");
        EXPECT_EQ(unitName, "input correct name and config name");
        EXPECT_TRUE(rdm->assetQueue.empty());
    }
}

// A cut transfer keeps its part and the retry asks only for the rest; a body
// longer than the table's "Size" is refused however the host declares it, and
// one whose answer gives no length is refused before it is read.
TEST_F(ResourceTest, APackResumesOnRetryAndStopsAtTheTablesSizeOrItsAnswersLength) {
    int completed = 0;
    std::vector<std::string> errors;
    auto onError = [&](const DownloadUnitPtr&, const std::string& e) { errors.push_back(e); };
    server.SetSwitches({.cutBody = true});
    rdm->DownloadAsset(
        "BottleDownload", "25", 0, onError, nullptr, [&](const DownloadUnitPtr&) { ++completed; },
        false);
    ASSERT_TRUE(rt->StepUntil([&] { return !errors.empty(); }, 0));
    const std::string whole = PackBytes("skin 25 v2");
    EXPECT_EQ(Files::ReadText(update + ".temp"), whole.substr(0, whole.size() / 2));
    server.SetSwitches({});
    ASSERT_TRUE(rt->StepUntil([&] { return completed == 1; }, 0.25));
    const auto last = server.Request(server.RequestCount() - 1);
    EXPECT_EQ(last.headers.at("range"),
              "bytes=" + std::to_string(whole.size() / 2) + "-" + std::to_string(whole.size()));
    EXPECT_EQ(Files::ReadText(use), whole);

    files["/tables/ArenaDownload.csv"] =
        "Key,Name,Version,FileRoot,DownUrl,SaveFileName,Md5,IsUnzip,UnzipPath,IsDeleAfterUnzip,"
        "Size\nint,string,int,string,string,string,string,int,string,int,int\nVersion,,1,," +
        server.BaseUrl() + "/packs/FileRoot/,,,,,,\n1,arena,1,skins,25.ab,arena.ab,,0,,0,10\n";
    rdm->ResCsvTable["ArenaDownload"] =
        GameFrameWork::CSVTable::CreateTable("ArenaDownload", files["/tables/ArenaDownload.csv"]);
    rdm->CreateTwinDir("ArenaDownload");
    errors.clear();
    rdm->DownloadAsset("ArenaDownload", "arena", 0, onError, nullptr, nullptr, false);
    ASSERT_TRUE(rt->StepUntil([&] { return !errors.empty(); }, 0));
    EXPECT_EQ(errors[0], "请求错误: longer than 10 bytes");
    EXPECT_FALSE(Files::Exists(data.Path() + "/Use_ArenaDownload/arena.ab"));

    errors.clear();
    server.SetSwitches({.endlessBody = true});
    rdm->DownloadAsset("BottleDownload", "26", 0, onError, nullptr, nullptr, false);
    ASSERT_TRUE(rt->StepUntil([&] { return !errors.empty(); }, 0));
    EXPECT_EQ(errors[0], "下载中途出错:the answer gives no length");
    EXPECT_FALSE(Files::Exists(data.Path() + "/Update_BottleDownload/26.ab.temp"));
    EXPECT_FALSE(Files::Exists(data.Path() + "/Use_BottleDownload/26.ab"));
}

// An archive pack counts as usable only while its unpacked folder is there.
// One that does not unpack reaches neither the update nor the use folder, so
// the next start takes nothing into use and the pack is asked for again.
TEST_F(ResourceTest, AnArchivePackIsUsableOnlyOnceUnpackedAndABrokenOneStaysOutOfUse) {
    const std::string folder = data.Path() + "/Use_BottleDownload/46";
    std::vector<std::string> errors;
    int completed = 0;
    auto request = [&](const char* name) {
        rdm->DownloadAsset(
            "BottleDownload", name, 0,
            [&](const DownloadUnitPtr&, const std::string& e) { errors.push_back(e); }, nullptr,
            [&](const DownloadUnitPtr&) { ++completed; }, false);
    };
    auto state = [&](const char* row) { return rdm->GetAssetItemState("BottleDownload", row); };
    files["/packs/skins/46.zip"] = "not an archive";
    server.ServeFiles(files);
    request("46");
    ASSERT_TRUE(rt->StepUntil([&] { return !errors.empty(); }, 0));
    EXPECT_EQ(errors[0].rfind("文件解压出错: ", 0), 0u) << errors[0];
    EXPECT_FALSE(Files::Exists(data.Path() + "/Update_BottleDownload/46.zip"));

    Restart();
    rdm->ReadLocalResConfig("LocalResConfig");
    rdm->ReplaceUseAsset("BottleDownload");
    EXPECT_FALSE(Files::Exists(data.Path() + "/Use_BottleDownload/46.zip"));
    EXPECT_EQ(state("11"), AssetState::None);

    files["/packs/skins/46.zip"] = ZipOf({{"a.txt", "A"}});
    server.ServeFiles(files);
    request("46");
    ASSERT_TRUE(rt->StepUntil([&] { return completed == 1; }, 0));
    EXPECT_EQ(Files::ReadText(folder + "/a.txt"), "A");
    EXPECT_EQ(Extra("BottleDownload_46"), "use_1");
    EXPECT_EQ(state("11"), AssetState::CanUse);
    Files::RemoveAll(folder);
    EXPECT_EQ(state("11"), AssetState::None);
    rdm->assetQueue.clear();
    request("46");
    EXPECT_EQ(rdm->assetQueue.size(), 1u) << "asked for again once its folder is gone";

    // Deleted after unpacking: the unpacked folder alone is the pack in use.
    rdm->assetQueue.clear();
    files["/packs/skins/47.zip"] = ZipOf({{"b.txt", "B"}});
    server.ServeFiles(files);
    completed = 0;
    request("47");
    ASSERT_TRUE(rt->StepUntil([&] { return completed == 1; }, 0));
    EXPECT_EQ(Files::ReadText(data.Path() + "/Use_BottleDownload/47/b.txt"), "B");
    EXPECT_FALSE(Files::Exists(data.Path() + "/Use_BottleDownload/47.zip"));
    EXPECT_FALSE(Files::Exists(data.Path() + "/Update_BottleDownload/47.zip"));
    EXPECT_EQ(Extra("BottleDownload_47"), "use_1");
    EXPECT_EQ(state("12"), AssetState::CanUse);
    request("47");
    EXPECT_EQ(completed, 2) << "answered at once, nothing asked again";
    EXPECT_TRUE(rdm->assetQueue.empty());
}

// Unpacking empties its folder first: a row may only name a folder inside its
// own table's use folder, never the store, the data folder or the manifests.
TEST_F(ResourceTest, AnUnpackFolderOutsideItsTablesAreaIsRefusedAndLogged) {
    const struct {
        const char* name;
        const char* folder;
        bool refused;
    } cases[] = {
        {"40", "mmkv", true},
        {"41", ".", true},
        {"42", "Use_BottleDownload", true},
        {"43", "Use_BottleDownload/.", true},
        {"44", "Use_FestivalDownload/x", true},
        {"45", "LocalResConfig", true},
        {"46", "Use_BottleDownload/46", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        rdm->assetQueue.clear();
        testsupport::LogLines log;
        std::string error;
        rdm->DownloadAsset(
            "BottleDownload", c.name, 0,
            [&](const DownloadUnitPtr&, const std::string& e) { error = e; }, nullptr, nullptr,
            false);
        EXPECT_EQ(rdm->assetQueue.size(), c.refused ? 0u : 1u);
        EXPECT_EQ(error, c.refused ? "please input correct name and config name" : "");
        EXPECT_EQ(log.Containing(std::string("unpacks into \"") + c.folder + "\"").size(),
                  c.refused ? 1u : 0u);
        if (!c.refused) {
            EXPECT_EQ(rdm->assetQueue.front()->unzipPath, data.Path() + "/" + c.folder);
        }
    }
}

class PackTest : public ResDownloadTest {
  protected:
    PackTest() {
        Publish(1, "A^10", 1, TableRow("BottleDownload", 1));
        // Skin 7 ships with the game; 26 is plain; 30 and 32 are the
        // alternatives of the remote key "SkinKey" (groups 0 and 2).
        PublishTable("BottleDownload", 1,
                     "1,7,1,skins,7.ab,7.ab,,0,,0,,0\n"
                     "2,26,1,skins,26.ab,26.ab,,0,,0,,0\n"
                     "3,30,1,skins,30.ab,30.ab,,0,,0,SkinKey,0\n"
                     "4,32,1,skins,32.ab,32.ab,,0,,0,SkinKey,2\n"
                     "5,7,1,skins,7.ab,7.ab,,0,,0,SkinKey,3\n");
        for (const char* skin : {"7", "26", "30", "32"})
            files[std::string("/packs/skins/") + skin + ".ab"] =
                PackBytes(std::string("skin ") + skin);
        server.ServeFiles(files);
        EXPECT_TRUE(Chain());
    }
    void Remote(int value) {
        native::DesktopSdk::Current()->Answer("getFiCL", engine::NativeValue(std::int64_t{value}));
    }
    bool InUse(const std::string& skin) {
        return Files::Exists(data.Path() + "/Use_BottleDownload/" + skin + ".ab");
    }
    int Stored() { return GameFrameWork::UserFileData::Instance()->GetIntForKey("SkinKey", 0); }
    void Settle() {
        rt->StepUntil([&] { return rdm->assetQueue.empty() && !rdm->assetIsDownloading; }, 0);
        rt->Run(3);
    }
};

TEST_F(PackTest, AlternativesFollowTheRemoteValueAndBuiltInSkinsAreNeverAsked) {
    Remote(0);
    MyDownloadManager::StartDownloadRes("BottleDownload");
    Settle();
    EXPECT_TRUE(InUse("26")) << "a plain row comes at once";
    EXPECT_FALSE(InUse("30")) << "alternatives wait for the choice";
    rt->RunFor(20.5, 0.25);
    Settle();
    EXPECT_TRUE(InUse("30")) << "no remote value yet: group 0";
    EXPECT_EQ(Stored(), 0);

    Remote(2);
    MyDownloadManager::StartDownloadRes("BottleDownload");
    rt->RunFor(20.5, 0.25);
    EXPECT_EQ(Stored(), 2) << "stored at the moment of the request";
    Settle();
    EXPECT_TRUE(InUse("32"));

    // A group with a built-in skin is logged and never asked for; a group
    // beyond the list is skipped.
    for (int value : {3, 9}) {
        Remote(value);
        MyDownloadManager::StartDownloadRes("BottleDownload");
        rt->RunFor(20.5, 0.25);
        Settle();
    }
    EXPECT_EQ(Fetched("/packs/skins/7.ab"), 0u);
    EXPECT_EQ(Fetched("/packs/skins/32.ab"), 1u) << "a usable pack is not asked again";
}

TEST_F(PackTest, ATableWithoutRemoteKeysQueuesNoChoice) {
    PublishTable("ArenaDownload", 1, "1,arena,1,skins,26.ab,26.ab,,0,,0,,0\n");
    rdm->ResCsvTable["ArenaDownload"] =
        GameFrameWork::CSVTable::CreateTable("ArenaDownload", files["/tables/ArenaDownload.csv"]);
    rdm->CreateTwinDir("ArenaDownload");
    MyDownloadManager::StartDownloadRes("ArenaDownload");
    Settle();
    EXPECT_TRUE(Files::Exists(data.Path() + "/Use_ArenaDownload/26.ab"));
    const size_t asked = server.RequestCount();
    rt->RunFor(30, 0.25);
    EXPECT_EQ(server.RequestCount(), asked);
}

}  // namespace

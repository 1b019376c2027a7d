#pragma once
// The leaderboard event's tests: a running engine with the player store, the
// event's master switch turned on through the test seam, the event bundle
// packed from assets/leaderboard, enciphered and zipped as the service
// delivers it, and helpers that set the event up without a download.

#include <zip.h>

#include <map>
#include <memory>
#include <string>

#include "GameStoreFixture.h"
#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "arena/leaderboard/Downloader.h"
#include "arena/leaderboard/LeaderboardRun.h"
#include "arena/leaderboard/LeaderboardSDK.h"
#include "arena/leaderboard/ParamDefine.h"
#include "engine/BundlePacker.h"
#include "engine/BundleScramble.h"
#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "levels/LevelManager.h"
#include "native/DesktopSdk.h"
#include "sdk/facade/MySdkTool.h"
#include "support/RankSwitchTestSeam.h"
#include "support/TestRuntime.h"

namespace gametest {

// The event bundle as the service delivers it: "leaderboard.ab" (enciphered) in a zip.
class LeaderboardArchive {
  public:
    static constexpr const char* kScramble = "k3y0fT3sts";

    // The enciphered bundle bytes, packed once per process.
    static const std::string& Bundle() {
        static const std::string bytes = [] {
            testsupport::TempDir out;
            engine::BundlePackDef def{FLASKWISE_LEADERBOARD_SOURCE, out.Path(), kScramble};
            std::string error;
            if (!engine::BundlePacker::Pack(def, error)) return std::string();
            auto packed = engine::Files::ReadBytes(out.Path() + "/leaderboard/leaderboard.ab")
                              .value_or(std::vector<unsigned char>{});
            std::vector<std::uint8_t> plain(packed.begin(), packed.end());
            engine::BundleScramble::Apply(plain, kScramble);  // the packer's scramble undone
            MyLeaderboard::ParamDefine::Encrypt(plain);
            return std::string(plain.begin(), plain.end());
        }();
        return bytes;
    }
    // A zip of these entries (names as given, "../" ones too).
    static std::string Zip(const std::map<std::string, std::string>& entries) {
        testsupport::TempDir dir;
        const std::string path = dir.Path() + "/a.zip";
        int err = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        for (const auto& [name, bytes] : entries) {
            zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
            zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
        }
        zip_close(z);
        return engine::Files::ReadText(path).value_or("");
    }
    static std::string Good() { return Zip({{"leaderboard.ab", Bundle()}}); }
};

class LeaderboardTest : public GameStoreTest {
  public:
    LeaderboardTest() {
        MyLeaderboard::ParamDefine::OverrideKey("testkey");
        sdk = native::DesktopSdk::Current();
        sdk->Answer("iNCn", std::int32_t{1});
        MyLeaderboard::DataController::UnlockLevel = 13;
        MyLeaderboard::DataController::AssetsVersion = 1;
        MyLeaderboard::DataController::AssetsUrl.clear();
        me = MySdkTool::GetInstance()->GetTGADistinctID();
    }
    ~LeaderboardTest() override { MyLeaderboard::ParamDefine::OverrideKey(std::nullopt); }

    MyLeaderboard::DataController* Data() { return MyLeaderboard::DataController::GetInstance(); }
    MyLeaderboard::LeaderboardRun* Run() { return MyLeaderboard::LeaderboardRun::GetInstance(); }
    MyLeaderboard::UIManager* Ui() { return MyLeaderboard::UIManager::GetInstance(); }
    engine::DateTime Now() { return Data()->GetNowTime(); }

    // The operations component of the start-up scene, started (its first frame run).
    MyLeaderboard::LeaderboardSDK* StartOperations() {
        auto* ops =
            engine::CreateObject("LeaderboardSDK")->AddComponent<MyLeaderboard::LeaderboardSDK>();
        rt->Step();
        return ops;
    }
    // The bundle on disk and loaded into the runner, as after a download.
    void LoadBundle() {
        auto* downloader = MyLeaderboard::Downloader::Instance();
        const std::string path = downloader->BundlePath();
        engine::Files::CreateDirectories(engine::Files::DirectoryName(path));
        ASSERT_TRUE(engine::Files::WriteAtomic(path, LeaderboardArchive::Bundle()));
        Run()->OnDownloaded();
        ASSERT_TRUE(Run()->IsInitConfig());
    }
    // A mount for the event's screens, as the level-complete screen hands over.
    engine::SceneObject* Mount() {
        engine::SceneObject* host = engine::CreateObject("Host");
        host->Transform().sizeDelta = {1080, 1920};
        engine::SceneObject* title = engine::CreateObject("GotoRankBt_G", host);
        Ui()->CreateTranceTitle(host, title);
        return host;
    }
    // A running event around now that the player joined.
    void RunningEvent() {
        Data()->SetCurTimeState(MyLeaderboard::TimeState::IsRunning);
        Data()->SetCurStartTime(Now().AddDays(-1));
        Data()->SetCurEndTime(Now().AddDays(2));
        Data()->SetIsJoinRank(true);
    }

    MyLeaderboard::RankSwitchTestSeam seam;
    std::shared_ptr<native::DesktopSdk> sdk;
    std::string me;  // the analytics id, which the simulated service knows the player by
};

}  // namespace gametest

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "ShellTestViews.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SceneObject.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/Timer.h"
#include "framework/ui/FrameRate.h"
#include "framework/ui/SceneObjectHelper.h"
#include "play/PlayDeveloperSetting.h"
#include "remote/CloudCtrlManager.h"
#include "remote/RemoteGroupManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/GameRun.h"
#include "shell/LoadPercentageLayer.h"
#include "shell/LoadingLayer.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/BroadcastLayer.h"
#include "shell/screens/MessageLayer.h"

using GameFrameWork::GameDef;
using GameFrameWork::UIHelper::GameUIManager;

namespace gametest {
namespace {

SHELL_STAND_IN(FirstPlayView, "GameLayer");
SHELL_STAND_IN(FirstHomeView, "HomeGuideBarLayer");
SHELL_STAND_IN(HelpScreen, "EmergenHelpLayer");

constexpr double kFrame = 1.0 / 60.0;

class GameRunTest : public GameStoreTest {
  protected:
    GameRunTest() {
        OpenViewManager::Reset();
        views.Use<FirstPlayView>("GameLayer");
        views.Use<FirstHomeView>("HomeGuideBarLayer");
        views.Use<HelpScreen>("EmergenHelpLayer");
    }
    ~GameRunTest() override { OpenViewManager::Reset(); }

    GameRun* Launch() { return engine::CreateObject("GameRun")->AddComponent<GameRun>(); }
    // Runs frames until the clock shows `seconds` since the launch.
    void RunUntil(double seconds) {
        while (rt->Rt().Time().realtimeSinceStartup + 1e-9 < seconds) rt->Step(kFrame);
    }
    template <class T>
    bool Open() {
        return GameUIManager::GetInstance()->GetUIView<T>() != nullptr;
    }
    // Starts the game on the data folder as it lies, until the game shows: the
    // message screen's text key then, or "" when no message shows.
    std::string StartAndTold() {
        Start();
        Launch();
        RunUntil(10.0);
        auto message = GameUIManager::GetInstance()->GetUIView<MessageLayer>();
        return message ? message->LanguageKey : "";
    }
    std::shared_ptr<LoadPercentageLayer> Loading() {
        return GameUIManager::GetInstance()->GetUIView<LoadPercentageLayer>();
    }

    // A new data folder with a player on `level`.
    void FreshPlayerOn(int level) {
        Stop();
        engine::Files::RemoveAll(data.Path());
        engine::Files::CreateDirectories(data.Path());
        Start();
        Store()->SetLongForKey("FirstLoginTimestamp", 1);
        Store()->SetIntForKey("CurLevelSerial", level);
        Store()->SetIntForKey("MaxLevelSerial", level);
    }

    StandIns views;
};

TEST_F(GameRunTest, FrameRateShowsOnlyWithTheDeveloperSetting) {
    Launch();
    rt->Step(kFrame);
    EXPECT_EQ(rt->Rt().FindObjectOfType<GameFrameWork::FrameRate>(), nullptr);
    play::SetDeveloperSetting(true);
    Launch();
    rt->Run(10, kFrame);
    auto* fps = rt->Rt().FindObjectOfType<GameFrameWork::FrameRate>();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->Label()->text.rfind("FPS: ", 0), 0u);
    play::SetDeveloperSetting(false);
}

TEST_F(GameRunTest, AFreshStartShowsTheLoadingScreenAndThenThePlayScreen) {
    GameRun* run = Launch();
    EXPECT_FALSE(GameFrameWork::Mydebug::EnableLog);
    RunUntil(0.1);
    EXPECT_TRUE(Open<LoadingLayer>()) << "the splash shows from the first frames";
    RunUntil(2.2);
    EXPECT_FALSE(Loading()) << "the splash plays for 2.25 s after the screen root arrived";
    RunUntil(2.45);
    auto loading = Loading();
    ASSERT_TRUE(loading) << "the loading screen opens once all three start-up bundles are in";
    RunUntil(2.6);
    EXPECT_FALSE(Open<LoadingLayer>()) << "the splash closes itself when its animation ends";
    EXPECT_TRUE(run->_ifLoadSuc);
    EXPECT_TRUE(GameDef::IsCanOverwirteData);
    // A fresh install is on level 1: the loading screen leads straight into play.
    EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::LoadHome);

    RunUntil(5.0);
    auto* ctrl = loading->_LayerCtrl;
    ASSERT_TRUE(ctrl && ctrl->PrgSlider && ctrl->PercentageTxt);
    const float bar = ctrl->PrgSlider->Value();
    EXPECT_GT(bar, 0.25f);
    EXPECT_LT(bar, 0.5f) << "one bar length takes 7 s";
    EXPECT_EQ(ctrl->PercentageTxt->text.back(), '%');
    EXPECT_EQ(loading->AssetLoaded, loading->AssetTotal) << "every queued bundle arrived";
    EXPECT_FALSE(Open<FirstPlayView>());

    RunUntil(9.1);
    EXPECT_FALSE(Open<FirstPlayView>());
    RunUntil(9.6);
    EXPECT_TRUE(Open<FirstPlayView>()) << "the bar reached full: the first screen opens";
    EXPECT_TRUE(Open<BroadcastLayer>()) << "the layer over every screen stays for the run";
    EXPECT_EQ(engine::audio::Audio::Get().MusicState(), engine::audio::VoiceState::Playing)
        << "the music plays";
    EXPECT_TRUE(GameDef::isHomeAniDone);
    EXPECT_FALSE(GameDef::IS_ON_HOMELAYER);
    RunUntil(10.0);
    EXPECT_FALSE(Loading()) << "closed 0.2 s after the hand-over";
    const auto& timers = GameFrameWork::TimerManager::GetInstance()->Timers();
    const int watchdog = GameFrameWork::Timer::IdOf(GameFrameWork::TimerType::GameStartLoadRes);
    EXPECT_TRUE(std::none_of(timers.begin(), timers.end(), [watchdog](const auto& t) {
        return t->id == watchdog;
    })) << "the watchdog goes with the loading screen (the reminders' timers stay)";
    RunUntil(30.0);
    EXPECT_FALSE(Open<HelpScreen>());
}

TEST_F(GameRunTest, AReturningPlayerAboveLevelOneGoesHome) {
    Store()->SetLongForKey("FirstLoginTimestamp", 1);
    Store()->SetIntForKey("CurLevelSerial", 12);
    Store()->SetIntForKey("MaxLevelSerial", 12);
    Launch();
    RunUntil(2.45);
    ASSERT_TRUE(Loading());
    EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::ColdstartGame);
    RunUntil(9.1);
    EXPECT_FALSE(Open<FirstHomeView>());
    RunUntil(9.6);
    EXPECT_TRUE(Open<FirstHomeView>());
    EXPECT_FALSE(Open<FirstPlayView>());
    EXPECT_TRUE(GameDef::IS_ON_HOMELAYER);
    RunUntil(10.0);
    EXPECT_FALSE(Loading());
}

TEST_F(GameRunTest, WithoutAGroupServiceTheCachedGroupIsAppliedAtOnce) {
    // A group an earlier run was given: key g^7, restart interstitials every 40 s.
    engine::Preferences::SetString("VNRemoteGroup_Local", "3+1+g^7+2+5+21^40+m");
    Launch();
    RunUntil(2.45);
    auto* cc = Flaskwise::Manager::CloudCtrlManager::GetInstance();
    EXPECT_TRUE(RemoteGroupManager::GetInstance()->ConfigLoaded)
        << "the request fails at once when no service address is set";
    EXPECT_EQ(cc->GroupKey_CC, 7);
    EXPECT_EQ(cc->RestartIntersIntervalCD_CC, 40);
    EXPECT_NE(Store()->GetStringForKey("CCLocalConfig", "").find("g^7"), std::string::npos);
}

// The log lines of a start, to count what it said.
class StartLog {
  public:
    StartLog() {
        id_ = engine::Log::Subscribe([this](std::string_view message, std::string_view,
                                            engine::LogType) { lines_.emplace_back(message); });
    }
    ~StartLog() { engine::Log::Unsubscribe(id_); }
    int Count(std::string_view part) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& l) {
            return l.find(part) != std::string::npos;
        }));
    }

  private:
    std::vector<std::string> lines_;
    int id_ = 0;
};

// The store's finding at start reaches the player on the message screen once
// the game shows: the real store, start-up and message screen.
TEST_F(GameRunTest, ASaveRestoredFromItsCopyIsToldOnTheMessageScreenOnceTheGameShows) {
    Store()->SetLongForKey("FirstLoginTimestamp", 1);
    Store()->SetIntForKey("CurLevelSerial", 10);
    Store()->SetIntForKey("MaxLevelSerial", 10);
    Restart();
    const std::string data = engine::Files::Combine(Store()->RootFolder(), "vnuserdata");
    Stop();
    auto bytes = engine::Files::ReadText(data);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(engine::Files::WriteAtomic(data, bytes->substr(0, 100)));
    Start();
    Launch();
    RunUntil(9.1);
    EXPECT_FALSE(Open<MessageLayer>()) << "not over the loading screen";
    RunUntil(10.0);
    auto message = GameUIManager::GetInstance()->GetUIView<MessageLayer>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->LanguageKey, "save_restored_whole") << "the backup of the clean close";
    ASSERT_TRUE(message->_LayerCtrl && message->_LayerCtrl->Content);
    EXPECT_NE(message->_LayerCtrl->Content->text.find("restored in full from the copy"),
              std::string::npos);
    EXPECT_TRUE(Open<FirstHomeView>()) << "the ten levels came back";
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
    OpenViewManager::CloseMessageLayer();
    rt->Run(5, kFrame);
    OpenViewManager::TellSaveNotice();
    rt->Run(5, kFrame);
    EXPECT_FALSE(Open<MessageLayer>()) << "told once";
}

// Data file and backup both damaged: the mirror still holds every value; the
// start refills the store from it and tells the player.
TEST_F(GameRunTest, ASaveWhoseFilesAreBothDamagedComesBackFromTheMirror) {
    Store()->SetLongForKey("FirstLoginTimestamp", 1);
    Store()->SetIntForKey("CurLevelSerial", 10);
    Store()->SetIntForKey("MaxLevelSerial", 10);
    Store()->SetStringForKey("GuideKeepData", "a^b");
    const std::string root = Store()->RootFolder();
    Stop();  // the mirror's writer drains at the quit
    for (const char* name : {"vnuserdata", "vnuserdata_backup"})
        ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(root, name), "damaged"));
    StartLog log;
    EXPECT_EQ(StartAndTold(), "save_restored");
    EXPECT_EQ(log.Count("refilled from the SQLite mirror"), 1) << "what happened, said once";
    EXPECT_EQ(log.Count("starts empty"), 0);
    EXPECT_TRUE(Open<FirstHomeView>()) << "the ten levels came back";
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
    EXPECT_EQ(Store()->GetLongForKey("FirstLoginTimestamp"), 1);
    EXPECT_EQ(Store()->GetStringForKey("GuideKeepData"), "a^b");
}

// Both files damaged and the mirror gone too: a new game, said once, on the
// console and on the message screen.
TEST_F(GameRunTest, ASaveWithNoUsableCopyLeftSaysOnceThatItStartsEmpty) {
    Store()->SetIntForKey("MaxLevelSerial", 10);
    const std::string root = Store()->RootFolder();
    const std::string mirror = engine::Files::Combine(data.Path(), "VNSQLite/VNSQLite.db");
    Stop();
    for (const char* name : {"vnuserdata", "vnuserdata_backup"})
        ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(root, name), "damaged"));
    for (const char* suffix : {"", "-wal", "-shm"}) engine::Files::Remove(mirror + suffix);
    StartLog log;
    EXPECT_EQ(StartAndTold(), "save_lost");
    EXPECT_EQ(log.Count("starts empty"), 1);
    EXPECT_EQ(log.Count("refilled"), 0);
}

// Whichever copy is newest brings the save back, as their counts of commits
// tell: here the mirror, which follows every write, while the store's own
// copy is older (a run that never closed cleanly) or its log lost the commits.
TEST_F(GameRunTest, ADamagedSaveComesBackFromItsNewestCopy) {
    const struct {
        const char* what;
        std::vector<const char*> older;  // files put back as they were before level 10
        const char* damaged;             // a file damaged beyond use, or none
    } cases[] = {
        {"its backup dates from before",
         {"vnuserdata_backup", "vnuserdata_backup.crc"},
         "vnuserdata"},
        {"its log lost the commits since", {"vnuserdata"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stop();
        engine::Files::RemoveAll(data.Path());
        engine::Files::CreateDirectories(data.Path());
        Start();
        const std::string root = Store()->RootFolder();
        auto file = [&](const char* name) { return engine::Files::Combine(root, name); };
        Restart();  // the first launch, closed
        std::map<std::string, std::string> older;
        for (const char* name : c.older) older[name] = engine::Files::ReadText(file(name)).value();
        Store()->SetLongForKey("FirstLoginTimestamp", 1);
        Store()->SetIntForKey("CurLevelSerial", 10);
        Store()->SetIntForKey("MaxLevelSerial", 10);
        Stop();  // the mirror's writer drains at the quit
        for (const auto& [name, bytes] : older)
            ASSERT_TRUE(engine::Files::WriteAtomic(file(name.c_str()), bytes));
        if (c.damaged) {
            ASSERT_TRUE(engine::Files::WriteAtomic(file(c.damaged), "damaged"));
        }
        StartLog log;
        EXPECT_EQ(StartAndTold(), "save_restored");
        EXPECT_TRUE(Open<FirstHomeView>()) << "the ten levels came back";
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
        EXPECT_EQ(log.Count("refilled from the SQLite mirror"), 1);
        OpenViewManager::CloseMessageLayer();
        rt->Run(5, kFrame);
        OpenViewManager::Reset();
    }
}

// The store's files as a kill would leave them on disk now, less the log
// ("-wal") that holds the commits since the store opened.
std::map<std::string, std::string> FilesAtAKillWithoutTheLog(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const char* name : {"vnuserdata", "vnuserdata.crc", "vnuserdata_backup",
                             "vnuserdata_backup.crc", "vnuserdata.commits"})
        files[name] = engine::Files::ReadText(engine::Files::Combine(root, name)).value_or("");
    return files;
}

void LayBack(const std::string& root, const std::map<std::string, std::string>& files) {
    engine::Files::Remove(engine::Files::Combine(root, "vnuserdata-wal"));
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(root, name), bytes));
}

void RemoveMirror(const std::string& dataPath) {
    const std::string mirror = engine::Files::Combine(dataPath, "VNSQLite/VNSQLite.db");
    for (const char* suffix : {"", "-wal", "-shm"}) engine::Files::Remove(mirror + suffix);
}

// After a clean close, whichever of the save's copies are removed or damaged:
// the backup taken at that close holds everything and is said to; a save its
// count says was there and no copy holds is lost, removed or damaged alike;
// with nothing left to say a save was there, the start is a first one.
TEST_F(GameRunTest, WhatAStartTellsOfASaveWhoseCopiesAreRemovedOrDamaged) {
    constexpr const char* kData = "mmkv/vnuserdata";
    constexpr const char* kBackup = "mmkv/vnuserdata_backup";
    constexpr const char* kCount = "mmkv/vnuserdata.commits";
    constexpr const char* kMirror = "VNSQLite/VNSQLite.db";
    const struct {
        const char* what;
        std::vector<const char*> removed;  // under the data folder, with their "-wal" and "-shm"
        std::vector<const char*> damaged;
        const char* told;  // the message screen's key; "" when none shows
        const char* says;  // a part of its text
        bool home;         // the ten levels play on, else a new game's first level
    } cases[] = {
        {"store, backup and mirror removed; their count stays",
         {kData, kBackup, kMirror},
         {},
         "save_lost",
         "no copy of it could be used",
         false},
        {"store, backup and mirror damaged",
         {},
         {kData, kBackup, kMirror},
         "save_lost",
         "your cloud save can bring your progress back",
         false},
        {"the save's folders removed, its count with them",
         {"mmkv", "VNSQLite"},
         {},
         "",
         "",
         false},
        {"the store removed", {kData}, {}, "save_restored_whole", "restored in full", true},
        {"the store damaged", {}, {kData}, "save_restored_whole", "restored in full", true},
        {"the store damaged, its count removed",
         {kCount},
         {kData},
         "save_restored",
         "may be missing",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshPlayerOn(10);
        Stop();  // a clean close; the mirror's writer drains
        auto path = [&](const char* name) { return engine::Files::Combine(data.Path(), name); };
        for (const char* name : c.removed) {
            ASSERT_TRUE(engine::Files::Exists(path(name))) << name;
            ASSERT_TRUE(engine::Files::RemoveAll(path(name))) << name;
            for (const char* companion : {"-wal", "-shm"})
                engine::Files::Remove(path(name) + companion);
        }
        for (const char* name : c.damaged) {
            ASSERT_TRUE(engine::Files::Exists(path(name))) << name;
            ASSERT_TRUE(engine::Files::WriteAtomic(path(name), "damaged"));
            for (const char* companion : {"-wal", "-shm"})
                engine::Files::Remove(path(name) + companion);
        }
        EXPECT_EQ(StartAndTold(), c.told);
        if (*c.told) {
            auto message = GameUIManager::GetInstance()->GetUIView<MessageLayer>();
            ASSERT_TRUE(message && message->_LayerCtrl && message->_LayerCtrl->Content);
            EXPECT_NE(message->_LayerCtrl->Content->text.find(c.says), std::string::npos)
                << message->_LayerCtrl->Content->text;
        }
        EXPECT_EQ(Open<FirstHomeView>(), c.home);
        EXPECT_EQ(Open<FirstPlayView>(), !c.home);
        if (c.home) {
            EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
        }
        OpenViewManager::CloseMessageLayer();
        rt->Run(5, kFrame);
        OpenViewManager::Reset();
    }
}

// A run killed after its store opened, whose log was then lost: its count
// beside says how many commits went, and no copy holds them (the mirror is
// gone too): the player is told, once, on the message screen.
TEST_F(GameRunTest, LostLastCommitsAreToldOnTheMessageScreen) {
    Store()->SetLongForKey("FirstLoginTimestamp", 1);
    Store()->SetIntForKey("CurLevelSerial", 10);
    Store()->SetIntForKey("MaxLevelSerial", 10);
    Restart();
    const std::string root = Store()->RootFolder();
    Store()->SetIntForKey("MaxLevelSerial", 11);
    const auto killed = FilesAtAKillWithoutTheLog(root);
    Stop();
    LayBack(root, killed);
    RemoveMirror(data.Path());
    EXPECT_EQ(StartAndTold(), "save_lost_latest");
    auto message = GameUIManager::GetInstance()->GetUIView<MessageLayer>();
    ASSERT_TRUE(message && message->_LayerCtrl && message->_LayerCtrl->Content);
    EXPECT_NE(message->_LayerCtrl->Content->text.find("could not be kept"), std::string::npos);
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10) << "what the store holds plays on";
    OpenViewManager::CloseMessageLayer();
    rt->Run(5, kFrame);
    OpenViewManager::TellSaveNotice();
    rt->Run(5, kFrame);
    EXPECT_FALSE(Open<MessageLayer>()) << "told once";
}

// The mirror's files as they lie, to be put back as a mirror whose writer had
// not drained what came after.
std::map<std::string, std::string> MirrorFiles(const std::string& dataPath) {
    std::map<std::string, std::string> files;
    const std::string mirror = engine::Files::Combine(dataPath, "VNSQLite/VNSQLite.db");
    for (const char* suffix : {"", "-wal", "-shm"})
        if (auto bytes = engine::Files::ReadText(mirror + suffix)) files[mirror + suffix] = *bytes;
    return files;
}

// A run killed after the backup it took during play, whose log was then lost:
// the backup holds commits the store lost. The newest copy by its count brings
// them back: the backup, unless the mirror drained later commits still.
TEST_F(GameRunTest, CommitsTheLogLostComeBackFromALaterBackup) {
    enum class Mirror { Removed, Behind, Drained };
    const struct {
        const char* what;
        bool writeAfter;  // a commit after the backup, lost with the log
        Mirror mirror;
        bool countLost;  // the count beside went too: whether commits were lost is not known
        int level;       // what the next start comes back with
        int refills;     // from the mirror
    } cases[] = {
        {"nothing after the backup, no mirror", false, Mirror::Removed, false, 11, 0},
        {"a write after the backup, no mirror", true, Mirror::Removed, false, 11, 0},
        {"the count beside lost too", true, Mirror::Removed, true, 11, 0},
        {"the mirror's writer had drained nothing", true, Mirror::Behind, false, 11, 0},
        {"the mirror holds the write after", true, Mirror::Drained, false, 12, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshPlayerOn(10);
        Stop();
        const auto mirrorBefore = MirrorFiles(data.Path());
        ASSERT_FALSE(mirrorBefore.empty());
        Start();
        const std::string root = Store()->RootFolder();
        Store()->SetIntForKey("MaxLevelSerial", 11);
        Store()->KeepBackupFresh();
        if (c.writeAfter) Store()->SetIntForKey("MaxLevelSerial", 12);
        auto killed = FilesAtAKillWithoutTheLog(root);
        if (c.countLost) killed.erase("vnuserdata.commits");
        Stop();
        LayBack(root, killed);
        if (c.countLost) engine::Files::Remove(engine::Files::Combine(root, "vnuserdata.commits"));
        if (c.mirror == Mirror::Removed) RemoveMirror(data.Path());
        if (c.mirror == Mirror::Behind) {
            RemoveMirror(data.Path());
            for (const auto& [path, bytes] : mirrorBefore)
                ASSERT_TRUE(engine::Files::WriteAtomic(path, bytes));
        }
        StartLog log;
        EXPECT_EQ(StartAndTold(), "save_restored");
        auto message = GameUIManager::GetInstance()->GetUIView<MessageLayer>();
        ASSERT_TRUE(message && message->_LayerCtrl && message->_LayerCtrl->Content);
        EXPECT_NE(message->_LayerCtrl->Content->text.find("restored from a copy"),
                  std::string::npos);
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), c.level);
        EXPECT_EQ(log.Count("behind its backup"), 1);
        EXPECT_EQ(log.Count("refilled from the SQLite mirror"), c.refills);
        OpenViewManager::CloseMessageLayer();
        rt->Run(5, kFrame);
        OpenViewManager::Reset();
        Restart();
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), c.level) << "and it stays";
        EXPECT_EQ(MirrorRows()["MaxLevelSerial"], std::to_string(c.level))
            << "the mirror follows the copy taken";
    }
}

// A count beside the store that runs ahead of a store closed cleanly is a
// damaged count, not a loss: nothing is said, whatever the damage.
TEST_F(GameRunTest, ADamagedCountBesideACleanlyClosedStoreTellsNoLoss) {
    const struct {
        const char* what;
        bool keepCheck;  // the count's check stays as it was
    } cases[] = {{"a count ahead without its check", false}, {"one digit changed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshPlayerOn(10);
        const std::string beside =
            engine::Files::Combine(Store()->RootFolder(), "vnuserdata.commits");
        Stop();
        std::istringstream in(engine::Files::ReadText(beside).value_or(""));
        std::string magic, generation, check;
        long long count = 0;
        ASSERT_TRUE(in >> magic >> generation >> count >> check);
        char text[128];
        std::snprintf(text, sizeof text, "%s %s %20lld %s\n", magic.c_str(), generation.c_str(),
                      count + 3, c.keepCheck ? check.c_str() : "");
        ASSERT_TRUE(engine::Files::WriteAtomic(beside, text));
        StartLog log;
        EXPECT_EQ(StartAndTold(), "");
        EXPECT_EQ(log.Count("lost its last"), 0);
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
        OpenViewManager::Reset();
    }
}

// A run cut short whose count beside was written without its check (as
// earlier builds wrote it) and runs ahead of a store that holds every commit:
// the count cannot prove a loss, and says at most that one may have happened.
TEST_F(GameRunTest, ACountWithoutItsCheckRunningAheadTellsAtMostThatTheLatestMayBeMissing) {
    FreshPlayerOn(10);
    Restart();
    const std::string root = Store()->RootFolder();
    Store()->SetIntForKey("MaxLevelSerial", 11);
    auto killed = FilesAtAKillWithoutTheLog(root);
    killed["vnuserdata-wal"] =
        engine::Files::ReadText(engine::Files::Combine(root, "vnuserdata-wal")).value_or("");
    ASSERT_FALSE(killed["vnuserdata-wal"].empty()) << "the run's log holds its commits";
    std::istringstream in(killed["vnuserdata.commits"]);
    std::string magic, generation;
    long long count = 0;
    ASSERT_TRUE(in >> magic >> generation >> count);
    killed["vnuserdata.commits"] =
        magic + " " + generation + " " + std::to_string(count + 3) + "\n";
    Stop();
    LayBack(root, killed);
    EXPECT_EQ(StartAndTold(), "save_may_have_lost_latest");
    auto message = GameUIManager::GetInstance()->GetUIView<MessageLayer>();
    ASSERT_TRUE(message && message->_LayerCtrl && message->_LayerCtrl->Content);
    EXPECT_NE(message->_LayerCtrl->Content->text.find("may be missing"), std::string::npos);
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 11) << "every commit is there";
}

// A run killed after its store opened, whose log and count beside were both
// lost: whether the last commits were kept cannot be told. The mirror, when
// it holds them, brings them back; without it the player hears that the last
// moments may be missing.
TEST_F(GameRunTest, LogAndCountBothMissingAfterACutRunAreNotSilent) {
    for (bool mirror : {true, false}) {
        SCOPED_TRACE(mirror ? "the mirror holds the commits" : "no mirror");
        FreshPlayerOn(10);
        Restart();
        const std::string root = Store()->RootFolder();
        Store()->SetIntForKey("MaxLevelSerial", 11);
        auto killed = FilesAtAKillWithoutTheLog(root);
        killed.erase("vnuserdata.commits");
        Stop();
        LayBack(root, killed);
        engine::Files::Remove(engine::Files::Combine(root, "vnuserdata.commits"));
        if (!mirror) RemoveMirror(data.Path());
        const std::string told = StartAndTold();
        if (mirror) {
            EXPECT_EQ(told, "save_restored");
            EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 11);
        } else {
            EXPECT_EQ(told, "save_may_have_lost_latest");
            auto message = GameUIManager::GetInstance()->GetUIView<MessageLayer>();
            ASSERT_TRUE(message && message->_LayerCtrl && message->_LayerCtrl->Content);
            EXPECT_NE(message->_LayerCtrl->Content->text.find("may be missing"), std::string::npos);
            EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
        }
        OpenViewManager::CloseMessageLayer();
        rt->Run(5, kFrame);
        OpenViewManager::Reset();
    }
}

// A store file the player cannot write (its write bit is off; root is held to
// it too) is read and played on, and the player is told nothing is kept.
TEST_F(GameRunTest, ASaveThatCannotBeWrittenIsPlayedOnFromWhatItHolds) {
    Store()->SetLongForKey("FirstLoginTimestamp", 1);
    Store()->SetIntForKey("CurLevelSerial", 10);
    Store()->SetIntForKey("MaxLevelSerial", 10);
    const std::string file = engine::Files::Combine(Store()->RootFolder(), "vnuserdata");
    Stop();
    const std::string bytes = engine::Files::ReadText(file).value();
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(StartAndTold(), "save_cannot_write");
    {
        // A plain notice: titled so, one "OK", and it names the file that cannot be written.
        auto message = GameUIManager::GetInstance()->GetUIView<MessageLayer>();
        ASSERT_TRUE(message && message->_LayerCtrl && message->_LayerCtrl->Content);
        const std::string& text = message->_LayerCtrl->Content->text;
        EXPECT_NE(text.find("save file cannot be written"), std::string::npos) << text;
        EXPECT_EQ(text.find("folder"), std::string::npos) << "the folder is not to blame";
        const auto* title =
            GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                message->_LayerCtrl->Panel.Get(), "Title");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text, "Notice");
        EXPECT_FALSE(message->_LayerCtrl->CloseBtn->ActiveSelf()) << "nothing to refuse";
        const auto* ok =
            GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                message->_LayerCtrl->AccpetBtn.Get(), "Label");
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->text, "OK");
        EXPECT_EQ(message->_LayerCtrl->AccpetBtn->Transform().anchoredPosition.x, 0);
    }
    EXPECT_TRUE(Open<FirstHomeView>()) << "level 10 goes home, not to the first lesson";
    EXPECT_FALSE(Open<FirstPlayView>());
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 10);
    Stop();
    EXPECT_EQ(engine::Files::ReadText(file).value_or(""), bytes) << "not a byte changed";
    ::chmod(file.c_str(), 0600);
    Start();
}

// The store's files removed (not damaged): a lost save like a damaged one. It
// comes back from the mirror, the player is told, and the mirror follows the
// refilled save from then on: a later loss brings back nothing it no longer holds.
TEST_F(GameRunTest, AMissingSaveComesBackFromTheMirrorAndIsTold) {
    const struct {
        const char* what;
        std::vector<const char*> removed;  // under the store's root; empty: the whole folder
    } cases[] = {
        {"data file and backup", {"vnuserdata", "vnuserdata_backup"}},
        {"every file of the store",
         {"vnuserdata", "vnuserdata.crc", "vnuserdata_backup", "vnuserdata_backup.crc",
          "vnuserdata.commits"}},
        {"the store's whole folder", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshPlayerOn(5);
        Store()->SetStringForKey("GuideKeepData", "first-save-guide");
        Store()->SetStringForKey("FirstSaveOnly", "1#2");
        const std::string root = Store()->RootFolder();
        Stop();  // the mirror's writer drains at the quit
        if (c.removed.empty()) {
            engine::Files::RemoveAll(root);
        } else {
            for (const char* name : c.removed)
                ASSERT_TRUE(engine::Files::Remove(engine::Files::Combine(root, name))) << name;
        }
        StartLog log;
        EXPECT_EQ(StartAndTold(), "save_restored");
        EXPECT_EQ(log.Count("refilled from the SQLite mirror"), 1);
        EXPECT_TRUE(Open<FirstHomeView>()) << "level 5 goes home, not to the first lesson";
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 5);
        EXPECT_EQ(Store()->GetStringForKey("GuideKeepData"), "first-save-guide");
        EXPECT_EQ(Store()->GetStringForKey("FirstSaveOnly"), "1#2");
        OpenViewManager::CloseMessageLayer();
        rt->Run(5, kFrame);
        OpenViewManager::Reset();

        // Played on, then both files lost again: the save as it is now comes back.
        Store()->SetStringForKey("GuideKeepData", "played-on-guide");
        Store()->RemoveValueForKey("FirstSaveOnly", "string");
        Stop();
        for (const char* name : {"vnuserdata", "vnuserdata_backup"})
            ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(root, name), "damaged"));
        EXPECT_EQ(StartAndTold(), "save_restored");
        EXPECT_EQ(Store()->GetStringForKey("GuideKeepData"), "played-on-guide");
        EXPECT_EQ(Store()->GetStringForKey("FirstSaveOnly", "none"), "none");
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 5);
        OpenViewManager::CloseMessageLayer();
        rt->Run(5, kFrame);
        OpenViewManager::Reset();
    }
}

// A mirror holding a key the store does not (left from another save) is made
// to follow the store at the start: a later refill brings nothing of it back.
// And a true first start (no store, no backup, no mirror) says nothing.
TEST_F(GameRunTest, TheMirrorFollowsTheStoreAtEveryStartAndAFirstStartSaysNothing) {
    Stop();
    EXPECT_EQ(StartAndTold(), "") << "a first start";
    EXPECT_TRUE(Open<FirstPlayView>());
    Store()->SetLongForKey("FirstLoginTimestamp", 1);
    Store()->SetIntForKey("MaxLevelSerial", 3);
    const std::string root = Store()->RootFolder();
    const std::string database = engine::Files::Combine(data.Path(), "VNSQLite/VNSQLite.db");
    Stop();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO VNBaseTable VALUES('EarlierSaveOnly', 6, 0, 0, "
                           "'earlier-save-text', '')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    OpenViewManager::Reset();
    EXPECT_EQ(StartAndTold(), "") << "the store is whole: nothing to tell";
    EXPECT_EQ(MirrorRows().count("EarlierSaveOnly"), 0u);
    Stop();
    for (const char* name : {"vnuserdata", "vnuserdata_backup"})
        ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(root, name), "damaged"));
    OpenViewManager::Reset();
    EXPECT_EQ(StartAndTold(), "save_restored");
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 3);
    EXPECT_EQ(Store()->GetStringForKey("EarlierSaveOnly", "none"), "none");
}

TEST_F(GameRunTest, RegainingFocusChecksTheDateAndRecoversAStuckInterstitial) {
    GameRun* run = Launch();
    int refreshes = 0;
    GameFrameWork::MsgCallback<> count([&refreshes] { ++refreshes; });
    GameFrameWork::Messenger::AddListener(GameDef::MSG_DC_REFLASH_DDTE, count);
    auto* daily = DailyChallengeManager::GetInstance();
    const engine::DateTime today = engine::DateTime::Now();
    daily->YearIndex = today.Year();
    daily->MonthIndex = today.Month();
    daily->DayIndex = today.Day();
    run->OnApplicationFocus(true);
    EXPECT_EQ(refreshes, 0) << "the same day";
    daily->DayIndex = today.Day() == 1 ? 2 : 1;
    run->OnApplicationFocus(false);
    EXPECT_EQ(refreshes, 0) << "losing focus does nothing";
    run->OnApplicationFocus(true);
    EXPECT_EQ(refreshes, 1);
    GameFrameWork::Messenger::RemoveListener(GameDef::MSG_DC_REFLASH_DDTE, count);

    MySdkTool* sdk = MySdkTool::GetInstance();
    sdk->CurBigAdType = MySdkTool::BigAdType::Interstitial;
    run->OnApplicationFocus(true);
    RunUntil(rt->Rt().Time().realtimeSinceStartup + 2.9);
    EXPECT_EQ(sdk->CurBigAdType, MySdkTool::BigAdType::Interstitial);
    RunUntil(rt->Rt().Time().realtimeSinceStartup + 0.2);
    EXPECT_EQ(sdk->CurBigAdType, MySdkTool::BigAdType::Null) << "reported complete after 3 s";
}

class GameRunStarvedTest : public GameRunTest {
  protected:
    GameRunStarvedTest() {
        // Only the screen root and the help screen are there: the loading screen never arrives.
        bundlePath = starved.Path();
        Restart();
    }
    PackedBundles starved{{"frameworkdependencies", "emergenhelplayer"}};
};

TEST_F(GameRunStarvedTest, AStarvedStartOpensTheHelpScreenAfterFifteenSeconds) {
    GameRun* run = Launch();
    RunUntil(14.9);
    EXPECT_FALSE(Open<HelpScreen>());
    EXPECT_FALSE(run->_ifLoadSuc);
    RunUntil(15.2);
    EXPECT_TRUE(Open<HelpScreen>());
    EXPECT_TRUE(run->_ifLoadSuc) << "start-up stops";
    ASSERT_TRUE(MySdkTool::GetInstance()->GameRunTimer);
    EXPECT_FALSE(MySdkTool::GetInstance()->GameRunTimer->isActive) << "kept, inactive";
    RunUntil(20.0);
    EXPECT_FALSE(Loading());
}

}  // namespace
}  // namespace gametest

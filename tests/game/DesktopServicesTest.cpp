// The desktop stand-ins for the network services, end to end: the content
// server of tools/ (its own binary) serves a folder on 127.0.0.1 as the game's
// binary starts it with --services, and the whole game, on its real screens,
// reads what a phone would read from the real services.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServedFestival.h"
#include "WholeGame.h"
#include "arena/LocalRankManager.h"
#include "arena/localrank/GameChangeNameLayer.h"
#include "arena/localrank/LocalRankData.h"
#include "arena/localrank/LocalRankScreens.h"
#include "economy/CoinManager.h"
#include "economy/GameShopLayer.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShownElements.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "events/recurring/CyclicalFestival.h"
#include "events/recurring/CyclicalFestivalLayers.h"
#include "events/recurring/CyclicalFestivalPlayLayer.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/PageViewCtrl.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/ExtraRewardLayer.h"
#include "home/HomeGuideBarLayer.h"
#include "home/PopupCtrl.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "levels/RemoteBottleManager.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopContentHost.h"
#include "remote/CloudCtrlManager.h"
#include "remote/DownloadManager.h"
#include "remote/MonetizeManager.h"
#include "remote/RemoteSettings.h"
#include "remote/ResDownloadManager.h"
#include "remote/VNRemoteGroupHelper.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "sdk/session/MySessionEventManager.h"
#include "settings/PlayerDataType.h"
#include "settings/PlayerSavedSetManager.h"
#include "settings/screens/ReviewLayer.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/BroadcastLayer.h"
#include "shell/screens/MessageLayer.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestRuntime.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using native::DesktopContentHost;

std::string AnswerSet(const std::string& name) {
    return (fs::path(FLASKWISE_ANSWERS) / name).string();
}

TEST(DesktopContentHost, ServesAFolderOnTheLoopbackAndRefusesWhatCannotServe) {
    testsupport::TempDir data;
    {
        auto host = DesktopContentHost::Start(FLASKWISE_CONTENT_SERVER, AnswerSet("testgroup"));
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->Address().rfind("http://127.0.0.1:", 0), 0u) << host->Address();
        EXPECT_TRUE(host->AnswersTheTestGroup());
        auto content =
            DesktopContentHost::Start(FLASKWISE_CONTENT_SERVER, testsupport::Fixture("content"));
        ASSERT_NE(content, nullptr);
        EXPECT_FALSE(content->AnswersTheTestGroup());
        EXPECT_NE(content->Address(), host->Address());
    }
    // A missing folder, and a program that prints no address, start nothing.
    EXPECT_EQ(DesktopContentHost::Start(FLASKWISE_CONTENT_SERVER, data.Path() + "/none"), nullptr);
    EXPECT_EQ(DesktopContentHost::Start("/bin/true", data.Path()), nullptr);
    EXPECT_EQ(DesktopContentHost::Start(data.Path() + "/no-such-server", data.Path()), nullptr);
}

// The game's own binary with --services: one folder as the test-group service
// (answered at once, well inside the request's time-out), one as the content
// host (what it serves is checked in process, where waits are bounded by real
// time), both served for the run and stopped with it.
TEST(DesktopServices, TheBinaryAsksTheServedTestGroupForItsRun) {
    testsupport::TempDir data;
    const std::string png = data.Path() + "/shot.png";
    const std::string command = std::string(FLASKWISE_BINARY) + " --data " + data.Path() +
                                " --services " + AnswerSet("testgroup") + " --services " +
                                testsupport::Fixture("content") + " --screenshot " + png +
                                " --frames 900 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    bool grouped = false;
    for (const auto& line : native::ReadAnalyticsLines(data.Path()))
        grouped |= line.find("gga_group_test") != std::string::npos &&
                   line.find(R"(\"group_key\": \"g^3\")") != std::string::npos;
    EXPECT_TRUE(grouped) << "the test group's answer was not reported";
    EXPECT_TRUE(engine::Files::Exists(png));
}

// The test group's answer set: group g^3 in Germany, where the restart
// interstitial's interval is 45 s (90 s elsewhere).
TEST(DesktopServices, TheTestGroupsAnswerReachesTheRemoteSwitchesThroughTheRealStartUp) {
    testsupport::TempDir data;
    ServedRun served(AnswerSet("testgroup"));
    ASSERT_NE(served.host, nullptr);
    WholeGame game(data.Path());
    // Small steps while the answer travels, so the request's time-out (game time)
    // cannot overtake a slow machine's network thread.
    ASSERT_TRUE(game.rt->StepUntil(
        [&] {
            return CloudCtrlManager::HasInstance() &&
                   CloudCtrlManager::Instance()->GroupKey_CC == 3;
        },
        1.0 / 600, 30))
        << "the group answer did not reach the remote switches";
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    EXPECT_EQ(CloudCtrlManager::Instance()->RestartIntersIntervalCD_CC, 45);
    const std::string stored =
        GameFrameWork::UserFileData::Instance()->GetStringForKey("CCLocalConfig", "");
    EXPECT_NE(stored.find("\"g^3\""), std::string::npos) << stored;
    auto cached = VNGameFramework::RemoteGroup::VNRemoteGroupHelper::GetLocalRemoteGroup();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->xb, "g^3");
}

// How many times the SDK stand-in recorded `method` with the event `name`.
size_t Recorded(const std::string& data, const std::string& method, const std::string& name) {
    size_t n = 0;
    for (const auto& line : native::ReadAnalyticsLines(data)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        n += !j.is_discarded() && j.value("method", "") == method && j.value("name", "") == name;
    }
    return n;
}

// The threshold table comes from the content host as the download table
// "SessionDownload": the start counted before it arrived is judged when it
// does, so the first session's row goes to every service it names; the next
// start reads the kept table at once and sends the second session's row.
// The table's type row ("int") and its "Version" row are both optional: a
// host that leaves either or both out is served all the same.
TEST(DesktopServices, TheThresholdTableIsDownloadedAndTheFirstSessionsRowIsSent) {
    const struct {
        const char* what;
        std::vector<std::string> dropped;  // the rows left out, by their first cell
    } variants[] = {
        {"with its type and Version rows", {}},
        {"without a Version row", {"Version"}},
        {"without a type row", {"int"}},
        {"without either row", {"int", "Version"}},
    };
    for (const auto& variant : variants) {
        SCOPED_TRACE(variant.what);
        testsupport::TempDir tree;
        fs::copy(testsupport::Fixture("content"), tree.Path(), fs::copy_options::recursive);
        const std::string table = tree.Path() + "/tables/SessionDownload.csv";
        for (const std::string& key : variant.dropped) {
            std::string text = engine::Files::ReadText(table).value();
            const size_t row = text.find("\n" + key + ",");
            ASSERT_NE(row, std::string::npos);
            text.erase(row + 1, text.find('\n', row + 1) - row);
            ASSERT_TRUE(engine::Files::WriteAtomic(table, text));
        }
        testsupport::TempDir data;
        ServedRun served(tree.Path());
        ASSERT_NE(served.host, nullptr);
        auto sent = [&](const char* name) {
            return std::vector<size_t>{Recorded(data.Path(), "fiEBt", std::string("tff_") + name),
                                       Recorded(data.Path(), "tjE", std::string("tft_") + name),
                                       Recorded(data.Path(), "AoDE", std::string("tfz_") + name),
                                       Recorded(data.Path(), "fE", std::string("tfm_") + name)};
        };
        const std::vector<size_t> none{0, 0, 0, 0};
        {
            WholeGame game(data.Path());
            ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
            // The download runs on the network's threads: bounded by real time.
            ASSERT_TRUE(game.rt->StepUntil(
                [&] { return Recorded(data.Path(), "tjE", "tft_first_session") > 0; }, 1.0 / 30,
                20))
                << "the first session's row was not sent";
            game.rt->RunFor(2, 1.0 / 30);
            EXPECT_TRUE(engine::Files::Exists(data.Path() + "/LocalResConfig/SessionDownload.csv"));
            EXPECT_EQ(sent("first_session"), (std::vector<size_t>{1, 1, 1, 1}));
            EXPECT_EQ(sent("second_session"), none);
            auto* store = GameFrameWork::UserFileData::Instance();
            EXPECT_EQ(store->GetStringForKey("SessionSentEvents", ""), "first_session");
            EXPECT_EQ(store->GetStringForKey("SessionYetSentKeys", "?"), "");
        }
        WholeGame game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
        EXPECT_EQ(sent("second_session"), (std::vector<size_t>{1, 1, 1, 0})) << "no Facebook flag";
        ASSERT_TRUE(
            game.rt->StepUntil([] { return ResDownloadManager::CanDownloadAsset; }, 1.0 / 30, 20))
            << "the tables did not come in";
        game.rt->RunFor(2, 1.0 / 30);
        EXPECT_EQ(sent("first_session"), (std::vector<size_t>{1, 1, 1, 1})) << "sent once only";
        EXPECT_EQ(sent("second_session"), (std::vector<size_t>{1, 1, 1, 0}));
    }
}

// The content host moves to another address with every version unchanged,
// after a start that kept the old host's group manifest but refused its total
// manifest (a page in its place). The next start, served by the new host
// alone, brings the tables and the skin pack from it: the skin is listed.
TEST(DesktopServices, AfterTheContentHostMovesTheTablesAndPacksComeFromTheNewOne) {
    testsupport::TempDir oldTree, data;
    fs::copy(testsupport::Fixture("content"), oldTree.Path(), fs::copy_options::recursive);
    ASSERT_TRUE(engine::Files::WriteAtomic(oldTree.Path() + "/config/total/TotalConfig.csv",
                                           "<html><body>Sign in</body></html>\n"));
    const std::string kept = data.Path() + "/GroupConfigBackups/GroupConfig.csv";
    const std::string pack = data.Path() + "/Use_BottleDownload/25.ab";
    auto listed = [] {
        const auto& skins = RemoteBottleManager::GetInstance()->RemoteBottles;
        return std::find(skins.begin(), skins.end(), 25) != skins.end();
    };
    std::string oldAddress;
    {
        ServedRun served(oldTree.Path());
        ASSERT_NE(served.host, nullptr);
        oldAddress = served.host->Address();
        WholeGame game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
        // The download runs on the network's threads: bounded by real time.
        ASSERT_TRUE(game.rt->StepUntil(
            [&] {
                return engine::Files::Exists(kept) &&
                       GameFrameWork::Download::DownloadManager::GetInstance()
                               ->RetryWaitingCount() > 0;
            },
            1.0 / 30, 20))
            << "the group manifest was not kept, or the total manifest was not refused";
        EXPECT_FALSE(engine::Files::Exists(data.Path() + "/GroupConfigBackups/TotalConfig.csv"));
        EXPECT_FALSE(listed());
    }
    ServedRun served(testsupport::Fixture("content"));
    ASSERT_NE(served.host, nullptr);
    ASSERT_NE(served.host->Address(), oldAddress);
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    // The old address fails first, after attempts seconds of game time apart.
    ASSERT_TRUE(game.rt->StepUntil(
        [&] {
            return ResDownloadManager::CanDownloadAsset && engine::Files::Exists(pack) && listed();
        },
        0.1, 20))
        << "the tables and the skin pack did not come from the new host";
    EXPECT_NE(engine::Files::ReadText(kept)->find(served.host->Address()), std::string::npos);
    EXPECT_EQ(engine::Files::ReadText(kept)->find(oldAddress), std::string::npos);
    EXPECT_EQ(engine::Files::ReadBytes(pack),
              engine::Files::ReadBytes(testsupport::Fixture("content") + "/packs/skins/25.ab"));
}

// A start on the old content host took its total manifest and was cut at a
// table, or took every table and was cut at the skin pack (neither was
// there). The host then moves with every version unchanged, and the old one
// answers 404 to everything, or is gone. The next start brings every table
// and the skin pack from the new host (a content-server process): the skin
// is listed, and the old host is asked for nothing after the total manifest
// it failed to give.
TEST(DesktopServices, AfterAStartCutAtATableOrAPackTheMovedHostBringsEveryTableAndThePack) {
    const struct {
        const char* what;
        const char* cut;  // what the old host never served
        bool oldHostGone;
    } cases[] = {
        {"cut at a table, the old host then answers 404", "/tables/BottleDownload.csv", false},
        {"cut at a table, the old host then gone", "/tables/BottleDownload.csv", true},
        {"cut at the pack, the old host then answers 404", "/packs/skins/25.ab", false},
        {"cut at the pack, the old host then gone", "/packs/skins/25.ab", true},
    };
    const std::vector<std::string> tables = {"BottleDownload", "CyclicalDownload",
                                             "FestivalDownload", "SessionDownload"};
    auto listed = [] {
        const auto& skins = RemoteBottleManager::GetInstance()->RemoteBottles;
        return std::find(skins.begin(), skins.end(), 25) != skins.end();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir oldTree, nothing, data;
        fs::copy(testsupport::Fixture("content"), oldTree.Path(), fs::copy_options::recursive);
        fs::remove(oldTree.Path() + c.cut);
        const std::string total = data.Path() + "/GroupConfigBackups/TotalConfig.csv";
        auto tableFile = [&](const std::string& table) {
            return data.Path() + "/LocalResConfig/" + table + ".csv";
        };
        const std::string pack = data.Path() + "/Use_BottleDownload/25.ab";
        // The old host is served in process, so that what it is asked is seen.
        auto old = std::make_unique<testsupport::LoopbackHttpServer>();
        old->ServeFolder(oldTree.Path());
        {
            remote::RemoteSettings::Values values;
            values.contentHost = old->BaseUrl();
            remote::RemoteSettings::Override(values);
            WholeGame game(data.Path());
            ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
            // The download runs on the network's threads: bounded by real time.
            ASSERT_TRUE(game.rt->StepUntil(
                [&] {
                    // Every table but the one cut, then the cut retried.
                    for (const std::string& table : tables)
                        if (engine::Files::Exists(tableFile(table)) !=
                            (c.cut != "/tables/" + table + ".csv"))
                            return false;
                    return engine::Files::Exists(total) &&
                           GameFrameWork::Download::DownloadManager::GetInstance()
                                   ->RetryWaitingCount() > 0;
                },
                1.0 / 30, 20))
                << "the start was not cut where it should be";
            EXPECT_FALSE(listed());
            remote::RemoteSettings::Override(std::nullopt);
        }
        if (c.oldHostGone)
            old.reset();
        else
            old->ServeFolder(nothing.Path());
        const size_t before = old ? old->RequestCount() : 0;
        ServedRun served(testsupport::Fixture("content"));
        ASSERT_NE(served.host, nullptr);
        WholeGame game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
        ASSERT_TRUE(game.rt->StepUntil(
            [&] {
                return ResDownloadManager::CanDownloadAsset && engine::Files::Exists(pack) &&
                       listed();
            },
            0.1, 20))
            << "the tables and the skin pack did not come from the new host";
        // Every table is there; those that name addresses name the new host's
        // (the thresholds name none).
        for (const std::string& table : tables) {
            const auto text = engine::Files::ReadText(tableFile(table));
            ASSERT_TRUE(text.has_value()) << table;
            if (table != MySessionEventManager::TableName) {
                EXPECT_NE(text->find(served.host->Address()), std::string::npos) << table;
            }
        }
        EXPECT_EQ(engine::Files::ReadBytes(pack),
                  engine::Files::ReadBytes(testsupport::Fixture("content") + "/packs/skins/25.ab"));
        if (!old) continue;
        EXPECT_GT(old->RequestCount(), before);
        for (size_t i = before; i < old->RequestCount(); ++i) {
            EXPECT_EQ(old->Request(i).target, "/config/total/TotalConfig.csv")
                << "the old host was asked again";
        }
    }
}

// The seasonal festival: its table and bundle come from the content host; a
// player past level 20 who starts the game again is shown its screen at home.
TEST(DesktopServices, TheSeasonalFestivalIsDownloadedAndOpensAtHome) {
    testsupport::TempDir data;
    ServedRun served(testsupport::Fixture("content"));
    ASSERT_NE(served.host, nullptr);
    DownloadTheFestivalPastLevel20(data.Path());
    if (::testing::Test::HasFatalFailure()) return;
    WholeGame game(data.Path());
    ReachTheFestivalCard(game);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(WholeGame::Screen<FestivalGen2Layer>()->FestivalGen2Data,
              GameFestivalManager::GetInstance()->GameFestivalList.Get("spring_2027"));
    game.rt->RunFor(1.5, 1.0 / 30);  // its entry and its bar's rise
    game.KeepPicture("FestivalGen2Layer.png");
    EXPECT_NE(game.Home(), nullptr);
    // The lesson's finger (shown at its fixed place) taps the button that opens
    // the second panel, and lies clear of the card's bar.
    const BroadcastLayer* broadcast = WholeGame::Screen<BroadcastLayer>();
    ASSERT_TRUE(broadcast && broadcast->_LayerCtrl);
    engine::SceneObject* finger = broadcast->_LayerCtrl->Finger.Get();
    ASSERT_TRUE(finger && finger->ActiveInHierarchy()) << "the lesson shows its finger";
    const FestivalGen2LayerCtrl* card = WholeGame::Screen<FestivalGen2Layer>()->_LayerCtrl;
    const engine::Rect hand = engine::ui::WorldRect(*finger);
    const engine::Rect more = engine::ui::WorldRect(*card->OpenSecPanelBtn.Get());
    const engine::Rect bar = engine::ui::WorldRect(*card->PrgSliderRoot.Get());
    // The fingertip: near the top of the picture, left of its middle.
    const engine::Vector2 tip{hand.x + hand.width * 0.43f, hand.y + hand.height * 0.93f};
    EXPECT_TRUE(more.Contains(tip)) << "the finger does not tap the button";
    EXPECT_TRUE(hand.y >= bar.y + bar.height || hand.y + hand.height <= bar.y)
        << "the finger lies over the bar";
}

// A save restored from its copy is told as home opens the festival's card, whose
// lesson finger points into the card: the notice lies over the card and the
// finger, and takes the taps first; once it is read, the lesson shows again.
TEST(DesktopServices, TheRestoreNoticeLiesOverTheFestivalCardAndItsFinger) {
    testsupport::TempDir data;
    ServedRun served(testsupport::Fixture("content"));
    ASSERT_NE(served.host, nullptr);
    DownloadTheFestivalPastLevel20(data.Path());
    if (::testing::Test::HasFatalFailure()) return;
    // The store's file cut short: the next start takes its backup, taken as the
    // last run closed, and says so.
    const std::string store = data.Path() + "/mmkv/vnuserdata";
    const auto bytes = engine::Files::ReadText(store);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(engine::Files::WriteAtomic(store, bytes->substr(0, 100)));
    WholeGame game(data.Path());
    ReachTheFestivalCard(game);
    if (::testing::Test::HasFatalFailure()) return;
    game.rt->RunFor(1.5, 1.0 / 30);  // the card's entry, and its lesson
    const auto message = WholeGame::Screen<MessageLayer>();
    ASSERT_TRUE(message && message->_LayerCtrl) << "no notice of the restored save";
    ASSERT_EQ(message->LanguageKey, "save_restored_whole");
    const BroadcastLayer* broadcast = WholeGame::Screen<BroadcastLayer>();
    ASSERT_TRUE(broadcast && broadcast->_LayerCtrl);
    engine::SceneObject* finger = broadcast->_LayerCtrl->Finger.Get();
    ASSERT_TRUE(finger && finger->ActiveInHierarchy()) << "the lesson shows no finger";
    game.KeepPicture("RestoreNoticeOverTheFestival.png");

    engine::SceneObject* notice = message->ViewRoot.Get();
    engine::render::DrawList list;
    engine::render::DrawListBuilder().Build(game.rt->Rt(), list);
    size_t lastFinger = 0, firstNotice = list.items.size();
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (engine::render::Holds(finger, list.items[i].object)) lastFinger = i;
        if (engine::render::Holds(notice, list.items[i].object))
            firstNotice = std::min(firstNotice, i);
    }
    EXPECT_LT(lastFinger, firstNotice) << "the finger is drawn over the notice";
    const engine::Rect hand = engine::ui::WorldRect(*finger);
    engine::SceneObject* hit =
        engine::ui::UiSystem::Get().Raycast({hand.x + hand.width / 2, hand.y + hand.height / 2});
    EXPECT_TRUE(hit && engine::render::Holds(notice, hit))
        << "a tap at the finger reaches " << (hit ? hit->Name() : "nothing");
    engine::SceneObject* ok = message->_LayerCtrl->AccpetBtn.Get();
    EXPECT_EQ(game.TopAt(ok), ok) << "the notice's button takes no tap";

    game.PressOnScreen(ok);
    ASSERT_TRUE(game.RunUntil([] { return WholeGame::Screen<MessageLayer>() == nullptr; }, 3))
        << "the notice stayed";
    EXPECT_TRUE(finger->ActiveInHierarchy()) << "the lesson's finger went with the notice";
}

// The local-rank event, started as the game offers it (its start screen, as
// --open LocalRankStartLayer opens it): the player names themself, starts the
// race, scores a won level, and after the day is over the next level end shows
// the over screen, whose button closes the event.
TEST(DesktopServices, ALocalRankEventRunsFromItsStartScreenToItsOverScreen) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    game.PlayLevel(21);
    if (::testing::Test::HasFatalFailure()) return;
    LevelManager* lm = LevelManager::Instance();

    LocalRankManager::Instance()->RankStart();
    auto* name = WholeGame::Screen<GameChangeNameLayer>();
    ASSERT_TRUE(game.RunUntil(
        [&] { return (name = WholeGame::Screen<GameChangeNameLayer>()) && name->_Ctrl; }, 10))
        << "a new player is asked for a name first";
    game.Click(name->_Ctrl->ChangeButton.Get());
    LocalRankStartLayer* start = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            start = WholeGame::Screen<LocalRankStartLayer>();
            return start && start->_Ctrl && !OpenViewManager::IsExist("GameChangeNameLayer");
        },
        10));
    auto* rank = LocalRankDataManager::Instance();
    game.Click(start->_Ctrl->Button_Start.Get());
    ASSERT_TRUE(game.RunUntil([&] { return !OpenViewManager::IsExist("LocalRankStartLayer"); }, 5));
    ASSERT_EQ(rank->CurEventState(), eEventState::RUNING);
    ASSERT_EQ(rank->LocalRankItems.size(), 5u);
    EXPECT_EQ(rank->LocalRankItems[0].Name, rank->UserName());

    // A won new level scores one point for the player.
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 10));
    game.Solve();
    ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10));
    EXPECT_EQ(rank->LocalRankItems[0].mCurScore, 1);
    game.PressNextLevel();
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == 22; }, 10));

    // The day runs out: the event waits for its end, shown at the next level end.
    game.rt->Clock().SetUtcTicks(game.rt->Clock().UtcTicks() + 25 * engine::TimeSpan::TicksPerHour);
    ASSERT_TRUE(game.RunUntil([&] { return rank->CurEventState() == eEventState::WAITING; }, 3));
    game.Solve();
    LocalRankOverLayer* over = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            over = WholeGame::Screen<LocalRankOverLayer>();
            return over && over->_Ctrl;
        },
        15))
        << "the level end did not show the over screen";
    game.Click(over->_Ctrl->Button_OK.Get());
    ASSERT_TRUE(game.RunUntil([&] { return !OpenViewManager::IsExist("LocalRankOverLayer"); }, 5));
    EXPECT_EQ(rank->CurEventState(), eEventState::OVER);
}

// Monetisation on, as a service would turn it on. No answer the game reads
// does (start-up removes monetisation at every run), so the test turns the
// switch right after start-up, where a remote answer would, and plays the coin
// roads: the play screen's coin bar opens the coin shop, whose video (the SDK
// stand-in's ad) pays its coins into the bar; home's first page is the shop.
TEST(DesktopServices, WithMonetisationOnTheCoinShopPaysAVideoAndHomeShowsCoins) {
    testsupport::TempDir data;
    auto monetize = [] {
        return MonetizeManager::HasInstance() ? MonetizeManager::Instance() : nullptr;
    };
    // As if start-up had left monetisation on: with it, no coins-to-items notice is due.
    auto switchOn = [&] {
        monetize()->SetMonetize(false);
        monetize()->CoinToItemNotic = false;
    };
    {
        WholeGame game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return monetize() && monetize()->IsRemoveMonetiza; }, 30));
        switchOn();
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
        engine::SceneObject* bar = game.Play()->CoinBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->ActiveInHierarchy()) << "the play screen hides its coins";
        CoinManager* coins = CoinManager::Instance();
        const int before = coins->CoinCount();

        engine::SceneObject* add =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(bar, "Button_AddCoin");
        ASSERT_NE(add, nullptr);
        add->GetComponent<engine::ui::Button>()->onClick.Invoke();
        GameShopLayer* shop = nullptr;
        ASSERT_TRUE(game.RunUntil(
            [&] {
                shop = WholeGame::Screen<GameShopLayer>();
                return shop && shop->ButtonsBound;
            },
            10))
            << "the coin bar did not open the coin shop";
        engine::SceneObject* video = shop->Button_SeeVideo.Get();
        ASSERT_NE(video, nullptr);
        // The offer waits for the stand-in's video, which closes itself once watched.
        game.Click(video);
        ASSERT_TRUE(game.RunUntil([&] { return coins->CoinCount() == before + 50; }, 20))
            << "the watched video paid no coins";
        ASSERT_TRUE(game.RunUntil([&] { return !native::DesktopSdk::Current()->AdOpen(); }, 10));
        game.RunUntil([] { return false; }, 4);  // the coins fly into the bar
        // Below 100 coins the bar's number is its second text.
        auto* count = GameFrameWork::SceneObjectHelper::FindTheChildNode(shop->_Ctrl->coinBar.Get(),
                                                                         "Text_CountNeed");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->GetComponent<engine::ui::Text>()->text, std::to_string(before + 50));

        game.Click(shop->buttin_Close.Get());
        ASSERT_TRUE(game.RunUntil(
            [&] { return !OpenViewManager::IsExist("GameShopLayer") && game.BoardReady(); }, 10))
            << "closing the shop did not bring the board back";
        // The level end shows the balance on its own coin bar.
        game.WinByTaps(1);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10));
        engine::SceneObject* endBar = game.Settlement()->_LayerCtrl->CoinsRoot.Get();
        ASSERT_NE(endBar, nullptr);
        EXPECT_TRUE(endBar->ActiveInHierarchy()) << "the level end hides its coins";
        std::string shown;
        for (const char* name : {"Text_Count", "Text_CountNeed"}) {
            auto* node = GameFrameWork::SceneObjectHelper::FindTheChildNode(endBar, name);
            if (node && node->ActiveInHierarchy())
                shown = node->GetComponent<engine::ui::Text>()->text;
        }
        EXPECT_EQ(shown, std::to_string(coins->CoinCount()));
        game.PressNextLevel();
        ASSERT_TRUE(game.RunUntil([&] { return game.Settlement() == nullptr; }, 5));
        game.WinAndGoOn(2);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The next start opens home: its coin bar shows, and its first page is the coin shop.
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return monetize() && monetize()->IsRemoveMonetiza; }, 30));
    switchOn();
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 60))
        << "home's start-up did not end";
    HomeGuideBarLayer* home = game.Home();
    EXPECT_TRUE(home->_LayerCtrl->CoinBar->ActiveSelf());
    EXPECT_TRUE(home->_LayerCtrl->GameShopObj->ActiveSelf());
    EXPECT_FALSE(home->_LayerCtrl->SetObj->ActiveSelf());
}

// The daily challenge as a home page, as a service would make it: no answer
// the game reads does (the calendar starts as a pop-up), so the test turns the
// pop-up mode off before home is built. Home then shows its tab bar, a tap on
// a tab and a swipe each move to their page, and the calendar page is reached.
TEST(DesktopServices, WithTheCalendarAsAHomePageTabsAndSwipesMoveBetweenHomesPages) {
    struct PageMode {
        PageMode() { DailyChallengeManager::IsPopWindowMode = false; }
        ~PageMode() { DailyChallengeManager::IsPopWindowMode = true; }
    };
    testsupport::TempDir data;
    {
        WholeGame game(data.Path());
        for (int level = 1; level <= 2; ++level) {
            game.WinAndGoOn(level);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    PageMode pages;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 60))
        << "home's start-up did not end";
    HomeGuideBarLayer* home = game.Home();
    HomeGuideBarLayerCtrl* c = home->_LayerCtrl;
    EXPECT_TRUE(c->SeclectBtns->ActiveInHierarchy()) << "no tab bar";
    auto* scroll = c->SelectPages->GetComponent<GameFrameWork::CustomScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_EQ(home->NowSelectBt, 1);

    // The tabs: each tap leads to its page, which the pages ease to.
    const struct {
        engine::SceneObject* tab;
        int page;
        float at;
        const char* picture;
    } taps[] = {{c->DailyChallengesBt.Get(), 2, 1.0f, "HomeCalendarPage.png"},
                {c->GameShopBt.Get(), 0, 0.0f, "HomeSettingsPage.png"},
                {c->HomeBt.Get(), 1, 0.5f, "HomePages.png"}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.page);
        ASSERT_NE(t.tab, nullptr);
        ASSERT_TRUE(game.RunUntil([&] { return home->BtnLock; }, 5))
            << "home's buttons stay locked";
        game.Click(t.tab);
        game.RunUntil([] { return false; }, 1);
        EXPECT_EQ(home->NowSelectBt, t.page);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), t.at, 0.02);
        game.KeepPicture(t.picture);
    }

    // With monetisation removed the first page is the settings panel.
    EXPECT_TRUE(c->SetObj->ActiveSelf());
    EXPECT_FALSE(c->GameShopObj->ActiveSelf());

    // A swipe past the middle towards the calendar turns to it.
    auto* pager = c->SelectPages->GetComponent<GameFrameWork::PageViewCtrl>();
    ASSERT_NE(pager, nullptr);
    pager->OnBeginDrag({});
    scroll->SetHorizontalNormalizedPosition(0.7f);
    pager->OnEndDrag({});
    game.RunUntil([] { return false; }, 1);
    EXPECT_EQ(home->NowSelectBt, 2);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 0.02);
    EXPECT_TRUE(c->CalenderRoot->ActiveInHierarchy());
}

// The extra level reward, switched on as its remote switch does: the shipped
// table's first cycle (from level 10, every 10 levels, the fifth: 100 coins)
// pays at the win of level 15, the level-complete screen opens the reward box
// and its collect lets the coins onto the bars.
TEST(DesktopServices, TheExtraRewardSwitchedOnPaysItsCoinsThroughTheRewardBox) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    CloudCtrlManager::Instance()->SetExtraReward(true);
    game.PlayLevel(15);
    if (::testing::Test::HasFatalFailure()) return;
    game.rt->RunFor(1.0, 1.0 / 30);  // the board's entry
    game.KeepPicture("GameLayer.png");
    CoinManager* coins = CoinManager::Instance();
    const int before = coins->CoinCount();
    game.Solve();
    GeneralRewardBoxLayer* box = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            box = WholeGame::Screen<GeneralRewardBoxLayer>();
            return box && box->CanCollect;
        },
        20))
        << "the level end opened no reward box";
    EXPECT_EQ(box->Source, ReawrdBoxType::ExtraReward);
    EXPECT_EQ(coins->CoinCount(), before + 100) << "paid at the win";
    EXPECT_EQ(coins->ShownCoins(), before) << "held off the bars while the box shows it";
    game.Click(box->_LayerCtrl->CollectBt.Get());
    EXPECT_EQ(coins->ShownCoins(), before + 100);
    ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 20))
        << "the level end did not go on after the box";
    EXPECT_EQ(coins->CoinCount(), before + 100) << "nothing paid twice";

    // The bar's screen (its bar rests until the next cycle) names the next reward's level.
    game.CloseReview();  // a player this far is asked for a rating
    OpenViewManager::OpenExtraRewardLayer();
    ExtraRewardLayer* next = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            next = WholeGame::Screen<ExtraRewardLayer>();
            return next && next->_LayerCtrl;
        },
        10))
        << "the extra reward's screen did not open";
    game.rt->RunFor(0.6, 1.0 / 30);  // its entry
    game.CloseReview();              // the level end's rating may come meanwhile
    const int target = CloudCtrlManager::Instance()->CurExtraReward.targetLevel;
    EXPECT_GT(target, 15);
    const auto* text = next->_LayerCtrl->Element("DescribeTxt")->GetComponent<engine::ui::Text>();
    EXPECT_NE(text->text.find(std::to_string(target)), std::string::npos) << text->text;
    game.KeepPicture("ExtraRewardLayer.png");
}

// The recurring festival, switched on as its remote switch does, with its
// bundle from the content host: a player at level 50 finds its entry at home,
// its board opens, and a level played from the board is won and leads back
// to the board.
TEST(DesktopServices, TheRecurringFestivalSwitchedOnIsPlayedFromItsBoard) {
    testsupport::TempDir data;
    ServedRun served(testsupport::Fixture("content"));
    ASSERT_NE(served.host, nullptr);
    const std::string use = data.Path() + "/Use_CyclicalDownload/cyclicalfestivalres.ab";
    auto festival = [] { return CyclicalFestivalManager::GetInstance(); };
    {
        WholeGame game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
        ASSERT_TRUE(game.rt->StepUntil([&] { return engine::Files::Exists(use); }, 1.0 / 30, 20))
            << "the recurring festival's bundle was not downloaded";
        game.PlayLevel(50);
        if (::testing::Test::HasFatalFailure()) return;
        // This player has rated the game already: home asks nothing first.
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::IsReviewedGame, "1");
    }
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return CloudCtrlManager::HasInstance(); }, 30));
    CloudCtrlManager::Instance()->SetCyclical(true);
    // Home's start-up announces the running week; its button leads onto the board.
    CyclicalFestivalPrepareLayer* prepare = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            prepare = WholeGame::Screen<CyclicalFestivalPrepareLayer>();
            return prepare && prepare->LayerCtrl;
        },
        60))
        << "home did not announce the festival";
    ASSERT_TRUE(festival()->InEffect && festival()->CurCF);
    EXPECT_EQ(festival()->CurCF->Status, CFStatus::InProgress);
    game.RunUntil([] { return false; }, 1);  // its pop-in
    game.Click(prepare->LayerCtrl->PlayBtn.Get());
    CyclicalFestivalPlayLayer* board = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            board = WholeGame::Screen<CyclicalFestivalPlayLayer>();
            return board && board->LayerCtrl &&
                   !OpenViewManager::IsExist("CyclicalFestivalPrepareLayer");
        },
        20))
        << "the announcement did not lead onto the board";
    game.RunUntil([] { return false; }, 2);  // the path scrolls to the current level
    const int next = festival()->CurCF->CurLevel;
    game.Click(board->LayerCtrl->PlayBtn.Get());
    ASSERT_TRUE(
        game.RunUntil([&] { return festival()->IsOpenCyclicalLevel && game.BoardReady(); }, 20))
        << "the board's play button did not set up the festival's level";
    game.Solve();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(LevelManager::Instance()->CurLevel->IsCompleted());
    // The won level leads back onto the board, its path moved on by one level.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            board = WholeGame::Screen<CyclicalFestivalPlayLayer>();
            return board && board->LayerCtrl && !WholeGame::Screen<GameLayer>();
        },
        30))
        << "the won festival level did not lead back to the board";
    EXPECT_EQ(festival()->CurCF->CurLevel, next + 1);
    // Its close leads back to home, which the festival's level had left.
    game.RunUntil([] { return false; }, 1);
    game.Click(board->LayerCtrl->CloseBt.Get());
    ASSERT_TRUE(game.RunUntil(
        [&] { return !WholeGame::Screen<CyclicalFestivalPlayLayer>() && game.HomeSettled(); }, 30))
        << "closing the board did not lead home";
    EXPECT_TRUE(GameFrameWork::GameDef::IS_ON_HOMELAYER);
}

}  // namespace
}  // namespace gametest

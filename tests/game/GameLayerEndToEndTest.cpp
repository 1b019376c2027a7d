// The whole game headless on a fresh data folder, on the real screens: start-up
// reaches the play screen, the first levels are won by tapping bottles (moves
// from the solver), each win goes through the settlement to the next level, and
// a second launch on the same folder reaches the next board, which taps win as
// well. Every screen added to this road (home) must keep this walk passing.

#include "WholeGame.h"

namespace {

using wholegame::Game;

TEST(GameLayerEndToEnd, LevelsWonByTapsAndASecondLaunchOpensTheNextBoard) {
    testsupport::TempDir data;
    constexpr int kLevels = 2;
    {
        Game game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60))
            << "start-up did not reach the play screen's first board";
        LevelManager* lm = LevelManager::Instance();
        EXPECT_EQ(lm->CurLevelSerial, 1);
        for (int level = 1; level <= kLevels; ++level) {
            game.WinByTaps(level);
            if (::testing::Test::HasFatalFailure()) return;
            // A won level opens the settlement, whose button leads to the next level.
            ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10))
                << "level " << level << " did not reach the settlement's next-level button";
            game.PressNextLevel();
            ASSERT_TRUE(game.RunUntil([&] { return game.Settlement() == nullptr; }, 5));
        }
        ASSERT_TRUE(game.RunUntil(
            [&] { return lm->CurLevelSerial == kLevels + 1 && game.BoardReady(); }, 10));
        // Each won level was reported.
        int reports = 0;
        for (const auto& line : native::ReadAnalyticsLines(data.Path()))
            reports += line.find("\"gga_daygame_complete_newLvL\"") != std::string::npos ? 1 : 0;
        EXPECT_EQ(reports, kLevels);
        EXPECT_FALSE(game.arenaSeen) << "an arena screen or entry button showed";
        EXPECT_TRUE(game.entryButtons);
        Game::ExpectNoLeaderboardCalls();
    }
    {
        // The second launch on the same data folder opens home; its play button
        // leads to a board of the next level, and taps win it.
        Game game(data.Path());
        ASSERT_TRUE(game.RunUntil(
            [&] {
                HomeGuideBarLayer* home = game.Home();
                return home && home->ActiveSelf() && home->isBackHomeAniDone &&
                       !OpenViewManager::IsExist("LoadPercentageLayer");
            },
            60))
            << "the second launch did not reach the home screen";
        game.Click(game.Home()->_LayerCtrl->StartGameBt.Get());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 30))
            << "the play button did not lead to a board";
        EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, kLevels + 1);
        EXPECT_EQ(LevelManager::Instance()->MaxLevelSerial, kLevels + 1);
        game.WinByTaps(kLevels + 1);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(game.RunUntil(
            [&] { return LevelManager::Instance()->CurLevelSerial == kLevels + 2; }, 10));
        EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("MaxLevelSerial", 0),
                  kLevels + 2);
        EXPECT_FALSE(game.arenaSeen) << "an arena screen or entry button showed";
        Game::ExpectNoLeaderboardCalls();
    }
}

TEST(GameLayerEndToEnd, PastLevelSixANormalLevelEndShowsAnInterstitialAndPlayGoesOn) {
    testsupport::TempDir data;
    Game game(data.Path());
    // The desktop SDK stand-in, scripted: an interstitial is always ready.
    auto sdk = native::DesktopSdk::Current();
    ASSERT_NE(sdk, nullptr);
    sdk->Answer("iCSIG", 1);
    auto shown = [&] {
        std::vector<std::string> placements;
        for (const auto& call : sdk->CallsOf("shIG"))
            placements.push_back(engine::NativeArg<std::string>(call.args, 0));
        return placements;
    };

    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    LevelManager* lm = LevelManager::Instance();
    for (int level : {5, 7}) {
        SCOPED_TRACE(level);
        lm->MaxLevelSerial = lm->CurLevelSerial = level;
        GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_INITGAMELAYER");
        ASSERT_TRUE(
            game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == level; }, 10));
        game.Solve();
        ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10))
            << "the level end did not reach the settlement";
        game.PressNextLevel();
        ASSERT_TRUE(
            game.RunUntil([&] { return lm->CurLevelSerial == level + 1 && game.BoardReady(); }, 10))
            << "play did not go on to the next level";
        EXPECT_EQ(shown().size(), level > 6 ? 1u : 0u);
    }
    EXPECT_EQ(shown(), std::vector<std::string>{"end"});
}

TEST(GameLayerEndToEnd, ARestartAfterTwoWonLevelsOpensHomeAndItsPlayButtonStartsLevelThree) {
    testsupport::TempDir data;
    {
        Game game(data.Path());
        LevelManager* lm = nullptr;
        for (int level = 1; level <= 2; ++level) {
            ASSERT_TRUE(game.RunUntil(
                [&] {
                    lm = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
                    return game.BoardReady() && lm->CurLevelSerial == level;
                },
                60))
                << "level " << level << " was not set up";
            game.WinByTaps(level);
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10));
            game.PressNextLevel();
        }
        ASSERT_TRUE(game.RunUntil([&] { return lm->MaxLevelSerial == 3; }, 10));
    }
    Game game(data.Path());
    // The first home screen of the run: its start-up pop-ups run, nothing is due,
    // and the lock lets taps through again.
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeReady(); }, 60))
        << "the restart did not reach the home screen's end of pop-ups";
    HomeGuideBarLayer* home = game.Home();
    EXPECT_TRUE(GameFrameWork::GameDef::isHomeAniDone);
    EXPECT_EQ(home->nowType, HomeGuideBarLayer::LoadType::ShowRank);
    EXPECT_FALSE(home->_LayerCtrl->LockObj->ActiveSelf());
    EXPECT_EQ(home->NowSelectBt, 1);
    EXPECT_FALSE(game.Play()) << "a returning player starts at home, not on a board";

    game.Click(home->_LayerCtrl->StartGameBt.Get());
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.BoardReady() && !OpenViewManager::IsExist("HomeGuideBarLayer"); }, 30))
        << "the play button did not lead through loading to a board";
    EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, 3);
}

}  // namespace

// A returning player's start-up on the whole game, from the loading screen's first
// frame to the settled home screen and on to a board: what a tap on the way does,
// and what the frames of the hand-overs show.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScreenPicture.h"
#include "WholeGame.h"
#include "economy/CoinManager.h"
#include "engine/ui/Graphic.h"
#include "framework/Timer.h"
#include "home/HomeGuideBarLayer.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "sdk/deeplink/RedeemManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/LoadPercentageLayer.h"
#include "shell/OpenOnFirstScreen.h"
#include "shell/openview/OpenViewManager.h"
#include "support/LogLines.h"

namespace {

using gametest::WholeGame;

constexpr double kFrame = 1.0 / 30;

// A data folder whose player has won a level: start-up leads to home. Made once;
// every game starts on a copy of it.
class StartUpHandOver : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        returning_ = std::make_unique<testsupport::TempDir>();
        WholeGame::MakeReturning(returning_->Path(), 3);
    }
    static void TearDownTestSuite() { returning_.reset(); }

    // A copy of the returning player's folder.
    struct Copy {
        Copy() {
            std::filesystem::copy(returning_->Path(), dir.Path(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        testsupport::TempDir dir;
    };

    static bool Loading() { return OpenViewManager::IsExist("LoadPercentageLayer"); }
    static LoadPercentageLayer* LoadingScreen() {
        return dynamic_cast<LoadPercentageLayer*>(
            OpenViewManager::GetView("LoadPercentageLayer").get());
    }
    static engine::SceneObject* PlayButton(WholeGame& game) {
        HomeGuideBarLayer* home = game.Home();
        return home && home->_LayerCtrl ? home->_LayerCtrl->StartGameBt.Get() : nullptr;
    }

    static std::unique_ptr<testsupport::TempDir> returning_;
};
std::unique_ptr<testsupport::TempDir> StartUpHandOver::returning_;

// A tap on the Play spot on any frame from the loading screen's first to home's
// settled one never strands the player: a tap that reaches Play leads to a board
// by itself; one that falls on the loading screen changes nothing, and the
// player's second tap on the settled home leads to a board.
TEST_F(StartUpHandOver, ATapOnEveryFrameOfTheHandOverToHomeReachesABoard) {
    int firstLoading = -1, settled = -1;
    engine::Vector2 spot{};
    {
        Copy copy;
        WholeGame game(copy.dir.Path());
        for (int frame = 0; frame < 60 * 30 && settled < 0; ++frame) {
            if (firstLoading < 0 && Loading()) firstLoading = frame;
            if (game.HomeSettled())
                settled = frame;
            else
                game.rt->Step(kFrame);
        }
        ASSERT_GE(firstLoading, 0) << "no loading screen";
        ASSERT_GT(settled, firstLoading) << "home did not settle";
        const engine::Rect r = engine::ui::WorldRect(*PlayButton(game));
        spot = {r.x + r.width / 2, r.y + r.height / 2};
    }
    int reachedPlay = 0;
    for (int frame = firstLoading; frame <= settled; ++frame) {
        SCOPED_TRACE("a tap on frame " + std::to_string(frame));
        Copy copy;
        WholeGame game(copy.dir.Path());
        for (int f = 0; f < frame; ++f) game.rt->Step(kFrame);
        engine::SceneObject* play = PlayButton(game);
        const bool onPlay = play && engine::ui::UiSystem::Get().Raycast(spot) == play;
        engine::ui::UiSystem::Get().Tap(spot);
        if (onPlay) {
            ++reachedPlay;
            EXPECT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 30))
                << "a tap on Play led nowhere: home " << (game.Home() ? "open" : "gone")
                << ", loading screen " << (Loading() ? "open" : "gone");
            continue;
        }
        ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 30))
            << "a tap on the loading screen kept home from settling";
        engine::ui::UiSystem::Get().Tap(spot);
        EXPECT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 30))
            << "the second tap on Play led nowhere";
    }
    EXPECT_GT(reachedPlay, 0) << "no tap of the hand-over reached Play";
}

// The start-up loading screen replaced by a fresh one after it has handed over to
// home (a press on Play on the first and on the last frame of its close) still
// lets the redeem, festival and consent pop-ups show once the board is up; neither
// screen is left behind, and the old one's close does not take the new one.
TEST_F(StartUpHandOver, AStartUpLoadingScreenReplacedInItsCloseStillReleasesTheGates) {
    // The start-up screen has handed over, home's Play is there, the screen is up.
    auto closing = [](WholeGame& game) {
        LoadPercentageLayer* loading = LoadingScreen();
        return loading && loading->HandedOver && PlayButton(game);
    };
    int closeFrames = 0;
    {
        Copy copy;
        WholeGame game(copy.dir.Path());
        ASSERT_TRUE(game.RunUntil([&] { return closing(game); }, 60))
            << "the start-up loading screen never handed over";
        for (; closing(game) && closeFrames < 60; ++closeFrames) game.rt->Step(kFrame);
        ASSERT_LT(closeFrames, 60) << "the loading screen never closed";
        ASSERT_GT(closeFrames, 0);
    }
    for (const int into : {0, closeFrames - 1}) {
        SCOPED_TRACE("a press " + std::to_string(into) + " frames into the close");
        Copy copy;
        WholeGame game(copy.dir.Path());
        ASSERT_TRUE(game.RunUntil([&] { return closing(game); }, 60));
        for (int f = 0; f < into; ++f) game.rt->Step(kFrame);
        ASSERT_TRUE(closing(game));
        LoadPercentageLayer* old = LoadingScreen();
        EXPECT_FALSE(RedeemManager::GetInstance()->IsCanShow) << "released before any close";
        EXPECT_FALSE(DeeplinkManager::GetInstance()->FestivalIsCanShow);
        game.Click(PlayButton(game));
        LoadPercentageLayer* fresh = LoadingScreen();
        ASSERT_NE(fresh, nullptr) << "Play opened no loading screen";
        EXPECT_NE(fresh, old) << "the screen that had handed over was kept";
        EXPECT_FALSE(fresh->HandedOver);

        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady() && !Loading(); }, 30))
            << "no board without a loading screen: loading screen "
            << (Loading() ? "open" : "gone");
        game.RunFor(1);
        EXPECT_FALSE(Loading()) << "a loading screen is left behind";
        EXPECT_TRUE(game.BoardReady());
        EXPECT_TRUE(DeeplinkManager::GetInstance()->FestivalIsCanShow);
        EXPECT_TRUE(RedeemManager::GetInstance()->IsCanShow);
        EXPECT_TRUE(MySdkTool::GetInstance()->CanShowATT);
        EXPECT_TRUE(MySdkTool::GetInstance()->CanShowGDPR);
        EXPECT_FALSE(native::DesktopSdk::Current()->CallsOf("gLFi").empty())
            << "the SDK was not told that loading finished";
        for (const auto& timer : GameFrameWork::TimerManager::GetInstance()->Timers())
            EXPECT_NE(timer, MySdkTool::GetInstance()->GameRunTimer)
                << "the start-up watchdog is still armed";
    }
}

// Home's first picture already shows the player's level, not its label's format.
TEST_F(StartUpHandOver, HomesFirstFrameShowsTheLevelFilled) {
    Copy copy;
    WholeGame game(copy.dir.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.Home() && game.Home()->_LayerCtrl; }, 60));
    engine::SceneObject* logo = game.Home()->_LayerCtrl->LogoObject.Get();
    ASSERT_NE(logo, nullptr);
    auto* label = logo->GetComponent<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text.find('{'), std::string::npos) << label->text;
    EXPECT_NE(label->text.find('3'), std::string::npos) << label->text;
}

// The later loading screen, between home and the board, covers the screen in
// black with its figure and draws its "Loading" text above that cover.
TEST_F(StartUpHandOver, TheLaterLoadingScreenShowsItsTextOverItsCover) {
    Copy copy;
    WholeGame game(copy.dir.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 60));
    game.PressOnScreen(PlayButton(game));
    // The cover darkens over 0.3 s; the text stays until the board is up.
    game.RunFor(0.5);
    ASSERT_TRUE(Loading());
    ASSERT_FALSE(game.BoardReady());
    const auto picture = gametest::DrawScreen(game.rt->Rt(), copy.dir.Path(), "LaterLoad.png");
    ASSERT_TRUE(picture);
    int dark = 0, white = 0, all = 0;
    // Above the banner strip at the bottom.
    for (int y = 0; y < picture->height * 9 / 10; y += 2)
        for (int x = 0; x < picture->width; x += 2) {
            const auto p = picture->At(x, y);
            ++all;
            if (p.r < 16 && p.g < 16 && p.b < 16) ++dark;
            if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
        }
    EXPECT_GT(dark, all / 2) << "the cover is not drawn";
    EXPECT_GT(white, 100) << "the loading text lies under the cover";
}

// The desktop's --open option opens its screen over the first screen: the play
// screen for a new player, home for a returning one.
TEST_F(StartUpHandOver, TheOpenOptionOpensItsScreenOverTheFirstScreen) {
    for (const bool returning : {false, true}) {
        SCOPED_TRACE(returning ? "a returning player" : "a new player");
        testsupport::TempDir fresh;
        Copy copy;
        WholeGame game(returning ? copy.dir.Path() : fresh.Path());
        engine::CreateObject("OpenOnFirstScreen")->AddComponent<OpenOnFirstScreen>()->view =
            "SpinLayer";
        EXPECT_TRUE(game.RunUntil([] { return OpenViewManager::IsExist("SpinLayer"); }, 60))
            << "the screen did not open";
        EXPECT_TRUE(returning ? game.Home() != nullptr : game.Play() != nullptr)
            << "not over the first screen";
    }
}

// The reward box opens with a sample of the calendar's month gift, over the
// first screen: its Collect takes the tap, the rewards fly off and the box
// closes, and nothing is granted (the calendar grants before it opens the box).
// The start, the box drawn over its first screen as the window draws it, and
// its close log no error.
TEST_F(StartUpHandOver, TheOpenOptionShowsTheRewardBoxWithASampleGiftThatGrantsNothing) {
    for (const bool returning : {false, true}) {
        SCOPED_TRACE(returning ? "a returning player" : "a new player");
        testsupport::TempDir fresh;
        Copy copy;
        testsupport::LogLines log;
        WholeGame game(returning ? copy.dir.Path() : fresh.Path());
        engine::CreateObject("OpenOnFirstScreen")->AddComponent<OpenOnFirstScreen>()->view =
            "GeneralRewardBoxLayer";
        ASSERT_TRUE(game.RunUntil(
            [] {
                auto* box = WholeGame::Screen<GeneralRewardBoxLayer>();
                return box && box->CanCollect;
            },
            60))
            << "the box did not open to its Collect";
        EXPECT_TRUE(game.Picture(fresh.Path() + "/box.png"));
        EXPECT_EQ(WholeGame::Screen<GeneralRewardBoxLayer>()->Rewards.size(), 3u);
        PropManager* props = PropManager::Instance();
        const int coins = CoinManager::Instance()->CoinCount();
        const int undos = props->GetCount(puzzle::PropType::Undo);
        const int faucets = props->GetCount(puzzle::PropType::Faucet);
        engine::SceneObject* collect = game.TappablePart("GeneralRewardBoxLayer", "CollectBt");
        ASSERT_NE(collect, nullptr) << "the box's Collect takes no tap";
        game.PressOnScreen(collect);
        EXPECT_TRUE(
            game.RunUntil([] { return !OpenViewManager::IsExist("GeneralRewardBoxLayer"); }, 10))
            << "the box did not close after its rewards' flights";
        EXPECT_EQ(CoinManager::Instance()->CoinCount(), coins);
        EXPECT_EQ(props->GetCount(puzzle::PropType::Undo), undos);
        EXPECT_EQ(props->GetCount(puzzle::PropType::Faucet), faucets);
        EXPECT_EQ(log.Of(engine::LogType::Error), std::vector<std::string>{});
    }
}

}  // namespace

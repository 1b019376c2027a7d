// A healthy start logs no error: a first start to its board, the reward box
// opened over it as --open opens it, and a second start to home, each drawn as
// the window draws it (the renderer's sprite lookups log too).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/SceneObject.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "shell/OpenOnFirstScreen.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

namespace gametest {
namespace {

TEST(HealthyStart, TheFirstBoardTheRewardBoxAndHomeLogNoError) {
    testsupport::TempDir data;
    testsupport::LogLines log;
    {
        WholeGame game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60))
            << "start-up reached no board";
        ASSERT_TRUE(game.Picture(data.Path() + "/board.png"));
        engine::CreateObject("OpenOnFirstScreen")->AddComponent<OpenOnFirstScreen>()->view =
            "GeneralRewardBoxLayer";
        ASSERT_TRUE(game.RunUntil(
            [] {
                auto* box = WholeGame::Screen<GeneralRewardBoxLayer>();
                return box && box->CanCollect;
            },
            10))
            << "the reward box did not open";
        ASSERT_TRUE(game.Picture(data.Path() + "/box.png"));
        // Level 3 reached: the next start comes to home.
        LevelManager::Instance()->MaxLevelSerial = 3;
        GameFrameWork::UserFileData::Instance()->SetIntForKey("MaxLevelSerial", 3, true);
    }
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 60)) << "no home";
    ASSERT_TRUE(game.Picture(data.Path() + "/home.png"));
    EXPECT_EQ(log.Of(engine::LogType::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace gametest

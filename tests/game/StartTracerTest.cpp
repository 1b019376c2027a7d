// The desktop's --trace-start on the whole game: it follows a returning
// player's start to home, taps Play once home has settled and ends at the board
// that takes a tap, with every step in order, then asks the game to quit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/StartTrace.h"
#include "shell/StartTracer.h"

namespace {

using gametest::WholeGame;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& step : engine::StartTrace::Steps()) names.push_back(step.name);
    return names;
}

TEST(StartTracer, FollowsAReturningStartThroughPlayToTheBoardAndQuits) {
    testsupport::TempDir dir;
    WholeGame::MakeReturning(dir.Path(), 3);
    WholeGame game(dir.Path());
    engine::StartTrace::Enable();
    const size_t before = engine::StartTrace::Steps().size();
    StartTracer tracer(true);
    for (int frame = 0; frame < 60 * 30 && !tracer.Done(); ++frame) {
        game.rt->Step(1.0 / 60);
        tracer.AfterFrame();
    }
    ASSERT_TRUE(tracer.Done()) << "the trace did not come to its end";
    EXPECT_TRUE(game.rt->Rt().QuitRequested());
    EXPECT_TRUE(game.BoardReady());

    std::vector<std::string> names = Names();
    names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(before));
    std::vector<size_t> at;
    for (const char* step : {"first frame drawn", "home drawn", "home takes a tap", "home settled",
                             "tap on Play", "board drawn", "board takes a tap"}) {
        const auto it = std::find(names.begin(), names.end(), step);
        ASSERT_NE(it, names.end()) << "no step \"" << step << "\"";
        at.push_back(static_cast<size_t>(it - names.begin()));
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(names.back(), "board takes a tap");
    EXPECT_EQ(std::count(names.begin(), names.end(), "home takes a tap"), 1);
}

}  // namespace

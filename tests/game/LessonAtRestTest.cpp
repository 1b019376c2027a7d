// Every lesson, guide and dimmed panel waiting for the player's tap draws only
// the frames whose picture changes by a pixel of the window, and each of those
// only around what changed: a pulse it keeps is all that draws.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "arena/UIManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/RedrawGate.h"
#include "play/TutorialLayer.h"

using gametest::WholeGame;

namespace {

// One state on the player's road: how it is reached from the one before, and
// the items whose pulse it keeps (none: it shows a still picture).
struct Waiting {
    const char* what;
    std::function<void(WholeGame&)> reach;
    std::set<std::string> pulsing;
};

BroadcastLayer* Broadcast() {
    return WholeGame::Screen<BroadcastLayer>();
}

// Two seconds of a waiting state at 60 frames a second through the window's
// gate (the canvas at half size): the frames drawn, after one drawn whole.
void ExpectOnlyItsPulseDraws(WholeGame& game, const Waiting& w) {
    SCOPED_TRACE(w.what);
    engine::render::DrawListBuilder builder;
    engine::render::DrawList list;
    engine::render::RedrawGate gate;
    constexpr float kWindowScale = 0.5f;
    builder.Build(game.rt->Rt(), list);
    ASSERT_TRUE(gate.Changed(list, kWindowScale));
    int drawn = 0;
    std::set<std::string> changed;
    for (int step = 0; step < 120; ++step) {
        game.rt->Step(1.0 / 60);
        builder.Build(game.rt->Rt(), list);
        if (!gate.Changed(list, kWindowScale)) continue;
        ++drawn;
        const engine::render::ItemChanges& changes = gate.Changes();
        ASSERT_FALSE(changes.all) << "a frame drawn whole at step " << step;
        for (size_t i = 0; i < changes.items.size(); ++i)
            if (changes.items[i]) changed.insert(list.items[i].object->Name());
    }
    if (w.pulsing.empty()) {
        EXPECT_EQ(drawn, 0) << "frames drawn of 120";
        return;
    }
    EXPECT_EQ(changed, w.pulsing) << "what drew";
    EXPECT_GT(drawn, 0) << "the pulse is kept";
    EXPECT_LE(drawn, 60) << "frames drawn of 120: only those a pixel apart";
}

void Walk(WholeGame& game, const std::vector<Waiting>& road) {
    for (const Waiting& w : road) {
        w.reach(game);
        if (::testing::Test::HasFatalFailure()) return;
        game.RunFor(3);  // openings, fades and the mask's opening have settled
        ExpectOnlyItsPulseDraws(game, w);
    }
}

}  // namespace

TEST(LessonAtRest, TheFirstLevelsLessonsDrawOnlyTheirPulse) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60)) << "no first board";
    PropManager::GetInstance()->SetCount(puzzle::PropType::Faucet, 2, false);
    const std::set<std::string> copyOfAdd{"AddBtn(Clone)", "Times"};
    const std::set<std::string> copyOfFaucet{"FaucetBtn(Clone)", "Times"};
    Walk(game, {
                   {"level 1's finger on the first bottle", [](WholeGame&) {}, {}},
                   {"level 2's line over the board", [](WholeGame& g) { g.StartLevel(2); }, {}},
                   {"level 7's add-bottle mask",
                    [](WholeGame& g) {
                        g.StartLevel(7);
                        ASSERT_TRUE(g.RunUntil([] { return bool(Broadcast()->BtnClone); }, 2));
                    },
                    copyOfAdd},
                   {"level 9's faucet mask",
                    [](WholeGame& g) {
                        g.StartLevel(9);
                        ASSERT_TRUE(g.RunUntil([] { return bool(Broadcast()->BtnClone); }, 2));
                    },
                    copyOfFaucet},
                   {"the faucet lesson's finger on its bottle",
                    [](WholeGame& g) { g.Click(Broadcast()->BtnClone.Get()); },
                    {}},
                   {"the pause screen over the board",
                    [](WholeGame&) { OpenViewManager::OpenPauseLayer(); },
                    {}},
               });
}

TEST(LessonAtRest, HomesGuidesAndPanelsDrawOnlyTheirPulse) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 12);
    if (::testing::Test::HasFatalFailure()) return;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeShown(); }, 60)) << "home did not come";
    game.RunFor(8);  // home's start-up pop-ups
    auto* leaderboard = MyLeaderboard::UIManager::GetInstance();
    Walk(game, {
                   {"home with its pop-ups", [](WholeGame&) {}, {}},
                   {"the leaderboard lesson's dark overlay",
                    [](WholeGame&) { OpenViewManager::OpenTutorialLayer(true); },
                    {}},
                   {"the leaderboard lesson's pulsing start button",
                    [leaderboard](WholeGame&) { leaderboard->TutorialStep(&TutorialLayer::Step2); },
                    {"Normal", "LevelText"}},
                   {"the daily challenge",
                    [](WholeGame&) {
                        OpenViewManager::CloseTutorialLayer();
                        OpenViewManager::OpenDailyChallengeLayer();
                    },
                    {}},
                   {"the arena's guide",
                    [](WholeGame&) {
                        OpenViewManager::CloseDailyChallengeLayer();
                        OpenViewManager::OpenArenaGuideLayer();
                    },
                    {}},
                   {"the rank screens' tips, whose line to close them pulses",
                    [](WholeGame&) { OpenViewManager::OpenGameRankTipsLayer(); },
                    {"Text_TapToClose"}},
               });
}

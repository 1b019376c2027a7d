// The frames of a start-up's hand-over, from the full loading bar to the first
// screen that takes a tap, on a machine that manages ten frames a second (the
// board's bottles then come after the loading screen's 0.2 s): each frame
// shows a screen, never the empty window.

#include <gtest/gtest.h>

#include <string>

#include "ScreenPicture.h"
#include "WholeGame.h"
#include "engine/ui/Selectable.h"
#include "shell/LoadPercentageLayer.h"

namespace {

using gametest::WholeGame;

constexpr double kSlowFrame = 0.1;

// The share of the picture (above the banner strip) in the window's black.
double BlackShare(const engine::sdl::Picture& p) {
    int dark = 0, all = 0;
    for (int y = 0; y < p.height * 9 / 10; y += 3)
        for (int x = 0; x < p.width; x += 3) {
            const auto px = p.At(x, y);
            ++all;
            if (px.r < 8 && px.g < 8 && px.b < 8) ++dark;
        }
    return all ? static_cast<double>(dark) / all : 1;
}

bool BarNearlyFull() {
    auto loading =
        GameFrameWork::UIHelper::GameUIManager::Instance()->GetUIView<LoadPercentageLayer>();
    return loading && loading->_LayerCtrl && loading->_LayerCtrl->PrgSlider &&
           loading->_LayerCtrl->PrgSlider->Value() >= 0.97f;
}

// A tap on the middle of `part` reaches it, or a part of it.
bool TakesATap(WholeGame& game, engine::SceneObject* part) {
    if (!part || !part->ActiveInHierarchy()) return false;
    for (engine::SceneObject* hit = game.TopAt(part); hit; hit = hit->Parent())
        if (hit == part) return true;
    return false;
}

// From the bar near its end until the first screen takes a tap, every frame drawn.
template <class Ready>
void ExpectNoEmptyFrame(WholeGame& game, const std::string& dir, Ready ready) {
    ASSERT_TRUE(game.RunUntil([] { return BarNearlyFull(); }, 30)) << "the bar never filled";
    int frame = 0;
    for (; frame < 40 && !ready(); ++frame) {
        game.rt->Step(kSlowFrame);
        const auto picture = gametest::DrawScreen(game.rt->Rt(), dir, "handover.png");
        ASSERT_TRUE(picture) << "no picture of frame " << frame;
        EXPECT_LT(BlackShare(*picture), 0.5)
            << "frame " << frame << " of the hand-over shows the empty window";
    }
    EXPECT_TRUE(ready()) << "no first screen took a tap after " << frame << " frames";
}

TEST(StartUpFrames, ANewPlayersHandOverToTheBoardShowsNoEmptyFrame) {
    testsupport::TempDir dir;
    WholeGame game(dir.Path());
    ExpectNoEmptyFrame(game, dir.Path(), [&] {
        return game.BoardReady() && TakesATap(game, game.Play()->BottleList.front().Get());
    });
}

TEST(StartUpFrames, AReturningPlayersHandOverToHomeShowsNoEmptyFrame) {
    testsupport::TempDir dir;
    WholeGame::MakeReturning(dir.Path(), 3);
    WholeGame game(dir.Path());
    ExpectNoEmptyFrame(game, dir.Path(), [&] {
        HomeGuideBarLayer* home = game.Home();
        return home && home->_LayerCtrl && TakesATap(game, home->_LayerCtrl->StartGameBt.Get());
    });
}

}  // namespace

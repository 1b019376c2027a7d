// A returning player at the first special level (a label level, 35) finds home's play button marked
// in the art (a gold tab over a green face in a gold rim, not a gold wash over it) and a board
// whose every bottle wears a drawn glass.

#include <gtest/gtest.h>

#include <string>

#include "WholeGame.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "home/HomeGuideBarLayer.h"
#include "levels/LevelManager.h"
#include "puzzle/GameMode.h"
#include "shell/openview/OpenViewManager.h"
#include "support/TestRuntime.h"

using gametest::WholeGame;

namespace {

// The pixel of the half-size picture under the canvas point (x, y).
engine::sdl::Picture::Pixel Under(const engine::sdl::Picture& p, float x, float y) {
    return p.At(static_cast<int>(x / 2), static_cast<int>((1920 - y) / 2));
}

}  // namespace

TEST(SpecialLevelLooks, HomesPlayButtonAndTheBoardsBottlesAreDrawn) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 35);
    if (::testing::Test::HasFatalFailure()) return;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeShown(); }, 60));
    game.RunFor(2);
    game.CloseReview();
    game.RunFor(1);
    LevelManager* lm = LevelManager::Instance();
    ASSERT_EQ(lm->CurLevelSerial, 35);
    ASSERT_TRUE(lm->IsPecialLevel()) << "level 35 is the first special level";

    engine::SceneObject* play = game.Home()->_LayerCtrl->StartGameBt.Get();
    ASSERT_TRUE(play);
    for (int shown : {0, 1, 3}) {
        engine::SceneObject* part = play->Child(static_cast<size_t>(shown));
        ASSERT_TRUE(part->ActiveSelf()) << "child " << shown;
        EXPECT_TRUE(game.Drawable(part->GetComponent<engine::ui::Image>()->sprite))
            << part->Name() << " is drawn";
    }
    const std::string path = data.Path() + "/home.png";
    ASSERT_TRUE(game.Picture(path));
    game.KeepPicture("home-special.png");
    const auto picture = engine::sdl::LoadPicture(path);
    ASSERT_TRUE(picture);
    // The face between the word and the rim is the go green, not washed olive.
    const engine::Rect face = engine::ui::WorldRect(*play);
    const auto green = Under(*picture, face.x + face.width * 0.12f, face.y + face.height * 0.45f);
    EXPECT_GT(green.g, green.r + 40) << "the play button's face stays green";
    // The tab is gold: warm and bright.
    const engine::Rect tab = engine::ui::WorldRect(*play->Child(0));
    const auto gold = Under(*picture, tab.x + tab.width * 0.1f, tab.y + tab.height * 0.7f);
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 140);
    EXPECT_LT(gold.b, 120);

    // Its board: every bottle of the label level wears the label template's glass.
    game.Click(play);
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == 35; }, 30));
    ASSERT_TRUE(lm->CurLevel->HasMode(puzzle::GameMode::Label));
    game.CloseReview();
    game.RunFor(1);
    for (const auto& view : game.Play()->BottleList) {
        engine::SceneObject* glass = view->FindChild("Glass");
        ASSERT_TRUE(glass);
        EXPECT_TRUE(game.Drawable(glass->GetComponent<engine::ui::Image>()->sprite))
            << "bottle " << view->Name() << " has a drawn glass";
        EXPECT_TRUE(view->FindChild("Highlight")) << "and its highlight";
    }
    game.KeepPicture("board-35.png");
}

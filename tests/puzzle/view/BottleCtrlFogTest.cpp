/*
 * Tests what a bottle view shows of units hidden by fog. Each test labels a level, builds the view
 * from it and then lifts, completes or pours the bottle. It reads the result from three places:
 * the colours of the slot images, the question-mark covers and the running effects. The covers
 * come from the view itself, but the effects need a bundle that LoadEffect must have loaded first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BottleViewTestSupport.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "puzzle/Bottle.h"

using namespace bottletest;
using engine::Color;
using puzzle::BottleCtrl;
using puzzle::BottlePart;

namespace {

// Adds readers for the view's visible state to the board fixture. Slots count from the top of the
// bottle, as in the level's content lists, and expected colours are asked from the same neighbours
// object the view uses.
class FogTest : public BoardTest {
  protected:
    void LoadEffect() {
        bool done = false;
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
            "bottle", "effect", [&](const std::string&) { done = true; });
        // Loading finishes through a callback, so frames are run until it comes, 50 at most. The
        // assertion after the loop leaves only this helper; a failed load is recorded but the
        // calling test goes on.
        for (int i = 0; i < 50 && !done; ++i) Frame();
        ASSERT_TRUE(done);
    }
    static Color Body(BottleCtrl& v, int slot) {
        return v.ImageChildren[static_cast<size_t>(slot)]->color;
    }
    // Reads one of the slot's surface images, "Up" or "Down". The named child must exist, as the
    // result of FindChild is used unchecked.
    static Color Cap(BottleCtrl& v, int slot, const char* which) {
        return v.Children[static_cast<size_t>(slot)]
            ->FindChild(which)
            ->GetComponent<engine::ui::Image>()
            ->color;
    }
    // Slots that carry a running question-mark effect.
    static std::vector<int> Effects(BottleCtrl& v) {
        std::vector<int> out;
        for (size_t i = 0; i < v.Children.size(); ++i)
            if (v.Children[i]->FindChild("wenhao")) out.push_back(static_cast<int>(i));
        return out;
    }
    // Slots whose question-mark cover shows.
    static std::vector<int> Covers(BottleCtrl& v) {
        std::vector<int> out;
        // A cover that was never made and one that is switched off both count as not showing.
        engine::SceneObject* content = v.Part(BottlePart::Content);
        for (int i = 0; i < 4; ++i)
            if (auto* c = content->FindChild("DenseFogoObj" + std::to_string(i));
                c && c->ActiveSelf())
                out.push_back(i);
        return out;
    }
    // Compares with a small tolerance summed over the four channels, since a faded colour is
    // computed and need not match to the last bit.
    static bool Near(Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) +
                   std::fabs(a.a - b.a) <
               1e-5f;
    }
    Color water(int c) { return neighbours->WaterColorByIndex(c); }
    Color cover() { return neighbours->LabelWater(); }
};

}  // namespace

TEST_F(FogTest, FogTwoShowsTheTopUnitOnlyWhileLifted) {
    LoadEffect();
    auto level = puzzletest::LevelOf({{2, 2, 5, 5}});
    // The label is set before Build, so the view comes up covered, the top unit included.
    level->AddLabel2();
    Build(*level, {{0, 0}});
    BottleCtrl& v = *views[0];
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Body(v, i), cover()) << i;
    EXPECT_EQ(Covers(v), (std::vector<int>{0, 1, 2, 3}));
    engine::SceneObject* c3 = v.Part(BottlePart::Content)->FindChild("DenseFogoObj3");
    EXPECT_FLOAT_EQ(c3->Transform().localScale.x, 0.35f);
    EXPECT_FLOAT_EQ(engine::ui::LocalPosition(*c3).y, 25);

    v.MoveUp();
    EXPECT_EQ(Body(v, 0), water(2));
    EXPECT_EQ(Cap(v, 0, "Up"), neighbours->SurfaceColorByIndex(2));
    EXPECT_EQ(Body(v, 1), cover()) << "the same colour below stays hidden";
    EXPECT_EQ(Effects(v), (std::vector<int>{0}));
    EXPECT_EQ(Covers(v), (std::vector<int>{1, 2, 3}));

    v.MoveDown();
    Frame();
    EXPECT_NE(Body(v, 0), cover()) << "fading";
    EXPECT_NE(Body(v, 0), water(2));
    // With the frame above this makes six frames of 0.02 s, or 0.12 s, just past the 0.1 s fade.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(Near(Body(v, 0), cover())) << "back to the cover after 0.1 s";
    EXPECT_EQ(Covers(v), (std::vector<int>{0, 1, 2, 3}));
    // The effect outlives the fade: the colour is already hidden again while the question mark
    // still runs out its second.
    rt.RunFor(1.0, 0.02);
    EXPECT_TRUE(Effects(v).empty()) << "the effect goes after a second";
}

TEST_F(FogTest, FogTwoCompletedBottleShowsEveryUnitWithTheEffect) {
    LoadEffect();
    auto level = puzzletest::LevelOf({{6, 6, 6, 6}});
    level->AddLabel2();
    Build(*level, {{0, 0}});
    BottleCtrl& v = *views[0];
    // The all-complete flag uncovers all four units together, where a lift uncovers only the top
    // one.
    v.FirstColorShow(false, /*isAllComplete=*/true);
    v.HideDuck();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Body(v, i), water(6));
    EXPECT_EQ(Effects(v), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(Covers(v).empty());
    // Nothing is hidden any more: AddDuck makes no cover and hides the old ones.
    v.AddDuck();
    EXPECT_TRUE(Covers(v).empty());
}

// Follows one reveal through a pour from 2 2 5 7. The two 2s leave, slot 2 with the 5 is noted in
// DuckAnima, and it is uncovered only when the bottle is back in place. The 7 in slot 3 is another
// colour and stays hidden.
TEST_F(FogTest, FogOneRevealsTheNextRunWhenThePouredBottleIsBack) {
    LoadEffect();
    auto level = puzzletest::LevelOf({{2, 2, 5, 7}, {0, 0, 0, 0}});
    level->AddLabel1();
    level->BottleList[0]->DFShow = {true, true, false, false};  // the top run shows
    level->BottleList[0]->UpMyMaxDate();
    Build(*level, {{-200, 0}, {200, 0}});
    BottleCtrl& v = *views[0];
    EXPECT_EQ(Body(v, 2), cover());
    EXPECT_EQ(Covers(v), (std::vector<int>{2, 3}));

    EXPECT_EQ(Pour(*level, 0, 1), 2);
    EXPECT_TRUE(Covers(v).empty()) << "covers hidden for the pour";
    while (v.PourIntoBottle) Frame();  // until the last unit left
    EXPECT_EQ(v.DuckAnima, (std::vector<int>{2}));
    // Slot 2 is already due to be revealed, yet its surface stays transparent until the flight
    // ends.
    EXPECT_EQ(Cap(v, 2, "Up"), puzzle::ColorPalette::Transparent) << "flies back without surfaces";
    EXPECT_EQ(Cap(v, 3, "Down"), puzzle::ColorPalette::Transparent);
    EXPECT_TRUE(Effects(v).empty());

    for (int i = 0; i < 12; ++i) Frame();  // the move back ends
    EXPECT_EQ(Body(v, 2), water(5));
    EXPECT_EQ(Cap(v, 2, "Up"), neighbours->SurfaceColorByIndex(5));
    EXPECT_EQ(Body(v, 3), cover());
    EXPECT_EQ(Effects(v), (std::vector<int>{2}));
    // The noted slot is used up by the reveal, so the next pour starts with an empty list.
    EXPECT_TRUE(v.DuckAnima.empty());
    // Six frames are 0.12 s, enough for the 0.1 s delay before the covers return.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(Covers(v), (std::vector<int>{3})) << "the covers come back 0.1 s later";
    EXPECT_EQ(callbacks, 1);
}

// LoadEffect is not called here. Uncovering must not depend on the bundle: the colour appears as
// usual and only the question-mark effect is left out.
TEST_F(FogTest, WithoutTheEffectBundleRevealsHappenWithoutEffect) {
    auto level = puzzletest::LevelOf({{2, 2, 5, 5}});
    level->AddLabel2();
    Build(*level, {{0, 0}});
    views[0]->MoveUp();
    EXPECT_EQ(Body(*views[0], 0), water(2));
    EXPECT_TRUE(Effects(*views[0]).empty());
}

/*
 * Tests how a bottle view is refilled by falling droplets. AddWaterDroplets hands the list to the
 * view, and WaterDropletsAnimation then takes the droplets under the view and reports how many
 * were sent. As frames pass they gather in a row and land in turn, and the fixture's neighbours
 * object counts landings and notes the clips. The tests compare those counts with the slots of the
 * view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BottleViewTestSupport.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "puzzle/view/WaterDroplet.h"

using namespace bottletest;
using engine::SceneObject;
using puzzle::BottleCtrl;
using puzzle::WaterDroplet;
namespace sound = puzzle::BottleSound;

namespace {

class DropletTest : public BoardTest {
  protected:
    std::vector<WaterDroplet*> MakeDroplets(const std::vector<int>& colors) {
        std::vector<WaterDroplet*> out;
        for (size_t i = 0; i < colors.size(); ++i) {
            SceneObject* o = engine::CreateObject("Droplet", board);
            // The droplets start 60 apart and high up, at x -400, -340 and so on, well away from
            // the row they gather in.
            o->Transform().anchoredPosition = {static_cast<float>(i) * 60 - 400, 800};
            o->Transform().sizeDelta = {30, 40};
            // Half scale makes the reset done by Init visible to the first test.
            o->Transform().localScale = {0.5f, 0.5f, 1};
            o->AddComponent<engine::ui::Image>();
            auto* d = o->AddComponent<WaterDroplet>();
            d->Init(colors[i]);
            out.push_back(d);
        }
        return out;
    }
    // Frames until every droplet has reported or `frames` have passed.
    void RunRefill(int expected, int frames = 300) {
        // The frame limit turns a refill that never finishes into a failed count instead of an
        // endless loop.
        for (int i = 0; i < frames && neighbours->landed < expected; ++i) Frame();
    }
};

}  // namespace

TEST_F(DropletTest, DropletsGatherInARowThenLandOneAfterAnother) {
    auto level = puzzletest::LevelOf({{0, 0, 0, 1}});
    Build(*level, {{0, 0}});
    BottleCtrl& v = *views[0];
    std::vector<WaterDroplet*> droplets = MakeDroplets({2, 3, 4});
    EXPECT_EQ(droplets[0]->Owner()->GetComponent<engine::ui::Image>()->color,
              neighbours->WaterColorByIndex(2));
    EXPECT_FLOAT_EQ(droplets[0]->Owner()->Transform().localScale.x, 1) << "Init resets the scale";
    // The handle is taken while the droplet lives, because the raw pointer can't be used to ask
    // whether it was destroyed.
    engine::Handle<SceneObject> first(droplets[0]->Owner());
    v.AddWaterDroplets(droplets);
    v.WaterDropletsAnimation();
    EXPECT_EQ(neighbours->sent, 3);
    EXPECT_EQ(droplets[0]->Owner()->Parent(), v.Owner());
    const int content = v.Part(puzzle::BottlePart::Content)->SiblingIndex();
    for (WaterDroplet* d : droplets) {
        EXPECT_GT(d->Owner()->SiblingIndex(), content) << "drawn right above the liquid";
        EXPECT_LE(d->Owner()->SiblingIndex(), content + 3);
    }

    for (int i = 0; i < 25; ++i) Frame();  // 0.5 s
    // The row is centred on the bottle with 15 between neighbours.
    const float xs[] = {-15, 0, 15};
    for (size_t i = 0; i < 3; ++i) {
        const engine::Vector2 p = engine::ui::LocalPosition(*droplets[i]->Owner());
        EXPECT_NEAR(p.x, xs[i], 1e-3) << i;
        EXPECT_NEAR(p.y, 240, 1e-3) << i;
    }

    RunRefill(3);
    EXPECT_EQ(neighbours->landed, 3);
    EXPECT_EQ(neighbours->dropletClips,
              (std::vector<int>{sound::WaterDrop04, sound::WaterDrop03, sound::WaterDrop02}));
    // The list runs from the top slot down: 2 lands first, just above the 1, then 3, then 4 at the
    // top.
    EXPECT_EQ(Colors(v), (std::vector<int>{4, 3, 2, 1})) << "each lands in the lowest empty slot";
    EXPECT_EQ(Fills(v), (std::vector<int>(4, 1000)));
    EXPECT_EQ(Heights(v), (std::vector<int>(4, 80)));
    EXPECT_TRUE(v._WaterDroplets.empty());
    EXPECT_FALSE(first) << "a landed droplet is destroyed";
    EXPECT_FALSE(v.refresh);
}

// One slot is free for three droplets: 5 fills it, 6 finds no room and 7 is destroyed on its way.
// All three must still count as landed, or a wait for landed to reach sent would never end.
TEST_F(DropletTest, ADropletWithoutRoomStillReportsItsLanding) {
    auto level = puzzletest::LevelOf({{0, 3, 3, 1}});
    Build(*level, {{0, 0}});
    BottleCtrl& v = *views[0];
    std::vector<WaterDroplet*> droplets = MakeDroplets({5, 6, 7});
    v.AddWaterDroplets(droplets);
    v.WaterDropletsAnimation();
    engine::Destroy(droplets[2]->Owner());  // gone on its way
    RunRefill(3);
    EXPECT_EQ(neighbours->landed, 3) << "the refill can end";
    EXPECT_EQ(Colors(v), (std::vector<int>{5, 3, 3, 1}));
    EXPECT_TRUE(v._WaterDroplets.empty());
}

TEST_F(DropletTest, NoDropletsNoAnimationAndTheClipTable) {
    auto level = puzzletest::LevelOf({{0, 0, 0, 1}});
    Build(*level, {{0, 0}});
    views[0]->WaterDropletsAnimation();
    EXPECT_EQ(neighbours->sent, 0);
    // Numbers 0 to 3 pick a clip each; 4 and -1 lie outside the table and play nothing.
    for (int t : {0, 1, 2, 3, 4, -1}) views[0]->PlayWaterDropletClip(t);
    EXPECT_EQ(neighbours->dropletClips, (std::vector<int>{sound::WaterDrop04, sound::WaterDrop03,
                                                          sound::WaterDrop02, sound::WaterDrop01}));
}

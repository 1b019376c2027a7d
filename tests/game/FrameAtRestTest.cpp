// The play screen draws only what moves: a board at rest leaves the last frame
// on screen, a pour changes the picture on every step.

#include "GameLayerTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/render/RedrawGate.h"
#include "levels/PropManager.h"

using namespace playtest;

namespace {

class FrameAtRestTest : public GameLayerTest {
  protected:
    // One fixed step (a 20 ms frame); true when it would be drawn.
    bool Step() {
        rt.Step(0.02);
        builder.Build(rt.Rt(), list);
        return gate.Changed(list);
    }
    engine::render::DrawListBuilder builder;
    engine::render::DrawList list;
    engine::render::RedrawGate gate;
};

}  // namespace

TEST_F(FrameAtRestTest, ABoardAtRestDrawsNothingAndAPourDrawsEveryStep) {
    Levels({kTwoColours, kTwoColours, kTwoColours, kTwoColours, kTwoColours, kTwoColours,
            kTwoColours, kTwoColours, kTwoColours, kTwoColours, kTwoColours, kTwoColours,
            kTwoColours, kTwoColours, kTwoColours, kTwoColours});
    AtLevel(5);  // below level 6: no timed video counting down beside the board
    PropManager::GetInstance()->FaucetTutorialFinished = true;  // no lesson on this level
    ASSERT_NE(Open(), nullptr);
    Settle(3.0);
    EXPECT_TRUE(Step()) << "the first frame is always drawn";
    int drawn = 0;
    for (int i = 0; i < 120; ++i) drawn += Step() ? 1 : 0;
    EXPECT_EQ(drawn, 0) << "frames drawn over 120 steps at rest";

    TapBottle(0);
    TapBottle(2);
    puzzle::BottleCtrl* source = View()->BottleCtrlList.at(0).Get();
    ASSERT_FALSE(source->AnastylosisState()) << "the pour runs";
    int steps = 0, still = 0;
    while (!source->AnastylosisState() && steps < 200) {
        ++steps;
        still += Step() ? 0 : 1;
    }
    EXPECT_GT(steps, 30) << "the flight, the pour's steps and the way back";
    EXPECT_EQ(still, 0) << "steps of the pour that would not be drawn";
    Settle(2.0);
    Step();
    drawn = 0;
    for (int i = 0; i < 120; ++i) drawn += Step() ? 1 : 0;
    EXPECT_EQ(drawn, 0) << "at rest again after the pour";
}

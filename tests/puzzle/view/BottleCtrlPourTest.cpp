/*
 * Plays whole pours between bottle views and checks how the source moves, tilts and drains, what
 * the target receives, and that the caller's action runs once. A test builds a level with its
 * views, starts a pour with Pour, then steps frames through Watch or by hand until `callbacks`
 * rises. Both ways of stepping compare the source's shown fill with its real fill: they are equal
 * while the bottle travels, differ while liquid is leaving, and are equal again when draining
 * ends. Slot 0 is the top of a bottle and slot 3 the bottom, and a full unit counts 1000.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BottleViewTestSupport.h"
#include "puzzle/Bottle.h"

using namespace bottletest;
using puzzle::BottleCtrl;
using puzzle::BottlePart;
using puzzle::PourDirection;

namespace {

// What one pour did, frame by frame.
struct PourRecord {
    int travelFrames = 0;       // frames before the first unit left
    int pourSteps = 0;          // fixed steps that moved liquid
    int tiltSteps = 0;          // fixed steps that tilted the bottle
    float maxTilt = 0;          // the tilt reached
    std::vector<int> arrivals;  // fill units the target gained per step
    int returnFrames = 0;       // frames from the last step to the callback
};

class PourTest : public BoardTest {
  protected:
    // Runs frames until the caller's action has run (at most 300), recording.
    PourRecord Watch(BottleCtrl& source, BottleCtrl& target, int callbacksBefore) {
        PourRecord r;
        bool arrived = false, done = false;
        int lastShown = source.CurShowedFillAmount;
        int targetShown = target.CurShowedFillAmount;
        float angle = source.PourOutStartAngle;
        // The loop ends in the frame that runs the action, so a second pour in the same test must
        // pass the count already reached. At 300 frames it just stops without failing, and the
        // caller's own expectations have to notice a pour that never finished.
        for (int i = 0; i < 300 && callbacks == callbacksBefore; ++i) {
            const int realBefore = source.CurRealFillAmount;
            Frame();
            if (!arrived && !done) {
                // The real amount drops one frame before the shown amount starts to follow. That
                // frame still counts as travel, because the real amount is read before Frame() and
                // the shown one has not moved. If Watch starts after the first step, the shown
                // amount changes at once and travelFrames stays 0.
                if (source.CurShowedFillAmount == lastShown && realBefore == lastShown) {
                    ++r.travelFrames;
                    angle = source.PourOutStartAngle;
                    continue;
                }
                arrived = true;
            }
            if (arrived && !done) {
                if (source.CurShowedFillAmount != lastShown) ++r.pourSteps;
                // A change to 0 is the bottle being reset, not a tilt step, so it is left out. The
                // value kept is the latest tilt with its sign, which is the furthest one only
                // because the tilt moves steadily towards its end angle.
                if (source.PourOutStartAngle != angle && source.PourOutStartAngle != 0) {
                    ++r.tiltSteps;
                    r.maxTilt = source.PourOutStartAngle;
                }
                r.arrivals.push_back(target.CurShowedFillAmount - targetShown);
                targetShown = target.CurShowedFillAmount;
                lastShown = source.CurShowedFillAmount;
                angle = source.PourOutStartAngle;
                // Checked after the step has been recorded, so the last step counts as pouring and
                // returnFrames begins with the frame after it.
                if (source.CurShowedFillAmount == source.CurRealFillAmount) done = true;
                continue;
            }
            ++r.returnFrames;
        }
        return r;
    }
    int Sum(const std::vector<int>& v) {
        int s = 0;
        for (int x : v) s += x;
        return s;
    }
};

// Expected numbers for pouring `count` units. A step moves 56, so one unit takes 18 steps: 17 * 56
// = 952, and the last step moves the remaining 48. Four units take 72 steps: 71 * 56 = 3976, then
// 24. There are fewer tilt steps than pour steps, so the end angle is reached while the last
// liquid is still running out.
struct UnitCase {
    int count;
    float endAngle;  // for the left half; negated on the right
    int tiltSteps;
    int pourSteps;
};

}  // namespace

class PourCounts : public PourTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(PourCounts, FullNormalBottleIntoTheRightHalf) {
    const UnitCase c = GetParam();
    std::vector<int> source(4, 2);
    // Only the top `count` slots get colour 1, so the run of equal units on top is exactly what
    // may leave: a count of 2 gives {1, 1, 2, 2}.
    for (int i = 0; i < c.count; ++i) source[static_cast<size_t>(i)] = 1;
    auto level = puzzletest::LevelOf({source, {0, 0, 0, 0}});
    Build(*level, {{-200, 0}, {200, 0}});
    BottleCtrl& src = *views[0];
    BottleCtrl& dst = *views[1];

    EXPECT_EQ(Pour(*level, 0, 1), c.count);
    EXPECT_EQ(src.PourOutDirection, PourDirection::UpperRight);
    // Pouring to the right turns the bottle through negative angles, hence the negated table value
    // in the next check.
    EXPECT_FLOAT_EQ(src.PourOutStartAngle, -45.5f);
    EXPECT_FLOAT_EQ(src.PourOutEndAngle, -c.endAngle);
    EXPECT_FALSE(src.AnastylosisState());
    EXPECT_FALSE(src.CanFirstBottleClick || src.CanSecondBottleClick || dst.CanFirstBottleClick);
    EXPECT_EQ(src.Owner()->Transform().pivot, engine::Vector2(1, 1)) << "pivot on the lip";

    PourRecord r = Watch(src, dst, 0);
    // The turn from start to end is split evenly over the tilt steps. For one unit that is (-55.5
    // + 45.5) / 17, about -0.588 degrees a step.
    EXPECT_FLOAT_EQ(src.UnitAngle, (-c.endAngle + 45.5f) / static_cast<float>(c.tiltSteps));
    // 0.2222 s of travel: the move ends in the 12th frame, the first unit leaves in the 13th.
    EXPECT_EQ(r.travelFrames, 12);
    EXPECT_EQ(r.tiltSteps, c.tiltSteps);
    EXPECT_FLOAT_EQ(r.maxTilt, -c.endAngle);
    EXPECT_EQ(r.pourSteps, c.pourSteps);
    ASSERT_EQ(static_cast<int>(r.arrivals.size()), c.pourSteps);
    // The last step is left out because it carries only the remainder; the sum below covers it.
    for (int i = 0; i + 1 < c.pourSteps; ++i) EXPECT_EQ(r.arrivals[static_cast<size_t>(i)], 56);
    EXPECT_EQ(Sum(r.arrivals), c.count * 1000) << "exactly the units poured";
    EXPECT_EQ(callbacks, 1);
    // 0.2778 s of rotation back, starting in the frame of the last step.
    EXPECT_EQ(r.returnFrames, 13);

    // Both at rest, drawn as the model.
    EXPECT_TRUE(src.AnastylosisState());
    EXPECT_TRUE(src.CanFirstBottleClick && src.CanSecondBottleClick && dst.CanFirstBottleClick);
    EXPECT_EQ(src.Owner()->Transform().pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(src.Owner()->Transform().anchoredPosition, engine::Vector2(-200, 0));
    EXPECT_FLOAT_EQ(src.Owner()->Transform().localRotation, 0);
    EXPECT_EQ(src.Owner()->SiblingIndex(), 0);
    EXPECT_EQ(src.CurShowedFillAmount, (4 - c.count) * 1000);
    EXPECT_EQ(dst.CurShowedFillAmount, c.count * 1000);
    EXPECT_EQ(dst.CurRealFillAmount, c.count * 1000);
    for (int i = 0; i < 4; ++i) {
        // The source empties from the top and the target fills from the bottom. With two units the
        // source ends as {0, 0, 2, 2} and the target as {0, 0, 1, 1}.
        EXPECT_EQ(src.TierList[static_cast<size_t>(i)].ColorIndex, i < c.count ? 0 : 2);
        EXPECT_EQ(dst.TierList[static_cast<size_t>(i)].ColorIndex, i >= 4 - c.count ? 1 : 0);
    }
    EXPECT_FALSE(Active(dst, BottlePart::WaterColumnBottom)) << "the stream is off";
    EXPECT_FALSE(Active(dst, BottlePart::Wave));
    // Goes on well past the end of the return, so that an action run again by a leftover tween or
    // timer would show up in the count.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(callbacks, 1) << "run once";
}

INSTANTIATE_TEST_SUITE_P(Units, PourCounts,
                         ::testing::Values(UnitCase{1, 55.5f, 17, 18}, UnitCase{2, 68, 34, 36},
                                           UnitCase{3, 78.5f, 52, 54}, UnitCase{4, 90, 69, 72}),
                         [](const ::testing::TestParamInfo<UnitCase>& info) {
                             return std::to_string(info.param.count) + "Units";
                         });

TEST_F(PourTest, APourOfNothingRunsItsActionAtOnceAndLeavesTheBottleAtRest) {
    auto level = puzzletest::LevelOf({{0, 0, 3, 3}, {0, 0, 0, 0}});
    Build(*level, {{-200, 0}, {200, 0}});
    BottleCtrl& src = *views[0];
    const engine::Vector2 rest = src.Owner()->Transform().anchoredPosition;
    // With a count of 0 the action runs before PourAnimation returns, so code that starts such a
    // pour must be ready for its callback inside the call.
    src.PourAnimation(views[1], 0, false, [this] { ++callbacks; });
    EXPECT_EQ(callbacks, 1) << "answered inside the call";
    EXPECT_TRUE(src.CanFirstBottleClick);
    EXPECT_TRUE(views[1]->CanFirstBottleClick);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(src.Owner()->Transform().anchoredPosition, rest) << "the bottle never moved";
    EXPECT_EQ(src.CurShowedFillAmount, src.CurRealFillAmount);
}

TEST_F(PourTest, SinkingBottleIntoTheLeftHalfUsesTheSinkEndTable) {
    auto level = puzzletest::LevelOf({{0, 0, 0, 0}, {3, 3, 4, 5}});
    // Set before Build, as are the other bottle flags in these tests, so that the views are made
    // from a level that already has them.
    level->BottleList[1]->IsSink = true;
    Build(*level, {{-200, 0}, {200, 0}});
    EXPECT_EQ(Pour(*level, 1, 0), 2);
    BottleCtrl& src = *views[1];
    EXPECT_EQ(src.PourOutDirection, PourDirection::UpperLeft);
    EXPECT_FLOAT_EQ(src.PourOutStartAngle, 45.5f);
    // A normal bottle pouring two units ends at 68 degrees, a sinking one at 75.5. The number of
    // tilt steps stays 34, so each step turns further: 30 / 34 instead of 22.5 / 34 degrees.
    EXPECT_FLOAT_EQ(src.PourOutEndAngle, 75.5f);
    EXPECT_EQ(src.Owner()->Transform().pivot, engine::Vector2(0, 1));
    PourRecord r = Watch(src, *views[0], 0);
    EXPECT_EQ(r.tiltSteps, 34);
    EXPECT_EQ(Sum(r.arrivals), 2000);
}

TEST_F(PourTest, AFaucetPourStaysUprightOnItsBottomAndDrainsFromBelow) {
    auto level = puzzletest::LevelOf({{0, 3, 4, 4}, {0, 0, 0, 0}});
    Build(*level, {{-200, 0}, {200, 0}});
    // The faucet takes the two 4s at the bottom, although the top unit is a 3.
    EXPECT_EQ(Pour(*level, 0, 1, /*faucet=*/true), 2);
    BottleCtrl& src = *views[0];
    EXPECT_EQ(src.PourOutDirection, PourDirection::MiddleBottom);
    EXPECT_FLOAT_EQ(src.PourOutStartAngle, 0);
    EXPECT_FLOAT_EQ(src.PourOutEndAngle, 0);
    EXPECT_EQ(src.Owner()->Transform().pivot, engine::Vector2(0.5f, 0));

    while (src.CurShowedFillAmount == src.CurRealFillAmount) Frame();  // travel
    // The loop above stops with the real amount lowered and the shown amount untouched. One more
    // frame gives exactly one step, taken from the lowest slot: 1000 - 56 = 944.
    Frame();                                                           // the first step
    EXPECT_EQ(Fills(src), (std::vector<int>{0, 1000, 1000, 944})) << "the lowest unit first";
    EXPECT_TRUE(Active(*views[1], BottlePart::WaterColumnBottomFaucet));
    EXPECT_FALSE(Active(*views[1], BottlePart::WaterColumnBottom));
    PourRecord r = Watch(src, *views[1], 0);
    EXPECT_EQ(r.tiltSteps, 0);
    EXPECT_FLOAT_EQ(src.Owner()->Transform().localRotation, 0);
    // The 3 that stood above the drained units has come down to the bottom slot.
    EXPECT_EQ(Colors(src), (std::vector<int>{0, 0, 0, 3}));
    EXPECT_EQ(views[1]->CurShowedFillAmount, 2000);
}

TEST_F(PourTest, ArrivingLiquidSlidesUnderAFloatingUnit) {
    auto level = puzzletest::LevelOf({{0, 0, 5, 6}, {0, 0, 6, 1}});
    level->BottleList[0]->IsOil = true;
    Build(*level, {{-200, 0}, {200, 0}});
    // The pour is accepted because the 6 matches the unit below the floating 5, not the 5 itself.
    EXPECT_EQ(Pour(*level, 1, 0), 1);
    BottleCtrl& dst = *views[0];
    while (views[1]->CurShowedFillAmount == views[1]->CurRealFillAmount) Frame();
    Frame();
    // The 5 has moved up from slot 2 to slot 1 by the first step, and the new 6 grows in the slot
    // it left, starting at 56.
    EXPECT_EQ(Colors(dst), (std::vector<int>{0, 5, 6, 6}));
    EXPECT_EQ(Fills(dst), (std::vector<int>{0, 1000, 56, 1000}));
    Watch(*views[1], dst, 0);
    EXPECT_EQ(Fills(dst), (std::vector<int>{0, 1000, 1000, 1000}));
    EXPECT_TRUE(Active(dst, BottlePart::Duck)) << "the floating marker stays on top";
    // The marker hangs two levels below its slot, so its grandparent tells which slot it rides on;
    // it must have followed the 5 to slot 1.
    EXPECT_EQ(dst.Part(BottlePart::Duck)->Parent()->Parent(), dst.Children[1].Get());
}

TEST_F(PourTest, TwoSourcesIntoOneTargetKeepTheStreamUntilBothHaveFinished) {
    auto level = puzzletest::LevelOf({{0, 0, 1, 2}, {0, 0, 0, 0}, {0, 0, 1, 3}});
    Build(*level, {{-300, 0}, {0, 0}, {300, 0}});
    BottleCtrl& dst = *views[1];
    EXPECT_EQ(Pour(*level, 0, 1), 1);
    // The head start of 5 frames is shorter than the 18 steps of a one-unit pour, so the two
    // streams overlap and the first source finishes while the second still pours.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Pour(*level, 2, 1), 1);
    bool firstDone = false, streamDroppedWhileSecondPoured = false;
    for (int i = 0; i < 200 && callbacks < 2; ++i) {
        Frame();
        const bool firstPouring = views[0]->CurShowedFillAmount != views[0]->CurRealFillAmount;
        const bool secondPouring = views[2]->CurShowedFillAmount != views[2]->CurRealFillAmount;
        // A source that is still travelling also has equal amounts. Requiring liquid in the target
        // tells a finished first pour from one that has not begun, since the first source arrives
        // earlier.
        if (!firstPouring && dst.CurShowedFillAmount > 0) firstDone = true;
        if (firstDone && secondPouring && !Active(dst, BottlePart::WaterColumnBottom))
            streamDroppedWhileSecondPoured = true;
    }
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(streamDroppedWhileSecondPoured);
    EXPECT_FALSE(Active(dst, BottlePart::WaterColumnBottom));
    EXPECT_EQ(dst.CurShowedFillAmount, 2000);
    EXPECT_EQ(Fills(dst), (std::vector<int>{0, 0, 1000, 1000}));
    EXPECT_TRUE(dst.CanFirstBottleClick && dst.CanSecondBottleClick);
}

TEST_F(PourTest, ACompletedTargetGetsItsCorkAndTheCompletionEffect) {
    auto level = puzzletest::LevelOf({{0, 0, 0, 4}, {0, 4, 4, 4}});
    Build(*level, {{-200, 0}, {200, 0}});
    Pour(*level, 0, 1);
    // Returns once the action has run, so the cork and the effect must be showing by then.
    Watch(*views[0], *views[1], 0);
    BottleCtrl& dst = *views[1];
    EXPECT_TRUE(Active(dst, BottlePart::Cork));
    EXPECT_TRUE(Active(dst, BottlePart::FireWork));
    EXPECT_EQ(neighbours->clips, (std::vector<int>{puzzle::BottleSound::Water_Full}));
    EXPECT_EQ(neighbours->vibrations, (std::vector<int>{50}));
}

TEST_F(PourTest, InfiniteModeEmptiesABottleShowingFourEqualUnits) {
    neighbours->infinite = true;
    auto level = puzzletest::LevelOf({{0, 0, 0, 4}, {0, 4, 4, 4}, {0, 0, 0, 5}, {0, 5, 5, 4}});
    Build(*level, {{-300, 0}, {-100, 0}, {100, 0}, {300, 0}});
    // The infinite board clears a completed bottle in the model at once.
    Pour(*level, 0, 1);
    // Done after Pour and before any frame, so the animation still delivers its unit to a bottle
    // the model already holds as empty. The view has to show four equal units first and then clear
    // itself.
    level->BottleList[1]->Content = {0, 0, 0, 0};
    Watch(*views[0], *views[1], 0);
    EXPECT_EQ(views[1]->CurShowedFillAmount, 0);
    EXPECT_EQ(Fills(*views[1]), (std::vector<int>(4, 0)));
    EXPECT_EQ(views[1]->GetFirstColor(), puzzle::ColorPalette::Transparent);
    EXPECT_EQ(neighbours->clips.size(), 1u) << "the completion effect";

    // Four units of two colours stay.
    Pour(*level, 2, 3);
    // The first pour has already raised `callbacks` to 1; passing 0 here would end Watch before
    // its first frame. The target fills to {5, 5, 5, 4}, which is full but not complete.
    Watch(*views[2], *views[3], 1);
    EXPECT_EQ(views[3]->CurShowedFillAmount, 4000);
    EXPECT_EQ(neighbours->clips.size(), 1u);
}

// The arc flights and the wheel's upgrade flight under the hand-driven clock.

#include <gtest/gtest.h>

#include "GameStoreFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "shell/AnimeManager.h"

namespace gametest {
namespace {

// Fixture for the arc flights: a canvas with a source picture at the lower left and a target at
// the upper right, where the pieces appear as children of the target. Until() steps the clock and
// the tests read counters and child counts in between.
class AnimeFliesTest : public GameStoreTest {
  protected:
    AnimeFliesTest() {
        screen = engine::CreateObject("Screen");
        screen->AddComponent<engine::ui::Canvas>();
        source = engine::CreateObject("Coin", screen);
        source->AddComponent<engine::ui::Image>();
        source->Transform().anchoredPosition = {-300, -400};
        target = engine::CreateObject("Bar", screen);
        target->Transform().anchoredPosition = {350, 800};
    }
    // Steps of 20 ms until `seconds` after the call.
    void Until(double seconds) {
        // `elapsed` is a sum of 0.02 steps and picks up rounding error; the small margin keeps
        // that from adding a frame. Times are absolute, so Until(1.56) after Until(0.16) runs only
        // the 1.4 s between.
        while (elapsed + 1e-9 < seconds) {
            rt->Step(0.02);
            elapsed += 0.02;
        }
    }
    int Pieces() const { return static_cast<int>(target->ChildCount()); }

    AnimeManager* anime = AnimeManager::GetInstance();
    engine::SceneObject* screen = nullptr;
    engine::SceneObject* source = nullptr;
    engine::SceneObject* target = nullptr;
    double elapsed = 0;
};

TEST_F(AnimeFliesTest, UnitsAreDividedIntoAtMostTwentyPieces) {
    // The division drops the remainder: 16 units at 5 a piece make 3. The divisor for 0 must not
    // be 0, since the caller divides by it.
    const std::pair<int, int> cases[] = {{15, 15}, {16, 3},    {50, 10},   {51, 5}, {200, 10},
                                         {201, 8}, {1000, 20}, {1001, 10}, {0, 0}};
    for (auto [units, pieces] : cases)
        EXPECT_EQ(units / AnimeManager::ArcDivisor(units), pieces) << units;
}

TEST_F(AnimeFliesTest, FifteenPiecesLeaveInTurnAndTheLastLandsAt2Point7Seconds) {
    int left = 0, finished = 0;
    auto* label = engine::CreateObject("Label", screen)->AddComponent<engine::ui::Text>();
    anime->GetPropAnim(
        1, 15, label, target, source, 0, 0, [&] { ++left; }, [&] { ++finished; });
    EXPECT_EQ(Pieces(), 15);
    Until(0.16);  // a frame of 20 ms after 0.1 s
    EXPECT_EQ(left, 1);
    // Pieces leave 0.1 s apart, the first at 0.1 s, so the fifteenth goes at 15 * 0.1 = 1.5 s. By
    // then the label has counted down to 0 and the source is clear.
    Until(1.56);  // the last leaves at 1.5 s
    EXPECT_EQ(left, 15);
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(source->GetComponent<engine::ui::Image>()->color.a, 0);
    // The last flight takes 1.2 s from 1.5 s; 2.66 and 2.74 bracket its landing at 2.7 s.
    Until(2.66);
    EXPECT_EQ(finished, 0);
    Until(2.74);
    EXPECT_EQ(finished, 1);
    Until(3.5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Pieces(), 0);
}

TEST_F(AnimeFliesTest, NoPieceNoCallbackAndTheLandingCallbackComesPerPiece) {
    int calls = 0;
    anime->GetPropAnim2(
        source, 0, nullptr, target, source, 0, 0, [&] { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(Pieces(), 0);
    int landed = 0, finished = 0;
    anime->GetPropAnim3(
        source, 3, nullptr, target, source, 0, 0, [&] { ++landed; }, [&] { ++finished; });
    // Here the first callback marks a landing, not a departure: piece one lands at 0.1 + 1.2 = 1.3
    // s, and the next at 1.4 s.
    Until(1.35);
    EXPECT_EQ(landed, 1);
    Until(2);
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(finished, 1);
    // Checked only now, so that a late callback from the empty flight would be caught too.
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimeFliesTest, TheUpgradeEffectCurvesThenSettlesOnItsTarget) {
    auto* effect = engine::CreateObject("Effect", screen);
    effect->AddComponent<engine::ui::Canvas>();
    effect->SetActive(false);
    int one = 0, all = 0;
    anime->UpgradeAnim_type2(
        source, effect, target, [&] { ++one; }, [&] { ++all; });
    ASSERT_EQ(Pieces(), 1);
    EXPECT_EQ(target->Child(0)->GetComponent<engine::ui::Canvas>()->sortingLayer, 10);
    // The first callback ends the curve after about a second; the second comes about a second
    // later, once the effect has settled and its copy is gone.
    Until(1.02);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(all, 0);
    Until(2.06);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(Pieces(), 0);
}

}  // namespace
}  // namespace gametest

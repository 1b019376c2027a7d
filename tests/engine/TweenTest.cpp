/*
 * Checks easing functions, tweens, sequences, paths and keyframe curves against values worked out
 * by hand. The pure functions are called directly, while tweens run on a live scene object through
 * the fixture, whose Step advances the runtime by 0.125 s a frame. A tween is built by chained
 * calls, starts reading and writing its target as frames pass, and reports through callbacks that
 * the tests count. Durations are multiples of the step, so each expected position belongs to an
 * exact frame. Most of these tests set a linear ease to make the positions simple fractions of the
 * way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/KeyframeCurve.h"
#include "engine/tween/Path.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "support/TestRuntime.h"

using namespace engine;
namespace tw = engine::tween;

TEST(TweenEase, KnownPoints) {
    struct Case {
        tw::Ease ease;
        float t, want;
    };
    // Each row is an ease, a time and the eased progress. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
    // and InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375. The Back and OutElastic rows leave
    // the range 0 to 1 on purpose, so results must not be clamped.
    const Case cases[] = {
        {tw::Ease::Linear, 0.5f, 0.5f},         {tw::Ease::InQuad, 0.5f, 0.25f},
        {tw::Ease::OutQuad, 0.5f, 0.75f},       {tw::Ease::InOutQuad, 0.25f, 0.125f},
        {tw::Ease::InOutQuad, 0.75f, 0.875f},   {tw::Ease::InCubic, 0.5f, 0.125f},
        {tw::Ease::OutCubic, 0.5f, 0.875f},     {tw::Ease::InOutCubic, 0.25f, 0.0625f},
        {tw::Ease::InQuart, 0.5f, 0.0625f},     {tw::Ease::OutQuint, 0.5f, 0.96875f},
        {tw::Ease::InSine, 0.5f, 0.29289f},     {tw::Ease::InOutSine, 0.5f, 0.5f},
        {tw::Ease::InExpo, 0.5f, 0.03125f},     {tw::Ease::OutExpo, 0.5f, 0.96875f},
        {tw::Ease::OutCirc, 0.5f, 0.86603f},    {tw::Ease::InBack, 0.5f, -0.08770f},
        {tw::Ease::OutBack, 0.5f, 1.08770f},    {tw::Ease::OutBounce, 1 / 2.75f, 1.0f},
        {tw::Ease::OutBounce, 0.5f, 0.765625f}, {tw::Ease::InBounce, 0.5f, 0.234375f},
        {tw::Ease::OutElastic, 0.5f, 1.01563f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(tw::Evaluate(c.ease, c.t), c.want, 1e-4);
    }
    // Walks the enum by number, which relies on InOutFlash being its last value: an ease added
    // after it would escape this check. Whatever the shape between, progress has to begin at 0 and
    // end at 1.
    for (int e = 0; e <= static_cast<int>(tw::Ease::InOutFlash); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(tw::Evaluate(static_cast<tw::Ease>(e), 0), 0, 1e-6);
        EXPECT_NEAR(tw::Evaluate(static_cast<tw::Ease>(e), 1), 1, 1e-6);
    }
}

// A smoothed value comes to rest on its target, from either side, instead of
// coming ever nearer in steps no screen shows.
TEST(TweenEase, SmoothDampSettlesOnItsTarget) {
    for (const float start : {1200.0f, -300.0f}) {
        // The velocity carries over from one call to the next, so it lives outside the loop and
        // starts at rest.
        float value = start, velocity = 0;
        int frames = 0;
        // The loop ends on exact zero, not on a tolerance. The cap of 600 frames, 10 s, turns a
        // value that never settles into a failed check and not a hang.
        while (value != 0 && frames < 600) {
            const float before = value;
            value = tw::SmoothDamp(value, 0, velocity, 0.3f, 1.0f / 60);
            ASSERT_LE(std::fabs(value), std::fabs(before)) << "it never turns back";
            // The product with the start is negative if the value changes sign, so one check
            // serves both the positive and the negative start.
            ASSERT_GE(value * start, 0) << "it never passes its target";
            ++frames;
        }
        EXPECT_EQ(value, 0) << "from " << start;
        EXPECT_EQ(velocity, 0);
        EXPECT_LT(frames, 120) << "from " << start << ": about 1.5 s, not forever";
        EXPECT_GT(frames, 30) << "from " << start << ": smoothed, not a jump";
    }
}

namespace {

class Tweens : public ::testing::Test {
  protected:
    // Members are initialised in the order of declaration, so the runtime has to stay above obj
    // for it to exist when the object is created.
    testsupport::TestRuntime rt;
    SceneObject* obj = CreateObject("obj");
    float X() const { return obj->Transform().anchoredPosition.x; }
    // Steps of an eighth of a second keep the sums exact.
    void Step(int frames = 1) { rt.Run(frames, 0.125); }
};

// Destroys its own object in Update, before the tweens of the frame run.
class SelfDestroy : public Component {
  public:
    // Lets the test add the component first and choose the frame in which it destroys its object.
    bool armed = false;
    void Update() override {
        if (armed) Destroy(Owner());
    }
};

}  // namespace

TEST_F(Tweens, MovesFrameByFrameAndCompletesOnce) {
    int completes = 0, updates = 0;
    tw::Tween t = tw::AnchorPosX(obj, 100, 0.5f)
                      .SetEase(tw::Ease::Linear)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completes; });
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Step();
        xs.push_back(X());
    }
    // Half a second is four steps, each a quarter of the way. The fifth frame shows that a
    // finished tween leaves the value alone and calls OnUpdate no more.
    EXPECT_EQ(xs, (std::vector<float>{25, 50, 75, 100, 100}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(t.IsActive());
    t.SetDelay(3).Kill(true);  // a handle to a finished tween is harmless
    EXPECT_EQ(completes, 1);
}

TEST_F(Tweens, DelayReadsTheStartValueWhenItStarts) {
    int starts = 0;
    tw::AnchorPosX(obj, 100, 0.25f).SetEase(tw::Ease::Linear).SetDelay(0.25f).OnStart([&] {
        ++starts;
    });
    Step();
    EXPECT_EQ(starts, 0);
    obj->Transform().anchoredPosition.x = 60;  // moved during the delay
    Step();                                    // the delay is over: starts from 60
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(X(), 60);
    Step();
    EXPECT_EQ(starts, 1);
    // Halfway from 60 to 100. Had the start been read when the tween was built, this would be 50.
    EXPECT_FLOAT_EQ(X(), 80);
    Step();
    EXPECT_FLOAT_EQ(X(), 100);
}

TEST_F(Tweens, LoopsRestartYoyoIncrementalAndEndless) {
    struct Case {
        tw::LoopType type;
        std::vector<float> xs;  // after each eighth of a second
    };
    // A pass lasts two steps, so the second entry falls on the border between the passes. Restart
    // shows 0 there, the start of the second pass, but its last pass rests at 100. Incremental
    // adds the distance covered so far: 100 + 50 = 150, then 200.
    const Case cases[] = {
        {tw::LoopType::Restart, {50, 0, 50, 100, 100}},  // a new pass begins at the start
        {tw::LoopType::Yoyo, {50, 100, 50, 0, 0}},
        {tw::LoopType::Incremental, {50, 100, 150, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The start value comes from the object, so what the previous case left behind has to be
        // cleared.
        obj->Transform().anchoredPosition = {};
        int steps = 0, completes = 0;
        tw::AnchorPosX(obj, 100, 0.25f)
            .SetEase(tw::Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        std::vector<float> xs;
        for (int i = 0; i < 5; ++i) {
            Step();
            xs.push_back(X());
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }

    obj->Transform().anchoredPosition = {};
    int passes = 0;
    tw::Tween endless = tw::AnchorPosX(obj, 100, 0.25f)
                            .SetEase(tw::Ease::Linear)
                            .SetLoops(-1, tw::LoopType::Yoyo)
                            .OnStepComplete([&] { ++passes; });
    Step(40);
    // 40 steps make 5 s, and 5 / 0.25 gives 20 passes. A loop count of -1 means the tween goes on
    // until it is killed.
    EXPECT_EQ(passes, 20);
    EXPECT_TRUE(endless.IsPlaying());
    endless.Kill();
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(Tweens, SequencesAppendJoinInsertIntervalsAndCallbacks) {
    std::vector<std::string> calls;
    tw::Tween seq = tw::Sequence();
    // The timeline: the move to 100 and the joined scale fill 0 to 0.25 s, the interval runs to
    // 0.5, "middle" fires there, and the move back ends at 0.75. The callback inserted at 0.125 is
    // added last but fires first, as its place depends on its time and not on the order of the
    // calls.
    seq.Append(tw::AnchorPosX(obj, 100, 0.25f).SetEase(tw::Ease::Linear))
        .Join(tw::ScaleTo(obj, 2.0f, 0.25f).SetEase(tw::Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { calls.push_back("middle"); })
        .Append(tw::AnchorPosX(obj, 0, 0.25f).SetEase(tw::Ease::Linear))
        .InsertCallback(0.125f, [&] { calls.push_back("early"); })
        .OnComplete([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    EXPECT_EQ(tw::TweenSystem::Get().ActiveCount(), 1) << "the parts play inside the sequence";

    Step();
    EXPECT_FLOAT_EQ(X(), 50);
    EXPECT_FLOAT_EQ(obj->Transform().localScale.x, 1.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
    // Three more steps reach 0.5 s, the end of the interval, where the callback is due and the
    // last part has yet to move anything.
    Step(3);
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "middle"}));
    Step();
    EXPECT_FLOAT_EQ(X(), 50) << "the last part starts from where the first one ended";
    Step();
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "middle", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweens, SequenceLoopsRewindTheirParts) {
    tw::Tween seq = tw::Sequence()
                        .Append(tw::AnchorPosX(obj, 100, 0.25f).SetEase(tw::Ease::Linear))
                        .SetLoops(2);
    Step(3);
    // 0.375 s is half of the second pass. The part goes back to its start value of 0; reading it
    // anew at the end of the first pass would give 100 and no movement.
    EXPECT_FLOAT_EQ(X(), 50);
    Step();
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweens, KillByIdAndTargetWithOrWithoutCompleting) {
    SceneObject* other = CreateObject("other");
    int completesA = 0, completesB = 0;
    tw::AnchorPosX(obj, 100, 1).SetId("fly").OnComplete([&] { ++completesA; });
    tw::AnchorPosX(other, 100, 1).OnComplete([&] { ++completesB; });
    Step();
    EXPECT_TRUE(tw::IsTweening("fly"));
    // The flag asks for completion: the value jumps to its end and OnComplete fires. The return
    // value counts the tweens that were killed.
    EXPECT_EQ(tw::Kill("fly", true), 1);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(completesA, 1);

    float before = other->Transform().anchoredPosition.x;
    // Found by its target, without an id. With no flag the value stays where it was and OnComplete
    // stays silent, even after ten more frames that cover the full duration.
    EXPECT_EQ(tw::Kill(other), 1);
    Step(10);
    EXPECT_EQ(other->Transform().anchoredPosition.x, before);
    EXPECT_EQ(completesB, 0);
    EXPECT_FALSE(tw::IsTweening(other));
    EXPECT_EQ(tw::Kill("nothing"), 0);
}

TEST_F(Tweens, DiesSilentlyWithItsTarget) {
    auto* image = obj->AddComponent<ui::Image>();
    int calls = 0;
    // All three callbacks share one counter, so a single comparison proves that neither an update,
    // a completion nor a kill is reported once the target is gone.
    tw::Fade(image, 0, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] {
        ++calls;
    });
    tw::Tween seq =
        tw::Sequence().Append(tw::AnchorPosX(obj, 100, 1)).SetTarget(obj).OnComplete([&] {
            ++calls;
        });
    Step();
    int seen = calls;
    auto* killer = obj->AddComponent<SelfDestroy>();
    killer->armed = true;
    Step();  // destroyed in Update, before the tweens of that frame
    EXPECT_EQ(calls, seen);
    // 2.5 s, well beyond both durations of 1 s: a tween that had survived would have completed by
    // now.
    Step(20);
    EXPECT_EQ(calls, seen);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tw::TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(Tweens, UnscaledTweensIgnoreTheTimeScale) {
    SceneObject* other = CreateObject("other");
    tw::AnchorPosX(obj, 100, 0.5f).SetEase(tw::Ease::Linear);
    tw::AnchorPosX(other, 100, 0.5f).SetEase(tw::Ease::Linear).SetUnscaled();
    rt.Rt().SetTimeScale(0);
    // A quarter of a second is half the duration, so the unscaled tween stands at 50 while the
    // other has not left 0.
    Step(2);
    EXPECT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(other->Transform().anchoredPosition.x, 50);
}

TEST_F(Tweens, GroupFadesFillsAndDelayedCalls) {
    auto* group = obj->AddComponent<ui::CanvasGroup>();
    auto* image = obj->AddComponent<ui::Image>();
    image->fillAmount = 0;
    tw::Fade(group, 0, 0.25f).SetEase(tw::Ease::Linear);
    tw::FillTo(image, 1, 0.25f).SetEase(tw::Ease::Linear);
    bool called = false;
    // Due on the third step, 3 * 0.125 s, hence the check for silence after the second.
    tw::DelayedCall(0.375f, [&] { called = true; });
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    Step();
    EXPECT_FALSE(called);
    Step();
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(Tweens, FromRelativeAndPunchEndWhereTheyShould) {
    obj->Transform().anchoredPosition.x = 10;
    tw::AnchorPosX(obj, 90, 0.25f).SetEase(tw::Ease::Linear).From();
    EXPECT_EQ(X(), 90) << "From jumps to the given value at once";
    Step();
    // Runs from 90 back to 10, the value the object had before, and passes 50 halfway.
    EXPECT_FLOAT_EQ(X(), 50);
    Step();
    EXPECT_FLOAT_EQ(X(), 10);

    tw::AnchorPosX(obj, 5, 0.25f).SetEase(tw::Ease::Linear).SetRelative();
    Step(2);
    // The 5 counts from the current value: 10 + 5 = 15.
    EXPECT_FLOAT_EQ(X(), 15);

    obj->Transform().localScale = {2, 2, 1};
    tw::PunchScale(obj, {0.5f, 0.5f, 0}, 0.5f);
    Step();
    // A punch has no end value of its own: it swings away from the current scale and has to return
    // to exactly that scale after 0.5 s.
    EXPECT_NE(obj->Transform().localScale.x, 2);
    Step(4);
    EXPECT_FLOAT_EQ(obj->Transform().localScale.x, 2);
}

TEST(TweenPath, CatmullRomThroughEveryWayPointWithTenPiecesEach) {
    const std::vector<Vector3> way = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    const tw::Path path(way);
    // Four way points make three stretches of ten pieces each, plus the first point: 3 * 10 + 1 =
    // 31. Way point i therefore sits at index 10 * i, and index 15 is the middle of the second
    // stretch.
    ASSERT_EQ(path.Points().size(), 31u);
    for (size_t i = 0; i < way.size(); ++i) EXPECT_EQ(path.Points()[i * 10], way[i]) << i;
    EXPECT_EQ(path.At(0), way.front());
    EXPECT_EQ(path.At(1), way.back());
    // The middle stretch bows outward from the corner it turns round.
    EXPECT_GT(path.Points()[15].x, 100.0f);
    // Catmull-Rom at the half of a stretch.
    const Vector3 mid = tw::Path::CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 2, 0}, {3, 2, 0}, 0.5f);
    // At one half the weights are -1, 9, 9 and -1 sixteenths: x is (0 + 9 + 18 - 3) / 16 = 1.5, y
    // is (0 + 0 + 18 - 2) / 16 = 1.
    EXPECT_NEAR(mid.x, 1.5f, 1e-5);
    EXPECT_NEAR(mid.y, 1.0f, 1e-5);
    // Even speed: on a straight path the half of the time is the half of the way.
    const tw::Path straight({{0, 0, 0}, {10, 0, 0}, {40, 0, 0}});
    // Measured by length, half of 40 is 20; giving each stretch the same time would return the
    // middle way point, 10.
    EXPECT_NEAR(straight.At(0.5f).x, 20, 1e-3);
    EXPECT_NEAR(straight.Length(), 40, 1e-3);
    // Degenerate inputs stay where they are.
    EXPECT_EQ(tw::Path({{5, 6, 0}}).At(0.7f), (Vector3{5, 6, 0}));
    // With no points at all there is no place to stay, and the result is the zero vector.
    EXPECT_EQ(tw::Path({}).At(0.3f), (Vector3{}));
}

TEST_F(Tweens, LocalPathMovesAlongThePathAndEndsOnTheLastPoint) {
    int completes = 0;
    tw::LocalPath(obj, {{0, 0, 0}, {40, 0, 0}, {80, 0, 0}}, 0.5f)
        .SetEase(tw::Ease::Linear)
        .OnComplete([&] { ++completes; });
    auto local = [&] { return engine::ui::LocalPosition(*obj).x; };
    Step(2);
    EXPECT_NEAR(local(), 40, 0.5f);
    // One step more than the path needs, so that a second completion would be counted.
    Step(3);
    EXPECT_NEAR(local(), 80, 1e-3);
    EXPECT_EQ(completes, 1);
}

TEST(TweenKeyframeCurve, HermiteSegmentsThroughTheKeysHeldAtTheEnds) {
    // Linear tangents give the straight line; flat ones the smoothstep.
    const tw::KeyframeCurve linear = tw::KeyframeCurve::Linear01();
    const tw::KeyframeCurve smooth = tw::KeyframeCurve::EaseInOut01();
    // For the smooth curve, 0.25 gives 0.0625 * 2.5 = 0.15625, well below the line, while 0.5 lies
    // on both.
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f}) {
        EXPECT_NEAR(linear.Evaluate(t), t, 1e-6) << t;
        EXPECT_NEAR(smooth.Evaluate(t), t * t * (3 - 2 * t), 1e-6) << t;
    }
    // Keys out of order, an overshooting middle key, held values outside the keys.
    const tw::KeyframeCurve wheel({{1, 1, 0, 0}, {0, 0, 0, 4}, {0.8f, 1.1f, 0, 0}});
    // The constructor was given the key at time 1 first, so the keys must have been put in order
    // of time.
    EXPECT_EQ(wheel.Keys().front().time, 0);
    EXPECT_NEAR(wheel.Evaluate(0.8f), 1.1f, 1e-6);
    EXPECT_GT(wheel.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(wheel.Evaluate(-1), 0);
    EXPECT_EQ(wheel.Evaluate(3), 1);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(tw::KeyframeCurve().Evaluate(0.5f), 0);
    // As an ease, progress spans the keys' time: a curve over 0..2 eases in two halves.
    const auto ease = tw::KeyframeCurve({{0, 0, 1, 1}, {2, 1, 0.5f, 0.5f}}).AsEase();
    // Half the progress over keys from 0 to 2 means time 1, so the ease has to scale its input by
    // the span before it evaluates the curve.
    EXPECT_NEAR(ease(0.5f), tw::KeyframeCurve({{0, 0, 1, 1}, {2, 1, 0.5f, 0.5f}}).Evaluate(1),
                1e-6);
    EXPECT_EQ(ease(1), 1);
}

TEST_F(Tweens, ARotationByACurveTurnsBeyondAFullCircle) {
    // The wheel turns seven times and then to its slot: -(2520 + 45) degrees.
    const tw::KeyframeCurve curve({{0, 0, 0, 2.5f}, {0.7f, 0.95f, 0.3f, 0.3f}, {1, 1, 0, 0}});
    int completes = 0;
    tw::Rotate(obj, -(2520.0f + 45), 2).SetEase(curve.AsEase()).OnComplete([&] { ++completes; });
    Step(8);  // half the time
    const float half = obj->Transform().localRotation;
    EXPECT_LT(half, -360 * 2) << "a turn of several circles, not the short way";
    // The curve gives the share of the whole turn, so the angle at half time is that share of
    // -2565.
    EXPECT_NEAR(half, -2565 * curve.Evaluate(0.5f), 1);
    Step(9);
    // The angle is kept unwrapped: seven turns of 360 and 45 more, not reduced to -45.
    EXPECT_FLOAT_EQ(obj->Transform().localRotation, -2565);
    EXPECT_EQ(completes, 1);
}

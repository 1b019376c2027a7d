/*
 * Coroutine routines are started on a component and driven by hand: the sample coroutines write to
 * a log or counter owned by the test, which steps a TestRuntime and compares what was written.
 * StartRoutine runs the body at once up to its first wait, so the first check can come before any
 * Step. After that, progress comes from frames, which makes the number and length of the steps
 * part of each expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "support/TestRuntime.h"

namespace {

struct Host : engine::Component {};

engine::Routine Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await engine::NextFrame{};
    log->push_back("next frame");
    co_await engine::WaitSeconds{1.0};
    log->push_back("after 1 s");
}

engine::Routine Child(std::vector<std::string>* log) {
    log->push_back("child");
    co_await engine::WaitSeconds{0.5};
    log->push_back("child done");
}

engine::Routine Parent(std::vector<std::string>* log) {
    co_await Child(log);
    log->push_back("parent resumes");
    bool flag = false;
    // The predicate changes what it measures. It is first asked with three entries in the log, and
    // its own pushes bring the size to 4, 5 and 6, so the third call is the first to return true.
    // The captured flag stays valid across the wait because it lives in the coroutine frame.
    auto enoughAsked = [&flag, log] {
        log->push_back("asked");
        flag = true;
        return log->size() > 5;
    };
    co_await engine::WaitUntil(enoughAsked);
    log->push_back("condition met");
}

engine::Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame{};
    }
}

}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenFollowsGameTime) {
    testsupport::TestRuntime rt;
    std::vector<std::string> log;
    auto* host = engine::CreateObject("h")->AddComponent<Host>();
    host->StartRoutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    rt.Step(0.1);
    EXPECT_EQ(log.back(), "next frame");
    rt.Run(9, 0.1);  // 0.9 s after the wait began
    EXPECT_EQ(log.back(), "next frame");
    rt.Step(0.1);
    EXPECT_EQ(log.back(), "after 1 s");
}

TEST(Routine, GameTimeWaitsStopWithTheTimeScaleRealTimeWaitsDoNot) {
    testsupport::TestRuntime rt;
    bool game = false, real = false;
    auto* host = engine::CreateObject("h")->AddComponent<Host>();
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while the closure is a temporary that is gone before the wait ends.
    host->StartRoutine([](bool* done) -> engine::Routine {
        co_await engine::WaitSeconds{0.5};
        *done = true;
    }(&game));
    host->StartRoutine([](bool* done) -> engine::Routine {
        co_await engine::WaitRealSeconds{0.5};
        *done = true;
    }(&real));
    rt.Rt().SetTimeScale(0);
    // 40 frames of 0.025 s make 1 s of real time, twice the wait.
    rt.Run(40, 0.025);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
}

TEST(Routine, AwaitingAnotherRoutineAndAConditionResumeInOrder) {
    testsupport::TestRuntime rt;
    std::vector<std::string> log;
    auto* host = engine::CreateObject("h")->AddComponent<Host>();
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
    rt.Run(6, 0.1);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], "child done");
    EXPECT_EQ(log[2], "parent resumes");
    rt.Run(5, 0.1);
    EXPECT_EQ(log.back(), "condition met");
}

TEST(Routine, DiesWithItsComponentAndCanBeStopped) {
    testsupport::TestRuntime rt;
    int a = 0, b = 0;
    auto* host = engine::CreateObject("h")->AddComponent<Host>();
    auto* other = engine::CreateObject("o")->AddComponent<Host>();
    engine::RoutineId id = host->StartRoutine(Forever(&a));
    other->StartRoutine(Forever(&b));
    rt.Run(3);
    // One tick from the start itself and one for each frame: 1 + 3.
    EXPECT_EQ(a, 4);
    host->StopRoutine(id);
    engine::Destroy(other->Owner());
    rt.Run(3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4) << "a routine of a host going away does not run again";
}

TEST(Routine, DeactivatingTheObjectStopsItsRoutines) {
    testsupport::TestRuntime rt;
    int ticks = 0;
    auto* host = engine::CreateObject("h")->AddComponent<Host>();
    host->StartRoutine(Forever(&ticks));
    host->Owner()->SetActive(false);
    host->Owner()->SetActive(true);
    rt.Run(3);
    // The single tick dates from StartRoutine; switching the object back on does not revive the
    // routine.
    EXPECT_EQ(ticks, 1);
}

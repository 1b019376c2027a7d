/*
 * Drives timers and delayed calls by stepping a TestRuntime by hand, so each expected count
 * follows from the chosen frame lengths. Timer::Create registers a timer with the TimerManager,
 * which advances it on every step once it has had a first frame; hence the manager is fetched and
 * stepped before timers are made. The last two arguments of Create decide whether an ended timer
 * leaves the list and whether it starts paused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "framework/Timer.h"
#include "support/TestRuntime.h"

using GameFrameWork::Timer;
using GameFrameWork::TimerManager;
using GameFrameWork::TimerType;

TEST(Timer, EndsInTheFirstFrameStrictlyPastItsTotal) {
    testsupport::TestRuntime rt;
    TimerManager::GetInstance();
    rt.Step(0.25);  // the manager starts ticking from its first frame
    auto t = Timer::Create(TimerType::GameStartLoadRes, 1.0f, false, false);
    int enters = 0, stays = 0, ends = 0;
    t->onEnter = [&] { ++enters; };
    t->onStay = [&] { ++stays; };
    t->onEnd = [&] { ++ends; };
    // Steps of 0.25 add up without rounding, so four give exactly 1.0, which is not past the
    // total; the fifth reaches 1.25 and ends the timer.
    rt.Run(4, 0.25);  // exactly 1.0 s: not yet over
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(t->isActive);
    rt.Step(0.25);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(stays, 5) << "onStay runs in the ending tick too";
    rt.Run(3, 0.25);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(TimerManager::I()->Timers().size(), 1u) << "kept, inactive, without isDestroy";
    EXPECT_FALSE(t->isActive);
    // Reset() revives the ended timer from zero, so it again takes five steps to finish.
    t->Reset();
    rt.Run(5, 0.25);
    EXPECT_EQ(ends, 2);
}

TEST(Timer, PausedTimersStandStillAndIntervalsFire) {
    testsupport::TestRuntime rt;
    TimerManager::GetInstance();
    rt.Step();
    auto paused = Timer::Create(1, 0.1f, true, true);
    int pausedCalls = 0;
    paused->onStay = [&] { ++pausedCalls; };
    auto ticking = Timer::Create(2, 10.0f, true, false);
    int intervals = 0;
    ticking->SetInterval(
        0.25f, [&](void*) { ++intervals; }, nullptr);
    // The interval count passes 0.25 at 0.3 s and restarts from 0, so it fires on steps 3, 6 and 9
    // of the ten.
    rt.Run(10, 0.1);
    EXPECT_EQ(pausedCalls, 0);
    EXPECT_FLOAT_EQ(paused->curtime, 0.0f);
    EXPECT_EQ(intervals, 3);  // fires after more than 0.25 s, then counts again from 0
}

TEST(Timer, SameIdReplacesInPlaceAndDestroyedTimersLeave) {
    testsupport::TestRuntime rt;
    TimerManager* manager = TimerManager::GetInstance();
    rt.Step();
    Timer::Create(5, 1, false, false);
    Timer::Create(6, 1, false, false);
    auto later = Timer::Create(5, 2, false, false);
    ASSERT_EQ(manager->Timers().size(), 2u);
    // The new timer with id 5 takes over the old one's slot, ahead of id 6, and is not appended.
    EXPECT_EQ(manager->Timers()[0], later);
    auto watchdog = Timer::Create(TimerType::GameStartLoadRes, 15, true, false);
    EXPECT_EQ(watchdog->id, 10001);
    // The list shrinks from 3 to 2 at once, without a step.
    manager->HandlesDestroy(TimerType::GameStartLoadRes);
    EXPECT_EQ(manager->Timers().size(), 2u);
    EXPECT_THROW(Timer::Create(TimerType::none, 1, false, false), std::out_of_range);
    EXPECT_THROW(manager->HandlesDestroy(TimerType::none), std::out_of_range);
    EXPECT_EQ(manager->Timers().size(), 2u);

    auto shortLived = Timer::Create(7, 0.05f, true, false);
    // The total of 0.05 is passed on the third step, at 0.06. Timers 5 and 6 stay because they
    // have not ended.
    rt.Run(5, 0.02);
    EXPECT_EQ(manager->Timers().size(), 2u) << "an ended timer with isDestroy leaves the list";
}

TEST(DelayExecutor, RunsAfterTheDelayAndSortsAndShuffles) {
    testsupport::TestRuntime rt;
    int ran = 0;
    auto* exec = GameFrameWork::DelayExecutor::Instance();
    EXPECT_EQ(GameFrameWork::DelayExecutor::Instance(), exec);
    exec->ExecuteAfterDelay(0.3f, [&] { ++ran; });
    rt.Run(2, 0.1);
    EXPECT_EQ(ran, 0);
    // This brings the elapsed time from 0.2 to 0.35 s, clearly past the delay, so rounding near
    // 0.3 cannot matter.
    rt.Step(0.15);
    EXPECT_EQ(ran, 1);

    std::vector<int> v{5, 1, 4, 2, 3};
    GameFrameWork::DelayExecutor::BubbleSort(v);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5}));
    GameFrameWork::DelayExecutor::Shuffle(v);
    // The shuffled order is random, so sorting it back only proves that no element was lost or
    // doubled.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5}));
}

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/Loom.h"
#include "support/TestRuntime.h"

using GameFrameWork::ConcurrentLinkedQueue;
using GameFrameWork::Loom;

TEST(Loom, ActionsRunInLaterDrainsInDueOrder) {
    std::vector<int> ran;
    testsupport::TestRuntime rt;
    Loom* loom = Loom::Instance();
    EXPECT_EQ(loom->QueueOnMainThread([&] { ran.push_back(1); }, 0.5f), 1);
    EXPECT_EQ(loom->QueueOnMainThread([&] { ran.push_back(2); }, 0.2f), 2);
    EXPECT_EQ(loom->QueueOnMainThreadNextFrame([&] { ran.push_back(9); }), 3);
    EXPECT_EQ(loom->QueueOnMainThread([&] {
        ran.push_back(3);
        loom->QueueOnMainThread([&] { ran.push_back(4); });
    }),
              4);
    EXPECT_TRUE(ran.empty()) << "nothing runs inside the queueing call";
    rt.Step(0.1);
    EXPECT_EQ(ran, (std::vector<int>{3})) << "a next-frame item waits for the drain after next";
    rt.Step(0.1);
    // Due delayed items in queueing order (work queued by an action joins the
    // queue and runs a drain later), then the next-frame ones.
    EXPECT_EQ(ran, (std::vector<int>{3, 2, 4, 9}));
    rt.Run(2, 0.1);
    EXPECT_EQ(ran.size(), 4u);
    rt.Step(0.15);
    EXPECT_EQ(ran, (std::vector<int>{3, 2, 4, 9, 1}));
}

TEST(Loom, NextFrameItemsRunInReverseAfterDueDelayedOnes) {
    std::vector<int> ran;
    testsupport::TestRuntime rt;
    Loom* loom = Loom::Instance();
    for (int i = 1; i <= 3; ++i) loom->QueueOnMainThreadNextFrame([&, i] { ran.push_back(i); });
    loom->QueueOnMainThread([&] { ran.push_back(0); }, 0.05f);
    rt.Step(0.02);
    EXPECT_TRUE(ran.empty());
    rt.Step(0.04);
    EXPECT_EQ(ran, (std::vector<int>{0, 3, 2, 1}));
}

TEST(Loom, CancelledItemsNeverRunEvenWhenDueInTheSameDrain) {
    std::vector<int> ran;
    testsupport::TestRuntime rt;
    Loom* loom = Loom::Instance();
    int a = loom->QueueOnMainThread([&] { ran.push_back(1); }, 0.05f);
    loom->QueueOnMainThread([&] { ran.push_back(2); }, 0.05f);
    int c = loom->QueueOnMainThreadNextFrame([&] { ran.push_back(3); });
    rt.Step(0.02);
    loom->CancelQueueOnMainThreadByID(a);
    loom->CancelQueueOnMainThreadNextFrameByID(c);
    loom->CancelQueueOnMainThreadByID(999);
    rt.Step(0.1);
    EXPECT_EQ(ran, (std::vector<int>{2}));
}

TEST(Loom, AThrowingActionIsLoggedAndTheRestOfTheDrainStillRuns) {
    std::vector<int> ran;
    testsupport::TestRuntime rt;
    Loom* loom = Loom::Instance();
    loom->QueueOnMainThread([&] { ran.push_back(1); });
    loom->QueueOnMainThread([] { throw std::runtime_error("bad action"); });
    loom->QueueOnMainThread([&] { ran.push_back(3); });
    rt.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    loom->QueueOnMainThread([&] { ran.push_back(4); });
    rt.Step();
    EXPECT_EQ(ran.back(), 4);
}

TEST(Loom, DelaysCountGameTimeAndOtherThreadsMayQueue) {
    std::atomic<int> ran{0};
    testsupport::TestRuntime rt;
    Loom* loom = Loom::Instance();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) loom->QueueOnMainThread([&] { ++ran; }, 1.0f);
        });
    for (auto& t : threads) t.join();
    rt.Rt().SetTimeScale(0);
    rt.Run(10, 0.5);
    EXPECT_EQ(ran.load(), 0) << "stopped game time does not run delays down";
    rt.Rt().SetTimeScale(1);
    rt.Run(4, 0.3);
    EXPECT_EQ(ran.load(), 1000);
}

TEST(ConcurrentLinkedQueue, IsFirstInFirstOutAcrossThreads) {
    ConcurrentLinkedQueue<int> q;
    EXPECT_TRUE(q.IsEmpty());
    q.Enqueue(1);
    q.Enqueue(2);
    int v = -1;
    EXPECT_TRUE(q.TryDequeue(v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(q.TryDequeue(v));
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(q.TryDequeue(v));
    EXPECT_EQ(v, 0);

    constexpr int kPerThread = 2000;
    std::vector<std::thread> producers;
    for (int t = 0; t < 3; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) q.Enqueue(t * kPerThread + i);
        });
    std::vector<int> last(3, -1);
    int got = 0;
    bool ordered = true;
    while (got < 3 * kPerThread) {
        if (!q.TryDequeue(v)) continue;
        int producer = v / kPerThread;
        ordered &= v > last[static_cast<size_t>(producer)];
        last[static_cast<size_t>(producer)] = v;
        ++got;
    }
    for (auto& p : producers) p.join();
    EXPECT_TRUE(ordered) << "each producer's items come out in its order";
    EXPECT_TRUE(q.IsEmpty());
}

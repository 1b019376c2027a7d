#pragma once
// The SDK callback core's own queue of work for the main thread, apart from the
// framework's Loom: any thread queues an action, the per-frame drain runs it on
// the main thread once its delay in game time has run out (or on a later frame).
// Two locks guard the two lists, never held together; the batch runs with no
// lock held. A failing action is logged and the rest of its batch still runs.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/callback/VNSDKMonoSingleton.h"

namespace VELUNOR::VNSDKFramework {

class VNSDKLoom : public VNSDKMonoSingleton<VNSDKLoom> {
  public:
    struct DelayedQueueItem {
        int id = 0;
        float dtime = 0;              // seconds still to wait
        std::function<void()> func;   // the work
        std::int64_t frameIndex = 0;  // drain counter when queued (next-frame items)
    };

    ~VNSDKLoom() override;

    // Any thread. Runs `action` at the first drain after `dt` seconds of game
    // time (0 or less: the next drain). Answers the item's id.
    int QueueOnMainThread(std::function<void()> action, float dt);
    // Any thread. Runs `action` at the first drain that starts after the current one.
    int QueueOnMainThreadNextFrame(std::function<void()> action);
    // Any thread; takes effect at the next drain only. Unknown ids do nothing.
    void CancelQueueOnMainThreadByID(int id);
    void CancelQueueOnMainThreadNextFrameByID(int id);
    // Any thread. Runs `action` on a worker thread and returns at once. Workers
    // stop at quit: actions not yet started then are dropped.
    void RunAsync(std::function<void()> action);

    std::int64_t CurFrameIndex() const { return curFrameIndex.load(); }

    // The per-frame drain (main thread).
    void Drain();

  protected:
    void Update() override { Drain(); }
    void OnApplicationQuit() override { StopWorkers(); }
    void OnDestroy() override;

  private:
    void StopWorkers();
    void WorkerLoop();

    std::mutex lockA_;  // guards _delayed and cancelList_1
    std::vector<DelayedQueueItem> _delayed;
    std::vector<int> cancelList_1;
    std::mutex lockB_;  // guards _delayedNextFrame and cancelList_2
    std::vector<DelayedQueueItem> _delayedNextFrame;
    std::vector<int> cancelList_2;
    std::vector<DelayedQueueItem> _currentDelayed;  // the drain's batch; main thread only
    std::atomic<std::int64_t> curFrameIndex{0};
    std::atomic<int> idCount{0};

    static constexpr size_t kWorkers = 2;
    std::mutex workLock_;  // guards work_, workers_ and stopping_
    std::condition_variable workReady_;
    std::deque<std::function<void()>> work_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace VELUNOR::VNSDKFramework

using VELUNOR::VNSDKFramework::VNSDKLoom;

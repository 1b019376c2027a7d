#pragma once
// Work carried back to the main thread: any thread queues an action, after a
// delay in seconds of game time or for the next frame; the main thread's
// per-frame Drain runs the due ones. Two locks guard the two lists, never held
// together; the batch runs with no lock held, so an action may queue more work
// (it runs in a later drain). A failing action is logged and the rest of its
// batch still runs. The framework's Loom and the SDK callback core's queue are
// both one of these.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace GameFrameWork {

struct DelayedQueueItem {
    int id = 0;
    float dtime = 0;              // seconds still to wait (delayed queue)
    std::function<void()> func;   // the work
    std::int64_t frameIndex = 0;  // drain counter when queued (next-frame queue)
};

class MainThreadQueue {
  public:
    // `logName` starts the log line of a failing action.
    explicit MainThreadQueue(std::string logName) : logName_(std::move(logName)) {}

    // Any thread. Runs `action` in the first drain after `delaySeconds` of game
    // time (0 or less: the next drain, never inside this call). Answers the item's id.
    int QueueOnMainThread(std::function<void()> action, float delaySeconds = 0);
    // Any thread. Runs `action` in a drain that starts after the current one.
    int QueueOnMainThreadNextFrame(std::function<void()> action);
    // Any thread; takes effect at the next drain. Unknown ids are ignored.
    void CancelQueueOnMainThreadByID(int id);
    void CancelQueueOnMainThreadNextFrameByID(int id);

    std::int64_t CurFrameIndex() const { return curFrameIndex.load(); }

    // The per-frame drain (main thread).
    void Drain();

  private:
    std::string logName_;
    std::mutex delayedLock_;  // guards _delayed and cancelList_1
    std::vector<DelayedQueueItem> _delayed;
    std::vector<int> cancelList_1;
    std::mutex nextFrameLock_;  // guards _delayedNextFrame and cancelList_2
    std::vector<DelayedQueueItem> _delayedNextFrame;
    std::vector<int> cancelList_2;
    std::vector<DelayedQueueItem> _currentDelayed;  // the drain's batch; main thread only
    std::atomic<std::int64_t> curFrameIndex{0};
    std::atomic<int> idCount{0};
};

}  // namespace GameFrameWork

#pragma once
// Carries work back to the main thread: any thread queues an action, optionally
// after a delay in seconds of game time; the main thread runs the due actions
// once per frame.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/MonoSingleton.h"

namespace GameFrameWork {

struct DelayedQueueItem {
    int id = 0;
    float dtime = 0;              // seconds still to wait (delayed queue)
    std::function<void()> func;   // the work
    std::int64_t frameIndex = 0;  // drain counter when queued (next-frame queue)
};

class Loom : public MonoSingleton<Loom> {
  public:
    // Any thread. Runs `action` in the first drain after `delaySeconds` of game
    // time (0: the next drain, never inside this call). Answers the item's id.
    int QueueOnMainThread(std::function<void()> action, float delaySeconds = 0);
    // Any thread. Runs `action` in a drain after the current one.
    int QueueOnMainThreadNextFrame(std::function<void()> action);
    // Any thread; takes effect at the next drain. Unknown ids are ignored.
    void CancelQueueOnMainThreadByID(int id);
    void CancelQueueOnMainThreadNextFrameByID(int id);
    // Runs `action` once on a background thread; joined when Loom goes away.
    void RunAsync(std::function<void()> action);

    std::int64_t CurFrameIndex() const { return curFrameIndex.load(); }

    // The per-frame drain; the engine calls it through Update.
    void Drain();

  protected:
    void Update() override { Drain(); }
    void OnDestroy() override;

  private:
    std::mutex delayedLock_;  // guards _delayed and cancelList_1
    std::vector<DelayedQueueItem> _delayed;
    std::vector<int> cancelList_1;
    std::mutex nextFrameLock_;  // guards _delayedNextFrame and cancelList_2
    std::vector<DelayedQueueItem> _delayedNextFrame;
    std::vector<int> cancelList_2;
    std::vector<DelayedQueueItem> _currentDelayed;  // main thread only
    std::atomic<std::int64_t> curFrameIndex{0};
    std::atomic<int> idCount{0};

    std::mutex asyncLock_;
    std::vector<std::thread> asyncThreads_;
};

// The framework's small lock-free FIFO (Michael and Scott). Nodes are shared
// pointers, so a node a slower thread still reads is never freed under it.
template <class T>
class ConcurrentLinkedQueue {
  public:
    ConcurrentLinkedQueue() {
        auto placeholder = std::make_shared<Node>();
        _head.store(placeholder);
        _tail.store(placeholder);
    }
    ~ConcurrentLinkedQueue() {
        // Unlink iteratively so a long queue does not recurse in the destructors.
        auto node = _head.load();
        _head.store(nullptr);
        _tail.store(nullptr);
        while (node) node = node->Next.exchange(nullptr);
    }
    ConcurrentLinkedQueue(const ConcurrentLinkedQueue&) = delete;
    ConcurrentLinkedQueue& operator=(const ConcurrentLinkedQueue&) = delete;

    bool IsEmpty() const { return _head.load()->Next.load() == nullptr; }

    void Enqueue(T item) {
        auto node = std::make_shared<Node>();
        node->Item = std::move(item);
        for (;;) {
            auto tail = _tail.load();
            auto next = tail->Next.load();
            if (tail != _tail.load()) continue;
            if (next) {
                _tail.compare_exchange_weak(tail, next);  // help a lagging tail
                continue;
            }
            std::shared_ptr<Node> expected;
            if (tail->Next.compare_exchange_weak(expected, node)) {
                _tail.compare_exchange_strong(tail, node);
                return;
            }
        }
    }

    bool TryDequeue(T& result) {
        for (;;) {
            auto head = _head.load();
            auto tail = _tail.load();
            auto next = head->Next.load();
            if (head != _head.load()) continue;
            if (!next) {
                result = T{};
                return false;
            }
            if (head == tail) {
                _tail.compare_exchange_weak(tail, next);
                continue;
            }
            T item = next->Item;
            if (_head.compare_exchange_weak(head, next)) {
                result = std::move(item);
                return true;
            }
        }
    }

  private:
    struct Node {
        T Item{};
        std::atomic<std::shared_ptr<Node>> Next;
    };
    std::atomic<std::shared_ptr<Node>> _head;
    std::atomic<std::shared_ptr<Node>> _tail;
};

}  // namespace GameFrameWork

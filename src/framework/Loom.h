#pragma once
// Carries work back to the main thread (see MainThreadQueue); the engine
// drains it once per frame through Update.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/MainThreadQueue.h"
#include "framework/MonoSingleton.h"

namespace GameFrameWork {

class Loom : public MonoSingleton<Loom>, public MainThreadQueue {
  public:
    Loom() : MainThreadQueue("Loom") {}

    // Runs `action` once on a background thread; joined when Loom goes away.
    void RunAsync(std::function<void()> action);

  protected:
    void Update() override { Drain(); }
    void OnDestroy() override;

  private:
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

#include "framework/Loom.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace GameFrameWork {

int Loom::QueueOnMainThread(std::function<void()> action, float delaySeconds) {
    std::lock_guard lock(delayedLock_);
    int id = ++idCount;
    _delayed.push_back({id, delaySeconds, std::move(action), 0});
    return id;
}

int Loom::QueueOnMainThreadNextFrame(std::function<void()> action) {
    std::lock_guard lock(nextFrameLock_);
    int id = ++idCount;
    _delayedNextFrame.push_back({id, 0, std::move(action), curFrameIndex.load()});
    return id;
}

void Loom::CancelQueueOnMainThreadByID(int id) {
    std::lock_guard lock(delayedLock_);
    cancelList_1.push_back(id);
}

void Loom::CancelQueueOnMainThreadNextFrameByID(int id) {
    std::lock_guard lock(nextFrameLock_);
    cancelList_2.push_back(id);
}

namespace {
void ApplyCancels(std::vector<DelayedQueueItem>& queue, std::vector<int>& cancels) {
    for (int id : cancels)
        for (size_t i = queue.size(); i-- > 0;)
            if (queue[i].id == id) queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    cancels.clear();
}
}  // namespace

void Loom::Drain() {
    {
        std::lock_guard lock(delayedLock_);
        if (!cancelList_1.empty()) ApplyCancels(_delayed, cancelList_1);
        _currentDelayed.clear();
        if (!_delayed.empty()) {
            const float dt = engine::Time::DeltaTime();
            for (auto& item : _delayed) item.dtime -= dt;
            for (auto& item : _delayed)
                if (item.dtime <= 0) _currentDelayed.push_back(std::move(item));
            std::erase_if(_delayed, [](const DelayedQueueItem& i) { return i.dtime <= 0; });
        }
    }
    {
        std::lock_guard lock(nextFrameLock_);
        if (!cancelList_2.empty()) ApplyCancels(_delayedNextFrame, cancelList_2);
        const std::int64_t frame = curFrameIndex.load();
        for (size_t i = _delayedNextFrame.size(); i-- > 0;) {
            if (_delayedNextFrame[i].frameIndex < frame) {
                _currentDelayed.push_back(std::move(_delayedNextFrame[i]));
                _delayedNextFrame.erase(_delayedNextFrame.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // No lock held: an action may queue more work, which runs in a later drain.
    // One failing action is logged and the rest of the drain still runs.
    for (size_t i = 0; i < _currentDelayed.size(); ++i) {
        auto func = std::move(_currentDelayed[i].func);
        if (!func) continue;
        try {
            func();
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("Loom: queued action failed: ") + e.what());
        } catch (...) {
            engine::Log::Exception("Loom: queued action failed");
        }
    }
    _currentDelayed.clear();
    ++curFrameIndex;
}

void Loom::RunAsync(std::function<void()> action) {
    std::lock_guard lock(asyncLock_);
    asyncThreads_.emplace_back([action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("Loom.RunAsync: ") + e.what());
        }
    });
}

void Loom::OnDestroy() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(asyncLock_);
        threads.swap(asyncThreads_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
    MonoSingleton<Loom>::OnDestroy();
}

}  // namespace GameFrameWork

#include "framework/MainThreadQueue.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace GameFrameWork {

int MainThreadQueue::QueueOnMainThread(std::function<void()> action, float delaySeconds) {
    std::lock_guard lock(delayedLock_);
    const int id = ++idCount;
    _delayed.push_back({id, delaySeconds, std::move(action), 0});
    return id;
}

int MainThreadQueue::QueueOnMainThreadNextFrame(std::function<void()> action) {
    std::lock_guard lock(nextFrameLock_);
    const int id = ++idCount;
    _delayedNextFrame.push_back({id, 0, std::move(action), curFrameIndex.load()});
    return id;
}

void MainThreadQueue::CancelQueueOnMainThreadByID(int id) {
    std::lock_guard lock(delayedLock_);
    cancelList_1.push_back(id);
}

void MainThreadQueue::CancelQueueOnMainThreadNextFrameByID(int id) {
    std::lock_guard lock(nextFrameLock_);
    cancelList_2.push_back(id);
}

namespace {
void ApplyCancels(std::vector<DelayedQueueItem>& queue, std::vector<int>& cancels) {
    for (int id : cancels)
        std::erase_if(queue, [id](const DelayedQueueItem& i) { return i.id == id; });
    cancels.clear();
}
}  // namespace

void MainThreadQueue::Drain() {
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
    // One failing action must not drop the rewards, logins and answers behind it.
    for (auto& item : _currentDelayed) {
        auto func = std::move(item.func);
        if (!func) continue;
        try {
            func();
        } catch (const std::exception& e) {
            engine::Log::Exception(logName_ + ": queued action failed: " + e.what());
        } catch (...) {
            engine::Log::Exception(logName_ + ": queued action failed");
        }
    }
    _currentDelayed.clear();
    ++curFrameIndex;
}

}  // namespace GameFrameWork

#include "sdk/callback/VNSDKLoom.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace VELUNOR::VNSDKFramework {

namespace {
void RemoveCancelled(std::vector<VNSDKLoom::DelayedQueueItem>& list, std::vector<int>& cancels) {
    for (int id : cancels)
        for (size_t i = list.size(); i-- > 0;)
            if (list[i].id == id) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    cancels.clear();
}

void RunLogged(const std::function<void()>& action, const char* where) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string(where) + e.what());
    } catch (...) {
        engine::Log::Exception(std::string(where) + "unknown error");
    }
}
}  // namespace

VNSDKLoom::~VNSDKLoom() {
    StopWorkers();
}

int VNSDKLoom::QueueOnMainThread(std::function<void()> action, float dt) {
    std::lock_guard lock(lockA_);
    const int id = ++idCount;
    _delayed.push_back({id, dt, std::move(action), 0});
    return id;
}

int VNSDKLoom::QueueOnMainThreadNextFrame(std::function<void()> action) {
    std::lock_guard lock(lockB_);
    const int id = ++idCount;
    _delayedNextFrame.push_back({id, 0, std::move(action), curFrameIndex.load()});
    return id;
}

void VNSDKLoom::CancelQueueOnMainThreadByID(int id) {
    std::lock_guard lock(lockA_);
    cancelList_1.push_back(id);
}

void VNSDKLoom::CancelQueueOnMainThreadNextFrameByID(int id) {
    std::lock_guard lock(lockB_);
    cancelList_2.push_back(id);
}

void VNSDKLoom::Drain() {
    {
        std::lock_guard lock(lockA_);
        if (!cancelList_1.empty()) RemoveCancelled(_delayed, cancelList_1);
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
        std::lock_guard lock(lockB_);
        if (!cancelList_2.empty()) RemoveCancelled(_delayedNextFrame, cancelList_2);
        const std::int64_t frame = curFrameIndex.load();
        for (size_t i = _delayedNextFrame.size(); i-- > 0;) {
            if (_delayedNextFrame[i].frameIndex < frame) {
                _currentDelayed.push_back(std::move(_delayedNextFrame[i]));
                _delayedNextFrame.erase(_delayedNextFrame.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // One failing action must not drop the rewards, logins and answers behind it.
    for (const DelayedQueueItem& item : _currentDelayed)
        if (item.func) RunLogged(item.func, "VNSDKLoom: queued action failed: ");
    ++curFrameIndex;
}

void VNSDKLoom::RunAsync(std::function<void()> action) {
    std::lock_guard lock(workLock_);
    if (stopping_) {
        engine::Log::Warning("VNSDKLoom: RunAsync after quit; the action is dropped");
        return;
    }
    work_.push_back(std::move(action));
    if (workers_.size() < kWorkers && workers_.size() < work_.size())
        workers_.emplace_back([this] { WorkerLoop(); });
    workReady_.notify_one();
}

void VNSDKLoom::WorkerLoop() {
    for (;;) {
        std::function<void()> action;
        {
            std::unique_lock lock(workLock_);
            workReady_.wait(lock, [this] { return stopping_ || !work_.empty(); });
            if (stopping_) return;
            action = std::move(work_.front());
            work_.pop_front();
        }
        RunLogged(action, "VNSDKLoom.RunAsync: ");
    }
}

void VNSDKLoom::StopWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(workLock_);
        stopping_ = true;
        if (!work_.empty())
            engine::Log::Info("VNSDKLoom: " + std::to_string(work_.size()) +
                              " background action(s) not started at quit are dropped");
        work_.clear();
        workers.swap(workers_);
    }
    workReady_.notify_all();
    for (auto& t : workers)
        if (t.joinable()) t.join();
}

void VNSDKLoom::OnDestroy() {
    StopWorkers();
    VNSDKMonoSingleton<VNSDKLoom>::OnDestroy();
}

}  // namespace VELUNOR::VNSDKFramework

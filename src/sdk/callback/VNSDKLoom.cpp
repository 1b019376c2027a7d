/*
 * Runs actions on a limited pool of background threads and shuts that pool down. RunAsync queues
 * an action and may start a thread, WorkerLoop takes actions in queue order and runs them outside
 * the lock, and StopWorkers drops what has not started and waits for what has. workLock_ guards
 * the queue, the thread list and the stop flag.
 */
#include "sdk/callback/VNSDKLoom.h"

#include <string>

#include "engine/Log.h"

namespace VELUNOR::VNSDKFramework {

namespace {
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

void VNSDKLoom::RunAsync(std::function<void()> action) {
    std::lock_guard lock(workLock_);
    if (stopping_) {
        engine::Log::Warning("VNSDKLoom: RunAsync after quit; the action is dropped");
        return;
    }
    work_.push_back(std::move(action));
    // With one worker and two queued actions a second thread starts, if kWorkers allows it.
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
        // Swapped out so that the joins run without the lock, which a worker needs to see
        // stopping_ and return. A second call finds an empty list.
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

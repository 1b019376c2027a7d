#pragma once
// The SDK callback core's own queue of work for the main thread, apart from the
// framework's Loom (see MainThreadQueue), with a small pool of workers for
// background actions that stops at quit.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/MainThreadQueue.h"
#include "sdk/callback/VNSDKMonoSingleton.h"

namespace VELUNOR::VNSDKFramework {

class VNSDKLoom : public VNSDKMonoSingleton<VNSDKLoom>, public GameFrameWork::MainThreadQueue {
  public:
    VNSDKLoom() : MainThreadQueue("VNSDKLoom") {}
    ~VNSDKLoom() override;

    // Any thread. Runs `action` on a worker thread and returns at once. Workers
    // stop at quit: actions not yet started then are dropped.
    void RunAsync(std::function<void()> action);

  protected:
    void Update() override { Drain(); }
    void OnApplicationQuit() override { StopWorkers(); }
    void OnDestroy() override;

  private:
    void StopWorkers();
    void WorkerLoop();

    static constexpr size_t kWorkers = 2;
    std::mutex workLock_;  // guards work_, workers_ and stopping_
    std::condition_variable workReady_;
    std::deque<std::function<void()>> work_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace VELUNOR::VNSDKFramework

using VELUNOR::VNSDKFramework::VNSDKLoom;

#pragma once
// Runs every file download of the game. A caller describes a file in a
// DownloadUnit and hands it over synchronously, as a stepwise routine on the
// main thread, or to the worker pool; progress, completion and error callbacks
// run on the main thread in the per-frame step, and a failed job with
// autoDownloadAfterError is tried again 3, 10, 15, 20 and 25 s of game time
// after each failure. Quitting aborts running transfers and joins the pool.

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/MonoSingleton.h"
#include "remote/DownloadFileMac.h"
#include "remote/DownloadUnit.h"

namespace GameFrameWork::Download {

struct DownloadAfterErrorInfo {
    int CheckNum = 0;
    float CheckTime = 0;
    bool CheckTrigger = true;
};

class DownloadManager : public MonoSingleton<DownloadManager> {
  public:
    static constexpr const char* debugTag = "DownloadManager";
    static constexpr float _errorDownLoadCheckTime[5] = {3, 10, 15, 20, 25};
    static constexpr int WorkerThreads = 2;

    ~DownloadManager() override;

    // Worker-pool mode. The future is invalid when the job was refused.
    std::shared_future<void> DownloadTask(const DownloadUnitPtr& info,
                                          bool AutoDownloadAfterErrorCheck);
    // Stepwise mode on the main thread; false when the job was refused.
    bool DownloadRoutine(const DownloadUnitPtr& info, bool AutoDownloadAfterErrorCheck);
    // Synchronous mode: no map, no callback, no retry; true when the file is in place.
    bool DownloadSync(const DownloadUnitPtr& info, bool AutoDownloadAfterErrorCheck);

    bool CheckCanDownload(const DownloadUnitPtr& info, bool AutoDownloadAfterErrorCheck) const;
    void RemoveErrorDownloadUnit(const DownloadUnitPtr& errorInfo);
    void RemoveAllList(const std::string& nameStr);
    void ClearAllList();

    // Aborts running transfers, drops waiting ones and joins the pool.
    void StopWorkers();

    // Test and tool views.
    size_t KnownJobCount() const;
    // Zero exactly when no job is queued for the pool, running, or finished with
    // its callbacks still due (a job may count twice on its way: use it as a test).
    size_t PendingJobCount();
    size_t RetryWaitingCount() const { return autoDownloadAfterErrorDic.size(); }

    void Step();

  protected:
    void Update() override { Step(); }
    void OnApplicationQuit() override { StopWorkers(); }
    void OnDestroy() override;

  private:
    using Job = std::pair<DownloadUnitPtr, std::shared_ptr<DownloadFileMac>>;
    using JobList = std::vector<Job>;

    void UpdateComplete();
    void UpdateProgress();
    void UpdateError();
    void UpdateRoutine();
    void AutoDownloadAfterErrorCheck();
    void ThreadRun(const Job& job);
    void Restart(const DownloadUnitPtr& unit);
    void WorkerLoop();
    static bool Contains(const JobList& list, const DownloadUnit* unit);
    static void Erase(JobList& list, const DownloadUnit* unit);
    template <class F>
    static void Guarded(const char* what, F&& call);

    mutable std::mutex jobsLock_;  // guards the five job lists
    JobList allJob, runningJob, runningRoutine, completeJob, errorJob;
    // Main thread only.
    std::vector<std::pair<DownloadUnitPtr, DownloadAfterErrorInfo>> autoDownloadAfterErrorDic;

    std::mutex poolLock_;  // guards tasks_, tasksRunning_ and threads_
    std::condition_variable poolWake_;
    std::deque<std::packaged_task<void()>> tasks_;
    // Tasks taken off the queue and not yet returned: a job between the two
    // (not queued, not yet in runningJob) still counts as pending.
    size_t tasksRunning_ = 0;
    std::vector<std::thread> threads_;
    std::atomic<bool> quitting_{false};
};

}  // namespace GameFrameWork::Download

/*
 * Moves download jobs from waiting through running to finished, and lets Step turn the results
 * into callbacks. Pool jobs pass through tasks_ to ThreadRun on a worker thread, while stepwise
 * jobs sit in runningRoutine until their state is final; both end in completeJob or errorJob,
 * which Step drains. jobsLock_ covers the job lists and poolLock_ the queue and threads; the two
 * are not nested, and user callbacks run with neither held. A failed unit can enter
 * autoDownloadAfterErrorDic, an unlocked main-thread list whose timers start it again in its
 * former mode.
 */
#include "remote/DownloadManager.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace GameFrameWork::Download {

namespace {

void DebugLog(const std::string& text) {
    engine::Log::Info(std::string(DownloadManager::debugTag) + " " + text);
}

// Path and URL must both match, so one URL saved to two paths counts as two targets.
bool SameTarget(const DownloadUnit& a, const DownloadUnit& b) {
    return a.savePath == b.savePath && a.downUrl == b.downUrl;
}

}  // namespace

template <class F>
void DownloadManager::Guarded(const char* what, F&& call) {
    // A failing callback must not stop the other jobs' callbacks in this frame.
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(debugTag) + " " + what + " callback failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(debugTag) + " " + what + " callback failed");
    }
}

// Destroying a joinable std::thread ends the process, so the pool is joined before the members go.
DownloadManager::~DownloadManager() {
    StopWorkers();
}

// Joins first, so no worker still uses this object during the base teardown. The destructor's
// second StopWorkers then finds empty containers.
void DownloadManager::OnDestroy() {
    StopWorkers();
    MonoSingleton<DownloadManager>::OnDestroy();
}

bool DownloadManager::Contains(const JobList& list, const DownloadUnit* unit) {
    return std::any_of(list.begin(), list.end(),
                       [unit](const Job& j) { return j.first.get() == unit; });
}

void DownloadManager::Erase(JobList& list, const DownloadUnit* unit) {
    std::erase_if(list, [unit](const Job& j) { return j.first.get() == unit; });
}

// A job stays in allJob after it finishes, so the same unit or target is refused until
// RemoveErrorDownloadUnit, RemoveAllList or ClearAllList drops it.
bool DownloadManager::CheckCanDownload(const DownloadUnitPtr& info,
                                       bool AutoDownloadAfterErrorCheck) const {
    if (!info) return false;
    {
        std::lock_guard lock(jobsLock_);
        for (const auto& [unit, worker] : allJob)
            if (unit == info || SameTarget(*unit, *info)) return false;
    }
    // Reads the retry list without a lock, so a call with this flag belongs on the main thread.
    // The retry itself passes false, because its own entry may still be here and would refuse it.
    if (AutoDownloadAfterErrorCheck) {
        for (const auto& [unit, retry] : autoDownloadAfterErrorDic) {
            if (unit == info) {
                engine::Log::Error("错误下载，1 已在自动检查队列中");
                return false;
            }
        }
        for (const auto& [unit, retry] : autoDownloadAfterErrorDic) {
            if (SameTarget(*unit, *info)) {
                engine::Log::Error("错误下载，2 已在自动检查队列中");
                return false;
            }
        }
    }
    return true;
}

std::shared_future<void> DownloadManager::DownloadTask(const DownloadUnitPtr& info,
                                                       bool AutoDownloadAfterErrorCheck) {
    if (!CheckCanDownload(info, AutoDownloadAfterErrorCheck) || quitting_) return {};
    // The worker keeps a pointer to quitting_, which lets StopWorkers end a transfer that is
    // already running.
    auto worker = std::make_shared<DownloadFileMac>(info, &quitting_);
    info->downLoadType = 3;
    Job job{info, worker};
    {
        std::lock_guard lock(jobsLock_);
        allJob.push_back(job);
    }
    // The task holds its own copy of the job, so unit and worker stay alive even if the lists are
    // cleared meanwhile.
    std::packaged_task<void()> task([this, job] { ThreadRun(job); });
    std::shared_future<void> done = task.get_future().share();
    {
        std::lock_guard lock(poolLock_);
        tasks_.push_back(std::move(task));
        // Adds threads only while the queue is longer than the pool: the first task starts one
        // thread, and a second needs two tasks waiting at once.
        while (threads_.size() < static_cast<size_t>(WorkerThreads) &&
               threads_.size() < tasks_.size())
            threads_.emplace_back([this] { WorkerLoop(); });
    }
    poolWake_.notify_one();
    return done;
}

void DownloadManager::WorkerLoop() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(poolLock_);
            poolWake_.wait(lock, [this] { return quitting_ || !tasks_.empty(); });
            // Quitting wins over waiting tasks; StopWorkers takes those off the queue itself.
            if (quitting_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
            // Counted under the same lock as the pop, so PendingJobCount can't see the task as
            // neither queued nor running.
            ++tasksRunning_;
        }
        // Runs without poolLock_, so others can queue work during a transfer. An exception would
        // land in the task's future and not end the thread.
        task();
        std::lock_guard lock(poolLock_);
        --tasksRunning_;
    }
}

void DownloadManager::ThreadRun(const Job& job) {
    const auto& [unit, worker] = job;
    if (unit->isStop) {
        worker->_error = "主动停止下载";
        std::lock_guard lock(jobsLock_);
        errorJob.push_back(job);
        return;
    }
    {
        std::lock_guard lock(jobsLock_);
        // A second barrier after CheckCanDownload: RemoveAllList can drop a running job from
        // allJob, after which the same target is accepted again. Test and insertion share one
        // lock, so two workers can't both pass.
        for (const auto& [other, w] : runningJob) {
            if (SameTarget(*other, *unit)) {
                worker->_error = "下载任务有相同下载地址";
                errorJob.push_back(job);
                return;
            }
        }
        runningJob.push_back(job);
    }
    DebugLog("开始下载 " + unit->downUrl);
    try {
        worker->Run();
    } catch (const std::exception& e) {
        // Run may throw in the middle of a step; forcing Error sends the job to errorJob below.
        worker->_state = DownloadMacState::Error;
        worker->_error = std::string("下载中途出错:") + e.what();
    }
    // Leaving runningJob and entering a result list happen under one lock, so the job is never
    // missing from both.
    std::lock_guard lock(jobsLock_);
    Erase(runningJob, unit.get());
    (worker->_state == DownloadMacState::Complete ? completeJob : errorJob).push_back(job);
}

bool DownloadManager::DownloadRoutine(const DownloadUnitPtr& info,
                                      bool AutoDownloadAfterErrorCheck) {
    if (info) DebugLog(info->downUrl);
    if (!CheckCanDownload(info, AutoDownloadAfterErrorCheck)) return false;
    auto worker = std::make_shared<DownloadFileMac>(info);
    info->downLoadType = 2;
    {
        std::lock_guard lock(jobsLock_);
        // Listed before the routine starts, so Step can pick up its result even if it ends early.
        allJob.emplace_back(info, worker);
        runningRoutine.emplace_back(info, worker);
    }
    StartRoutine(DownloadFileMac::DownloadRoutine(worker));
    return true;
}

// Blocks the caller and enters no job list, so Step reports nothing for it; the return value is
// the whole result.
bool DownloadManager::DownloadSync(const DownloadUnitPtr& info, bool AutoDownloadAfterErrorCheck) {
    if (!CheckCanDownload(info, AutoDownloadAfterErrorCheck)) return false;
    DownloadFileMac worker(info);
    info->downLoadType = 1;
    try {
        worker.Run();
    } catch (const std::exception& e) {
        DebugLog(std::string("Error DownloadSync ") + DownloadMacStateName(worker._state) + " " +
                 info->downUrl + " " + e.what());
        return false;
    }
    return worker._state == DownloadMacState::Complete;
}

void DownloadManager::RemoveErrorDownloadUnit(const DownloadUnitPtr& errorInfo) {
    std::lock_guard lock(jobsLock_);
    Erase(allJob, errorInfo.get());
}

// Removes just the first job with this name, and nothing for an empty name. A transfer under way
// goes on.
void DownloadManager::RemoveAllList(const std::string& nameStr) {
    if (nameStr.empty()) return;
    std::lock_guard lock(jobsLock_);
    auto it = std::find_if(allJob.begin(), allJob.end(),
                           [&](const Job& j) { return j.first->name == nameStr; });
    if (it != allJob.end()) allJob.erase(it);
}

// Clears the bookkeeping only. Tasks queued for the pool still run, and their jobs later enter a
// result list.
void DownloadManager::ClearAllList() {
    {
        std::lock_guard lock(jobsLock_);
        allJob.clear();
        runningJob.clear();
        runningRoutine.clear();
        completeJob.clear();
        errorJob.clear();
    }
    autoDownloadAfterErrorDic.clear();
}

size_t DownloadManager::KnownJobCount() const {
    std::lock_guard lock(jobsLock_);
    return allJob.size();
}

size_t DownloadManager::PendingJobCount() {
    size_t queued = 0;
    {
        // The pool is read before the lists because jobs move in that direction. One that moves
        // between the two reads counts twice; the reverse order could miss it.
        std::lock_guard lock(poolLock_);
        queued = tasks_.size() + tasksRunning_;
    }
    std::lock_guard lock(jobsLock_);
    return queued + runningJob.size() + runningRoutine.size() + completeJob.size() +
           errorJob.size();
}

void DownloadManager::StopWorkers() {
    std::vector<std::thread> threads;
    std::deque<std::packaged_task<void()>> dropped;
    {
        std::lock_guard lock(poolLock_);
        // Set under poolLock_, so a worker can't test the wait condition and then sleep through
        // the wake-up.
        quitting_ = true;
        threads.swap(threads_);
        dropped.swap(tasks_);
    }
    poolWake_.notify_all();
    // Joined outside poolLock_, which a worker needs once more after its task. Resetting the
    // dropped tasks then makes their futures ready with a broken_promise error, so wait returns
    // but get throws.
    for (auto& t : threads) t.join();
    // Jobs that never started end with the run; their futures still complete.
    for (auto& task : dropped) task.reset();
}

// UpdateRoutine comes after the two result passes, so a stepwise job that has just ended gets its
// completion or error callback in the next step.
void DownloadManager::Step() {
    UpdateComplete();
    UpdateProgress();
    UpdateError();
    UpdateRoutine();
    AutoDownloadAfterErrorCheck();
}

void DownloadManager::UpdateComplete() {
    JobList done;
    {
        std::lock_guard lock(jobsLock_);
        if (completeJob.empty()) return;
        // Takes the whole list and frees the lock, because a callback may start a download, which
        // locks the same non-recursive mutex.
        done.swap(completeJob);
    }
    for (const auto& [unit, worker] : done) {
        // Success ends the retry history; a later failure of this unit starts again at the 3 s
        // wait.
        std::erase_if(autoDownloadAfterErrorDic, [&](const auto& e) { return e.first == unit; });
        if (unit->progressFunc)
            Guarded("progress", [&] { unit->progressFunc(unit, unit->size, unit->size); });
        DebugLog("下载完成" + unit->downUrl);
        if (unit->completeFunc) Guarded("completion", [&] { unit->completeFunc(unit); });
    }
}

void DownloadManager::UpdateProgress() {
    JobList running;
    {
        std::lock_guard lock(jobsLock_);
        if (runningJob.empty()) return;
        // A copy, since the jobs go on running. The shared pointers keep a worker alive if it
        // finishes during the callbacks.
        running = runningJob;
    }
    for (const auto& [unit, worker] : running)
        if (unit->progressFunc)
            Guarded("progress",
                    [&] { unit->progressFunc(unit, worker->_curSize, worker->_allSize); });
}

void DownloadManager::UpdateError() {
    JobList failed;
    {
        std::lock_guard lock(jobsLock_);
        if (errorJob.empty()) return;
        failed.swap(errorJob);
    }
    for (const auto& [unit, worker] : failed) {
        DebugLog("下载错误 " + unit->downUrl + " " + worker->_error);
        if (unit->errorFunc) Guarded("error", [&] { unit->errorFunc(unit, worker->_error); });
        // Read after errorFunc, so the callback can still switch the retry on or off.
        if (!unit->autoDownloadAfterError) {
            // Nothing tries this file again in this run: say so at the default level.
            engine::Log::Warning(std::string(debugTag) + " download failed for good: " +
                                 unit->downUrl + ": " + worker->_error);
            continue;
        }
        // An existing entry keeps its CheckNum and is only armed again, so the next wait is the
        // longer one.
        auto it = std::find_if(autoDownloadAfterErrorDic.begin(), autoDownloadAfterErrorDic.end(),
                               [&](const auto& e) { return e.first == unit; });
        if (it != autoDownloadAfterErrorDic.end())
            it->second.CheckTrigger = true;
        else
            autoDownloadAfterErrorDic.emplace_back(unit, DownloadAfterErrorInfo{});
        DebugLog("下载错误 " + unit->downUrl + "加入重试");
    }
}

void DownloadManager::UpdateRoutine() {
    std::lock_guard lock(jobsLock_);
    if (runningRoutine.empty()) return;
    JobList progress;
    for (const auto& job : runningRoutine) {
        if (job.second->_state == DownloadMacState::Complete)
            completeJob.push_back(job);
        else if (job.second->_state == DownloadMacState::Error)
            errorJob.push_back(job);
        else
            progress.push_back(job);
    }
    // Stored before the unlock: a callback may add a routine, and a later assignment would drop
    // it.
    runningRoutine = progress;
    // Progress callbacks may start jobs: run them without the lock.
    jobsLock_.unlock();
    for (const auto& [unit, worker] : progress)
        if (unit->progressFunc)
            Guarded("progress",
                    [&] { unit->progressFunc(unit, worker->_curSize, worker->_allSize); });
    // The guard unlocks on leaving, so the mutex must be held again here. Guarded swallows
    // callback exceptions, so this line is still reached.
    jobsLock_.lock();
}

void DownloadManager::AutoDownloadAfterErrorCheck() {
    const float dt = engine::Time::DeltaTime();
    for (size_t i = 0; i < autoDownloadAfterErrorDic.size();) {
        auto& [unit, info] = autoDownloadAfterErrorDic[i];
        if (!info.CheckTrigger) {
            ++i;
            continue;
        }
        info.CheckTime += dt;
        // The count is tested first and keeps the index within the five waits. With CheckNum 1 the
        // entry waits until CheckTime reaches 10.
        if (info.CheckNum >= 5 || info.CheckTime < _errorDownLoadCheckTime[info.CheckNum]) {
            ++i;
            continue;
        }
        // Disarmed until UpdateError sees the next failure, so the time of the new transfer isn't
        // counted.
        info.CheckTrigger = false;
        info.CheckTime = 0;
        ++info.CheckNum;
        // A copy of the pointer, as the erase below invalidates the references into the entry.
        DownloadUnitPtr retry = unit;
        // The fifth retry, after the 25 s wait, raises CheckNum from 4 to 5. The entry goes and
        // the flag is cleared, so a sixth failure in a row is reported as final.
        if (info.CheckNum >= 5) {
            retry->autoDownloadAfterError = false;
            autoDownloadAfterErrorDic.erase(autoDownloadAfterErrorDic.begin() +
                                            static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
        // Must precede Restart, or CheckCanDownload would still find the unit in allJob and refuse
        // it.
        RemoveErrorDownloadUnit(retry);
        Restart(retry);
    }
}

// Uses the mode recorded at the last start; 0, no recorded mode, goes to the pool like 3.
void DownloadManager::Restart(const DownloadUnitPtr& unit) {
    switch (unit->downLoadType) {
        case 1:
            DownloadSync(unit, false);
            break;
        case 2:
            DownloadRoutine(unit, false);
            break;
        case 0:
        case 3:
            DownloadTask(unit, false);
            break;
        default:
            break;
    }
}

}  // namespace GameFrameWork::Download

// The job manager under the hand-driven clock: admission, retries, the order
// of callbacks and the synchronous mode.

#include "remote/DownloadManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestRuntime.h"

namespace {

using GameFrameWork::Download::DownloadManager;
using GameFrameWork::Download::DownloadUnit;
using GameFrameWork::Download::DownloadUnitPtr;
using testsupport::LoopbackHttpServer;
namespace Files = engine::Files;

// Runs download jobs against a loopback server while the test moves game time by hand. Units built
// by Unit write their callbacks into one shared event list, each entry led by the frame number,
// and the tests judge order and outcome from that text and from the server's request count. A step
// of 0 lets frames pass and answers arrive without shortening a retry wait, so network speed and
// game time stay apart. The callbacks capture this object, so it has to outlive the jobs it
// started. Frames run directly through rt do not advance the frame number.
struct Jobs {
    testsupport::TestRuntime rt;
    LoopbackHttpServer server;
    std::vector<std::string> events;
    int frame = 0;

    DownloadUnitPtr Unit(const std::string& path) {
        auto u = std::make_shared<DownloadUnit>();
        u->name = path;
        u->downUrl = server.BaseUrl() + path;
        u->savePath = Files::Combine(rt.DataPath(), "out" + path);
        u->errorFunc = [this](const DownloadUnitPtr&, const std::string& e) {
            events.push_back(std::to_string(frame) + " error " + e);
        };
        u->progressFunc = [this](const DownloadUnitPtr&, std::int64_t cur, std::int64_t all) {
            events.push_back(std::to_string(frame) + " progress " + std::to_string(cur) + "/" +
                             std::to_string(all));
        };
        u->completeFunc = [this](const DownloadUnitPtr&) {
            events.push_back(std::to_string(frame) + " complete");
        };
        return u;
    }
    void Step(double dt) {
        ++frame;
        rt.Step(dt);
    }
    // The frame number rises once for each evaluation of the condition. It therefore groups and
    // orders events but does not measure time: two entries with the same number had no evaluation
    // between them.
    bool StepUntil(const std::function<bool()>& done, double dt) {
        return rt.StepUntil(
            [&] {
                ++frame;
                return done();
            },
            dt);
    }
    // Matches a substring and counts an entry at most once. "error" finds failures of any kind,
    // while a longer text such as "error 请求错误: HTTP 404" also pins the reason.
    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (const auto& e : events) n += e.find(what) != std::string::npos;
        return n;
    }
    static DownloadManager* Manager() { return DownloadManager::GetInstance(); }
};

TEST(DownloadManager, AFailingJobIsTriedSixTimesOnGameTimeOnly) {
    Jobs jobs;  // nothing served: every attempt answers 404
    std::vector<std::string> warnings;
    const int listener = engine::Log::Subscribe(
        [&](std::string_view m, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Warning) warnings.emplace_back(m);
        });
    auto u = jobs.Unit("/missing.ab");
    u->autoDownloadAfterError = true;
    ASSERT_TRUE(jobs.Manager()->DownloadTask(u, true).valid());
    // Five waits lie between six attempts, 73 seconds of game time in all.
    const float waits[] = {3, 10, 15, 20, 25};
    for (int attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(jobs.StepUntil([&] { return jobs.Count("error") == size_t(attempt); }, 0));
        EXPECT_EQ(jobs.server.RequestCount(), size_t(attempt));
        // The last attempt has no wait after it, and waits[5] would lie past the end of the array.
        if (attempt == 6) break;
        EXPECT_TRUE(warnings.empty()) << "a failure that is tried again is no warning";
        // The clock stands still: no retry however many frames pass.
        for (int i = 0; i < 50; ++i) jobs.Step(0);
        EXPECT_EQ(jobs.server.RequestCount(), size_t(attempt));
        // Just short of the wait, still nothing; the step that ends it starts
        // the retry. Steps of 1/8 s add up exactly, and once the retry runs the
        // clock stands still again, so its answer's thread may take as long as
        // it likes without eating into the next wait.
        const int steps = static_cast<int>(waits[attempt - 1] * 8);
        // For the first wait, 3 * 8 = 24 steps: 23 of them reach 2.875 s, and the single step
        // below reaches 3 s.
        for (int i = 0; i < steps - 1; ++i) jobs.Step(0.125);
        EXPECT_EQ(jobs.server.RequestCount(), size_t(attempt));
        jobs.Step(0.125);
        // The request arrives from another thread, so the count is polled with time standing still
        // instead of being read right after the step.
        ASSERT_TRUE(
            jobs.StepUntil([&] { return jobs.server.RequestCount() == size_t(attempt + 1); }, 0));
    }
    EXPECT_EQ(jobs.Count("error 请求错误: HTTP 404"), 6u);
    // Giving up also clears the unit's own flag, so a caller who submits the same unit again has
    // to set it anew.
    EXPECT_FALSE(u->autoDownloadAfterError);
    EXPECT_EQ(jobs.Manager()->RetryWaitingCount(), 0u);
    // Sixty seconds is well past the longest wait of 25, so a seventh attempt would have shown up
    // by now.
    jobs.rt.RunFor(60, 1);
    EXPECT_EQ(jobs.server.RequestCount(), 6u) << "the sixth failure is final";
    engine::Log::Unsubscribe(listener);
    // The final failure is heard at the default log level, with address and reason.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(u->downUrl), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("请求错误: HTTP 404"), std::string::npos) << warnings[0];
}

TEST(DownloadManager, CompletionComesAFrameAfterTheFinishAndAfterAFullProgress) {
    Jobs jobs;
    jobs.server.ServeFiles({{"/f.ab", std::string(1000, 'x')}});
    auto u = jobs.Unit("/f.ab");
    ASSERT_TRUE(jobs.Manager()->DownloadRoutine(u, true));
    ASSERT_TRUE(jobs.StepUntil([&] { return jobs.Count("complete") == 1; }, 0));
    ASSERT_GE(jobs.events.size(), 2u);
    const std::string last = jobs.events.back();
    const std::string beforeLast = jobs.events[jobs.events.size() - 2];
    // Cuts the number off the last entry: "7 complete" gives "7", and the entry before must then
    // read "7 progress 1000/1000". Full progress and completion thus share a frame, progress
    // first.
    const std::string frame = last.substr(0, last.find(' '));
    EXPECT_EQ(beforeLast, frame + " progress 1000/1000");
    EXPECT_EQ(last, frame + " complete");
    EXPECT_EQ(jobs.Count("error"), 0u);
    // A job that is known (finished, here) is refused and calls nothing.
    const size_t before = jobs.events.size();
    auto again = jobs.Unit("/f.ab");
    // A new unit for the same target is refused just like the finished unit itself. The refusal
    // shows in the return value alone, as false or as a future that is not valid.
    EXPECT_FALSE(jobs.Manager()->DownloadRoutine(again, true));
    EXPECT_FALSE(jobs.Manager()->DownloadTask(u, true).valid());
    jobs.rt.Run(10);
    EXPECT_EQ(jobs.events.size(), before);
    // Once the name is forgotten the same target is admitted again.
    jobs.Manager()->RemoveAllList("/f.ab");
    EXPECT_TRUE(jobs.Manager()->DownloadRoutine(again, true));
}

TEST(DownloadManager, AStoppedJobFailsAtOnceAndIsRetriedLikeAnyFailure) {
    Jobs jobs;
    jobs.server.ServeFiles({{"/f.ab", "data"}});
    auto u = jobs.Unit("/f.ab");
    u->isStop = true;
    u->autoDownloadAfterError = true;
    ASSERT_TRUE(jobs.Manager()->DownloadTask(u, true).valid());
    ASSERT_TRUE(jobs.StepUntil([&] { return jobs.Count("error") == 1; }, 0));
    EXPECT_NE(jobs.events.back().find(" error 主动停止下载"), std::string::npos);
    EXPECT_EQ(jobs.Manager()->RetryWaitingCount(), 1u);
    // Cleared while the retry is still waiting, so that the second attempt can go through.
    u->isStop = false;
    // Steps of half a second are needed here, because with 0 the retry wait would not end.
    ASSERT_TRUE(jobs.StepUntil([&] { return jobs.Count("complete") == 1; }, 0.5));
    EXPECT_EQ(Files::ReadText(u->savePath), "data");
    EXPECT_EQ(jobs.Manager()->RetryWaitingCount(), 0u);
    // The one request belongs to the retry; the stopped attempt failed without reaching the
    // server.
    EXPECT_EQ(jobs.server.RequestCount(), 1u);
}

TEST(DownloadManager, SynchronousJobsAnswerAndCallNothing) {
    Jobs jobs;
    jobs.server.ServeFiles({{"/f.ab", "data"}});
    for (const char* path : {"/f.ab", "/missing.ab"}) {
        SCOPED_TRACE(path);
        auto u = jobs.Unit(path);
        // Retry is switched on to show that the synchronous mode ignores it: after 60 seconds the
        // missing file has still been requested once.
        u->autoDownloadAfterError = true;
        EXPECT_EQ(jobs.Manager()->DownloadSync(u, true), std::string(path) == "/f.ab");
        jobs.rt.RunFor(60, 1);
        EXPECT_TRUE(jobs.events.empty());
        EXPECT_EQ(jobs.Manager()->KnownJobCount(), 0u);
    }
    EXPECT_EQ(jobs.server.RequestCount(), 2u);
}

TEST(DownloadManager, AThrowingCallbackLeavesTheOtherJobsRunning) {
    Jobs jobs;
    jobs.server.ServeFiles({{"/a.ab", "a"}, {"/b.ab", "b"}});
    auto a = jobs.Unit("/a.ab");
    auto b = jobs.Unit("/b.ab");
    // Replaces the recording callback from Unit, so "complete" can come from b alone. The entry is
    // pushed before the throw, which proves that the callback ran.
    a->completeFunc = [&](const DownloadUnitPtr&) {
        jobs.events.push_back("threw");
        throw std::runtime_error("bad table");
    };
    ASSERT_TRUE(jobs.Manager()->DownloadRoutine(a, true));
    ASSERT_TRUE(jobs.Manager()->DownloadRoutine(b, true));
    // The two transfers race; wait for both callbacks whichever comes first.
    ASSERT_TRUE(jobs.StepUntil(
        [&] { return jobs.Count("complete") == 1 && jobs.Count("threw") == 1; }, 0));
    // The file of a is in place although its callback threw.
    EXPECT_EQ(Files::ReadText(a->savePath), "a");
    EXPECT_EQ(Files::ReadText(b->savePath), "b");
}

TEST(DownloadManager, QuitAbortsARunningTransferAndJoinsThePool) {
    Jobs jobs;
    jobs.server.Script({200, "never", true});  // held unanswered
    auto u = jobs.Unit("/held.ab");
    auto done = jobs.Manager()->DownloadTask(u, true);
    // Waits until the server has the request, so that the stop meets a transfer under way and not
    // a queued job.
    ASSERT_TRUE(jobs.rt.StepUntil([&] { return jobs.server.RequestCount() == 1; }));
    jobs.Manager()->StopWorkers();
    // A wait of zero seconds just polls: the future has to be ready by the time StopWorkers
    // returns.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_FALSE(Files::Exists(u->savePath));
    // Released after the checks, so the finished future cannot be owed to a late answer.
    jobs.server.Release();
}

}  // namespace

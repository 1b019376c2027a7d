/*
 * Seeds files under the test runtime's data path, fetches the ExceptionManager singleton, logs
 * through engine::Log and reads the results back from disk. Seeding comes before Instance(), since
 * the stored count and the leftovers of an earlier run are what the manager is expected to deal
 * with. The count carries on from run to run, while the files in the folder belong to one run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/ExceptionManager.h"
#include "support/TestRuntime.h"

using GameFrameWork::ExceptionManager;

namespace {
// The error_code overload does not throw, so a folder that is missing counts as 0 files.
int FilesIn(const std::string& dir) {
    int n = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
        (void)e;
        ++n;
    }
    return n;
}
}  // namespace

TEST(ExceptionManager, CountFileTextsThatAreNotAboveOneCountAsOne) {
    for (const char* text : {"1", "0", "-4", "letters", ""}) {
        testsupport::TestRuntime rt;
        engine::Files::WriteAtomic(rt.DataPath() + "/exceptionCount.dat", text);
        EXPECT_EQ(ExceptionManager::Instance()->GetDataNum(), 1) << '"' << text << '"';
    }
}

TEST(ExceptionManager, WritesOneFilePerExceptionUpToTwentyAndOnlyForExceptions) {
    testsupport::TestRuntime rt;
    const std::string dir = rt.DataPath() + "/Exception";
    engine::Files::WriteAtomic(dir + "/old-run-file", "stale");
    engine::Files::WriteAtomic(rt.DataPath() + "/exceptionCount.dat", "7");
    MySdkTool::Instance();
    ExceptionManager* em = ExceptionManager::Instance();
    EXPECT_EQ(FilesIn(dir), 0) << "the folder holds only this run's files";

    engine::Log::Error("an error is no exception");
    engine::Log::Warning("nor a warning");
    EXPECT_EQ(FilesIn(dir), 0);

    engine::Log::Exception("NullReference", "at Somewhere()");
    // Named after the install's analytics id.
    const std::string last = dir + "/" + MySdkTool::Instance()->GetTGADistinctID() + "#8";
    EXPECT_EQ(em->GetLastestFilePath(), last);
    auto content = engine::Files::ReadText(last);
    ASSERT_TRUE(content);
    EXPECT_NE(content->find("\n\nNullReference\nat Somewhere()"), std::string::npos);
    EXPECT_EQ(engine::Files::ReadText(rt.DataPath() + "/exceptionCount.dat").value_or(""), "8");

    for (int i = 0; i < 25; ++i) engine::Log::Exception("again");
    // 26 exceptions were logged, but files stop at 20. The stored count follows the files written:
    // 7 + 20 = 27, not 33.
    EXPECT_EQ(em->messageCount, 20);
    EXPECT_EQ(FilesIn(dir), 20);
    EXPECT_EQ(engine::Files::ReadText(rt.DataPath() + "/exceptionCount.dat").value_or(""), "27");
}

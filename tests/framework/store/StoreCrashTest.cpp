// A writer process is killed with SIGKILL at a random moment, several times;
// the store must reopen each time with every key whose write had returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "native/KeyValueFile.h"
#include "support/TestRuntime.h"

namespace {

constexpr const char* kWord = "crashwd";

native::StoreFiles FilesIn(const std::string& dir) {
    using engine::Files::Combine;
    return {Combine(dir, "vnuserdata"), Combine(dir, "vnuserdata.crc"),
            Combine(dir, "vnuserdata_backup"), Combine(dir, "vnuserdata_backup.crc")};
}

// The child: writes keys from `first` on and reports each returned write on the pipe.
[[noreturn]] void WriteUntilKilled(const std::string& dir, int first, int fd) {
    native::KeyValueFile store("vnuserdata");
    if (store.Open(FilesIn(dir), kWord) == native::OpenOutcome::Refused) _exit(2);
    for (std::int32_t i = first;; ++i) {
        if (!store.Put("key" + std::to_string(i), "value" + std::to_string(i))) _exit(3);
        if (write(fd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST(StoreCrash, EveryReturnedWriteSurvivesASigkill) {
    testsupport::TempDir dir;
    std::mt19937 random(std::random_device{}());
    int next = 0;  // first key of the next round
    std::vector<int> acknowledged;
    for (int round = 0; round < 5; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(dir.Path(), next, fds[1]);
        }
        close(fds[1]);
        // Kill after a random number of returned writes: the next write is in flight.
        int killAfter = std::uniform_int_distribution<int>(1, 40)(random);
        int seen = 0;
        std::int32_t value;
        while (seen < killAfter && read(fds[0], &value, sizeof value) == sizeof value) {
            acknowledged.push_back(value);
            ++seen;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early, status " << status;
        while (read(fds[0], &value, sizeof value) == sizeof value) acknowledged.push_back(value);
        close(fds[0]);
        ASSERT_FALSE(acknowledged.empty());
        next = acknowledged.back() + 2;  // leave room for the write that was cut off

        native::KeyValueFile reopened("vnuserdata");
        ASSERT_EQ(reopened.Open(FilesIn(dir.Path()), kWord), native::OpenOutcome::Opened);
        for (int key : acknowledged)
            ASSERT_EQ(reopened.Get("key" + std::to_string(key)), "value" + std::to_string(key))
                << "round " << round << ", key " << key;
    }
}

}  // namespace

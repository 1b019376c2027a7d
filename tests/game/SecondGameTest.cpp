// Two games on one data folder: the second one, the game's own binary, is
// told so at start and exits with its message before it writes anything; the
// first one keeps every key it writes before and after.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "native/KeyValueFile.h"
#include "native/MMKVHelper.h"
#include "support/TestRuntime.h"

namespace {

using engine::Files::Combine;

constexpr const char* kWord = "secondw";
constexpr int kKeys = 200;

native::StoreFiles MainStoreOf(const std::string& dataPath) {
    std::string root = native::MMKVHelper::DefaultRootDir(dataPath);
    return {Combine(root, "vnuserdata"), Combine(root, "vnuserdata.crc"),
            Combine(root, "vnuserdata_backup"), Combine(root, "vnuserdata_backup.crc")};
}

// Runs the game's binary on `dataPath`; its exit code and what it wrote to stderr.
std::pair<int, std::string> RunSecondGame(const std::string& dataPath, const std::string& png,
                                          int frames = 1) {
    int err[2];
    EXPECT_EQ(pipe(err), 0);
    pid_t game = fork();
    if (game == 0) {
        dup2(err[1], 2);
        close(err[0]);
        const std::string n = std::to_string(frames);
        execl(FLASKWISE_BINARY, FLASKWISE_BINARY, "--data", dataPath.c_str(), "--screenshot",
              png.c_str(), "--frames", n.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(err[1]);
    std::string text;
    char chunk[512];
    ssize_t n;
    while ((n = read(err[0], chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
    close(err[0]);
    int status = 0;
    waitpid(game, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(SecondGame, ExitsWithItsMessageAndTheFirstKeepsEveryKey) {
    testsupport::TempDir data;
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t first = fork();
    if (first == 0) {
        // The first game: claims the folder as the binary does, then writes.
        auto claim = native::MMKVHelper::ClaimStore(data.Path()).claim;
        native::KeyValueFile store("vnuserdata");
        if (!claim ||
            store.Open(MainStoreOf(data.Path()), kWord) != native::OpenOutcome::StartedEmpty)
            _exit(2);
        for (int i = 0; i < kKeys / 2; ++i) store.Put("key" + std::to_string(i), "v");
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(3);
        for (int i = kKeys / 2; i < kKeys; ++i) store.Put("key" + std::to_string(i), "v");
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    const std::string png = Combine(data.Path(), "second.png");
    auto [code, message] = RunSecondGame(data.Path(), png);
    EXPECT_EQ(code, 3);
    EXPECT_NE(message.find("another game is already running on the data folder"), std::string::npos)
        << message;
    EXPECT_FALSE(engine::Files::Exists(png));

    ASSERT_EQ(write(go[1], &byte, 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    native::KeyValueFile store("vnuserdata");
    ASSERT_EQ(store.Open(MainStoreOf(data.Path()), kWord), native::OpenOutcome::Opened);
    EXPECT_EQ(store.Keys().size(), static_cast<size_t>(kKeys));
}

// A data folder the game cannot keep progress in is told as what it is, never
// as another game running.
TEST(SecondGame, ADataFolderThatCannotBeWrittenSaysWhyAndStartsNothing) {
    testsupport::TempDir dir;
    const std::string plain = Combine(dir.Path(), "plain");
    ASSERT_TRUE(engine::Files::WriteAtomic(plain, "not a folder"));
    const struct {
        std::string data;
        const char* says;
    } cases[] = {
        {plain, "is a file, not a folder"},
        {Combine(plain, "below"), "cannot be written"},
        {"/proc/self/flaskwise-data", "cannot be written"},
    };
    for (const auto& c : cases) {
        const std::string png = Combine(dir.Path(), "shot.png");
        auto [code, message] = RunSecondGame(c.data, png);
        EXPECT_EQ(code, 4) << c.data << ": " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.data << ": " << message;
        EXPECT_EQ(message.find("another game"), std::string::npos) << c.data << ": " << message;
        EXPECT_FALSE(engine::Files::Exists(png)) << c.data;
    }
}

// What the game makes in a new data folder is the player's alone.
TEST(SecondGame, TheDataFolderAndEverythingInItAreThePlayersAlone) {
    testsupport::TempDir dir;
    const std::string data = Combine(dir.Path(), "data");
    auto [code, message] = RunSecondGame(data, Combine(dir.Path(), "shot.png"), 60);
    ASSERT_EQ(code, 0) << message;
    ASSERT_TRUE(engine::Files::Exists(Combine(data, "mmkv/vnuserdata")));
    struct stat st {};
    ASSERT_EQ(stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        ASSERT_EQ(stat(entry.path().c_str(), &st), 0);
        const unsigned mode = st.st_mode & 0777;
        EXPECT_EQ(mode, S_ISDIR(st.st_mode) ? 0700u : 0600u) << entry.path();
        files += S_ISREG(st.st_mode);
    }
    EXPECT_GT(files, 3) << "the store, its checksum, backup and the mirror at least";
}

TEST(SecondGame, AStoreInUseByAnotherProcessStaysClosedAndWritesNothing) {
    testsupport::TempDir data;
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t first = fork();
    if (first == 0) {
        native::KeyValueFile store("vnuserdata");
        store.Open(MainStoreOf(data.Path()), kWord);
        store.Put("coins", "7");
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(3);
        _exit(store.Get("coins") == "7" ? 0 : 4);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    native::KeyValueFile second("vnuserdata");
    EXPECT_EQ(second.Open(MainStoreOf(data.Path()), kWord), native::OpenOutcome::InUse);
    EXPECT_FALSE(second.Put("coins", "0"));
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace

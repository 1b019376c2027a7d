// Two games on one data folder: the second one, the game's own binary, is
// told so at start and exits with its message before it writes anything; the
// first one keeps every key it writes before and after.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// Runs the game's binary with `args`, the environment changed by `env` (a
// variable to its value, or none to unset it); its exit code and its stderr.
std::pair<int, std::string> RunGame(
    const std::vector<std::string>& args,
    const std::vector<std::pair<const char*, const char*>>& env = {}) {
    int err[2];
    EXPECT_EQ(pipe(err), 0);
    pid_t game = fork();
    if (game == 0) {
        dup2(err[1], 2);
        close(err[0]);
        for (const auto& [name, value] : env) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        std::vector<char*> argv{const_cast<char*>(FLASKWISE_BINARY)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(FLASKWISE_BINARY, argv.data());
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

// Runs the game's binary on `dataPath` for `frames` frames drawn offscreen.
std::pair<int, std::string> RunSecondGame(const std::string& dataPath, const std::string& png,
                                          int frames = 1) {
    return RunGame({"--data", dataPath, "--screenshot", png, "--frames", std::to_string(frames)});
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
    // Its owner took the write bit off (root is held to it too).
    const std::string readOnly = Combine(dir.Path(), "read-only");
    ASSERT_TRUE(engine::Files::CreateDirectories(readOnly));
    ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
    const struct {
        std::string data;
        const char* says;
    } cases[] = {
        {plain, "is a file, not a folder"},
        {Combine(plain, "below"), "cannot be written"},
        {"/proc/self/flaskwise-data", "cannot be written"},
        {readOnly, "cannot be written (it is read-only)"},
    };
    for (const auto& c : cases) {
        const std::string png = Combine(dir.Path(), "shot.png");
        auto [code, message] = RunSecondGame(c.data, png);
        EXPECT_EQ(code, 4) << c.data << ": " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.data << ": " << message;
        EXPECT_EQ(message.find("another game"), std::string::npos) << c.data << ": " << message;
        EXPECT_FALSE(engine::Files::Exists(png)) << c.data;
    }
    EXPECT_FALSE(engine::Files::Exists(Combine(readOnly, "mmkv"))) << "nothing made in it";
    chmod(readOnly.c_str(), 0700);
}

// A display named but not there: the game says so and leaves no data folder.
TEST(SecondGame, ADisplayThatDoesNotAnswerFailsBeforeTheDataFolderIsMade) {
    testsupport::TempDir dir;
    const std::string data = Combine(dir.Path(), "data");
    auto [code, message] = RunGame({"--data", data}, {{"DISPLAY", ":97"},
                                                      {"WAYLAND_DISPLAY", nullptr},
                                                      {"SDL_VIDEODRIVER", nullptr}});
    EXPECT_EQ(code, 1) << message;
    EXPECT_NE(message.find("no display to open a window on"), std::string::npos) << message;
    EXPECT_FALSE(engine::Files::Exists(data));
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

// A data folder named with --data whose files an older version or another
// umask made readable by others: the next run closes the folder, the store's,
// the mirror's and the SDK state's files to them.
TEST(SecondGame, FilesMadeBeforeAreClosedToOthersAtTheNextRun) {
    testsupport::TempDir dir;
    const std::string data = Combine(dir.Path(), "data");
    auto [first, said] = RunSecondGame(data, Combine(dir.Path(), "shot.png"), 60);
    ASSERT_EQ(first, 0) << said;
    const std::vector<std::string> folders = {data, Combine(data, "mmkv"), Combine(data, "VNSQLite")};
    std::vector<std::string> files = {Combine(data, "desktop_sdk_state.json")};
    for (const std::string& folder : {folders[1], folders[2]})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
    ASSERT_GT(files.size(), 6u) << "the store's files, the mirror and the state file at least";
    for (const std::string& folder : folders) ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    for (const std::string& file : files) ASSERT_EQ(chmod(file.c_str(), 0644), 0) << file;
    auto [second, told] = RunSecondGame(data, Combine(dir.Path(), "shot.png"), 60);
    ASSERT_EQ(second, 0) << told;
    struct stat st {};
    for (const std::string& folder : folders) {
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    for (const std::string& file : files) {
        if (stat(file.c_str(), &st) != 0) continue;  // a "-wal" gone with the close
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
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

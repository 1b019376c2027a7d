// The window's close on the real loop of the game's binary: the game's quit work
// (the time played, the re-save, the writers' last pass, the backup) runs while
// the window still stands, and the loop ends with code 0. A display connection
// cut from outside (a real window on an X server of the test's own) runs the
// same work before the process ends with its own code.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "GameStoreFixture.h"
#include "WholeGame.h"
#include "economy/CoinManager.h"
#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/sdl/Window.h"
#include "framework/store/StoreSettings.h"
#include "framework/store/UserFileData.h"
#include "native/KeyValueFile.h"
#include "native/MMKVHelper.h"
#include "shell/DataManager.h"

// Last: its macros (None, Bool, Status) would rename words of the headers above.
#include <X11/Xlib.h>

namespace gametest {
namespace {

// Notes whether the window was still open when the quit came.
class QuitWitness : public engine::Component {
  public:
    void OnApplicationQuit() override { windowOpenAtQuit = engine::sdl::WindowOpen(); }
    std::optional<bool> windowOpenAtQuit;
};

TEST(WindowClose, TheQuitWorkRunsBeforeTheWindowGoesAndTheCloseEndsWithCodeZero) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // the window loop without a display
    // No GL driver: SDL unloads it at quit with what it kept, a leak that names
    // no library the sanitizer's list could leave aside.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    auto* witness = engine::CreateObject("QuitWitness")->AddComponent<QuitWitness>();
    GameFrameWork::GameDef::IsCanOverwirteData = true;
    DataManager::Instance()->PlayTime = 7;
    CoinManager::Instance()->SetCoinCount(42);
    const std::string root = GameFrameWork::UserFileData::Instance()->RootFolder();
    const std::string backupPath = engine::Files::Combine(root, "vnuserdata_backup");
    const std::optional<std::string> backupBefore = engine::Files::ReadText(backupPath);

    engine::sdl::WindowDef def;
    def.sprites = &game.sprites;
    def.maxFramesPerSecond = 1'000'000;  // no pause between frames
    int frames = 0;
    def.afterFrame = [&] {
        if (++frames == 2) engine::sdl::CloseWindow();  // the player closes the window
    };
    EXPECT_EQ(engine::sdl::RunWindow(game.rt->Rt(), def), 0);
    EXPECT_GE(frames, 2);
    EXPECT_FALSE(engine::sdl::WindowOpen());
    ASSERT_TRUE(witness->windowOpenAtQuit.has_value()) << "the close sent no quit";
    EXPECT_TRUE(*witness->windowOpenAtQuit) << "the window went before the game's quit work";

    // The quit's own writes reached the mirror, and the backup took the session.
    auto rows = ReadMirrorRows();
    EXPECT_EQ(rows["PlayTime_l"], "7") << "the play time banked at quit";
    EXPECT_EQ(rows["PLAY_COIN_NOW_COUNT"], "42") << "the quit's re-save";
    const std::optional<std::string> backupAfter = engine::Files::ReadText(backupPath);
    ASSERT_TRUE(backupAfter);
    EXPECT_NE(backupAfter, backupBefore) << "the close did not refresh the backup";
}

// An X server of the test's own: Xvfb takes a free display number and tells
// it once it takes connections; it goes with the test, or with the test's
// process if that dies first.
class OwnXServer {
  public:
    OwnXServer() {
        int number[2];
        if (pipe(number) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(number[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            const std::string fd = std::to_string(number[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "640x1024x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number[1]);
        std::string digits;
        char c = 0;
        while (read(number[0], &c, 1) == 1 && c != '\n') digits += c;
        close(number[0]);
        if (!digits.empty()) name_ = ":" + digits;
    }
    ~OwnXServer() { Stop(); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    // ":N", or "" when the server did not start.
    const std::string& Name() const { return name_; }
    // Shuts the server down as a session's end does; every client loses it.
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// Kills the X client that made the top window titled `title`, as xkill and a
// window manager's force quit do; false when there is no such window.
bool KillTheClientOf(const std::string& display, const std::string& title) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    bool killed = false;
    Window root = 0, parent = 0;
    Window* tops = nullptr;
    unsigned count = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &tops, &count)) {
        for (unsigned i = 0; i < count && !killed; ++i) {
            char* name = nullptr;
            if (XFetchName(x, tops[i], &name) && name) {
                if (title == name) killed = XKillClient(x, tops[i]) != 0;
                XFree(name);
            }
        }
        if (tops) XFree(tops);
    }
    XSync(x, False);
    XCloseDisplay(x);
    return killed;
}

// The forked child: the whole game on `data`, writes of its own after the
// start, then its real window on `display`; a byte on `up` once two frames
// are shown. Console lines go to `console`. Returns only if the window loop does.
int PlayInAWindow(const std::string& display, const std::string& data, const std::string& console,
                  int up) {
    const int out = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || dup2(out, 2) < 0) return 90;
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    WholeGame game(data);
    if (!game.RunUntil([&] { return game.BoardReady(); }, 60)) return 91;
    GameFrameWork::GameDef::IsCanOverwirteData = true;
    DataManager::Instance()->PlayTime = 7;
    CoinManager::Instance()->SetCoinCount(42);
    engine::sdl::WindowDef def;
    def.sprites = &game.sprites;
    int frames = 0;
    def.afterFrame = [&] {
        const char byte = 1;
        if (++frames == 2 && write(up, &byte, 1) != 1) _exit(92);
    };
    return engine::sdl::RunWindow(game.rt->Rt(), def);
}

// The crypt word the game's packed bundles give its store.
std::string ShippedCryptWord() {
    using GameFrameWork::StoreSettings;
    std::string error;
    const std::optional<StoreSettings::Values> values = StoreSettings::Parse(
        engine::Files::ReadText(engine::Files::Combine(testsupport::BundleFolder(),
                                                       std::string(StoreSettings::kFileName)))
            .value_or(""),
        error);
    return values ? values->cryptWord : "";
}

// The count of commits the store's backup in `root` holds, read from a copy.
std::int64_t BackupCommits(const std::string& root, const std::string& cryptWord) {
    testsupport::TempDir copy;
    engine::Files::WriteAtomic(
        engine::Files::Combine(copy.Path(), "vnuserdata"),
        engine::Files::ReadText(engine::Files::Combine(root, "vnuserdata_backup")).value_or(""));
    native::KeyValueFile backup("vnuserdata");
    backup.Open(native::StoreFiles::In(copy.Path()), cryptWord);
    return backup.Commits();
}

TEST(WindowClose, ALostDisplayConnectionRunsTheQuitWorkAndEndsWithItsOwnCode) {
    const struct {
        const char* what;
        bool serverGone;  // else the game's client is killed on a server that stays
    } cases[] = {
        {"the game's client killed, as xkill does", false},
        {"the X server gone", true},
    };
    const std::string cryptWord = ShippedCryptWord();
    ASSERT_FALSE(cryptWord.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnXServer server;
        ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start (scripts/setup installs it)";
        testsupport::TempDir data, logs;
        const std::string console = engine::Files::Combine(logs.Path(), "console.txt");
        int up[2];
        ASSERT_EQ(pipe(up), 0);
        const pid_t game = fork();
        if (game == 0) {
            close(up[0]);
            _exit(PlayInAWindow(server.Name(), data.Path(), console, up[1]));
        }
        close(up[1]);
        char byte = 0;
        const bool shown = read(up[0], &byte, 1) == 1;
        close(up[0]);
        if (shown) {
            if (c.serverGone)
                server.Stop();
            else
                EXPECT_TRUE(KillTheClientOf(server.Name(), "flaskwise")) << "no game window";
        }
        int status = 0;
        waitpid(game, &status, 0);
        const std::string said = engine::Files::ReadText(console).value_or("");
        ASSERT_TRUE(shown) << "the window never showed; exit status " << status << "\n" << said;

        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), engine::sdl::kExitDisplayLost) << said;
        EXPECT_NE(said.find("window: display connection lost (" + server.Name() + ")"),
                  std::string::npos)
            << said;
        // The quit's own writes reached the mirror, and the backup holds all of the run.
        auto rows = ReadMirrorRowsAt(engine::Files::Combine(data.Path(), "VNSQLite/VNSQLite.db"));
        EXPECT_EQ(rows["PlayTime_l"], "7") << "the play time banked at quit";
        EXPECT_EQ(rows["PLAY_COIN_NOW_COUNT"], "42") << "the quit's re-save";
        const std::string root = native::MMKVHelper::DefaultRootDir(data.Path());
        const std::int64_t backupCommits = BackupCommits(root, cryptWord);
        {
            // The quit work marked the store closed cleanly: a data file damaged
            // before the next start is restored from the backup in full.
            testsupport::TempDir copy;
            std::filesystem::copy(root, copy.Path(), std::filesystem::copy_options::recursive);
            const native::StoreFiles files = native::StoreFiles::In(copy.Path());
            engine::Files::Remove(files.data + "-wal");
            ASSERT_TRUE(engine::Files::WriteAtomic(files.data, "damaged beyond use"));
            native::KeyValueFile damaged("vnuserdata");
            EXPECT_EQ(damaged.Open(files, cryptWord), native::OpenOutcome::RecoveredWhole);
        }
        native::KeyValueFile store("vnuserdata");  // as the next start opens it
        EXPECT_EQ(store.Open(native::StoreFiles::In(root), cryptWord), native::OpenOutcome::Opened)
            << "the next start would report a loss";
        EXPECT_EQ(backupCommits, store.Commits()) << "the backup misses commits of the run";
    }
}

}  // namespace
}  // namespace gametest

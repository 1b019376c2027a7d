// The game's binary: the engine in a window (or offscreen), the desktop
// stand-ins of the native classes, and the start-up object of the first scene.
//
//   flaskwise [--data DIR]                                  play in a window
//   flaskwise [--data DIR] --screenshot FILE [--frames N]   draw frame N into a PNG and exit
//   ... --open VIEW   also opens the screen VIEW over the first screen, the play screen or
//                     home (to look at it);
//                     PrivacyWeb opens the privacy page
//   ... --link URL    starts the game from the link URL (a festival or reward link)
//   ... --services DIR  serves DIR with the content server of tools/ for the run: as the
//                     test-group service when DIR holds its answer, else as the content
//                     host; may be given twice (an answer set and a content folder)
//   ... --trace-start first|play  prints each start-up step with its time since the
//                     process started, up to the first screen that takes a tap (with
//                     play: on through a tap on home's Play to the board), then quits
//
// The player's data lives in the user's data folder ($XDG_DATA_HOME/flaskwise,
// else ~/.local/share/flaskwise), never in the folder the game is started from.
//
// Exit codes: 0 closed (or the picture written); 1 no display, no window, or a
// part that could not start (the picture, the content server); 2 a wrong
// argument or no data folder; 3 another game on the data folder; 4 a data
// folder that cannot be written; 5 the display connection lost (the quit work
// done first).

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/leaderboard/LeaderboardHead.h"
#include "arena/leaderboard/LeaderboardSDK.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StartTrace.h"
#include "engine/audio/Audio.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/Window.h"
#include "framework/assets/BundleSpriteSource.h"
#include "native/DesktopContentHost.h"
#include "native/DesktopNatives.h"
#include "native/MMKVHelper.h"
#include "remote/RemoteSettings.h"
#include "shell/GameRun.h"
#include "shell/OpenOnFirstScreen.h"
#include "shell/ShortcutScript.h"
#include "shell/StartTracer.h"

namespace {

// The per-user data folder; "" when neither variable names a home.
std::string UserDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return (std::filesystem::path(xdg) / "flaskwise").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / "flaskwise").string();
    return "";
}

struct Options {
    std::string dataPath = UserDataFolder();
    std::string screenshot;
    int frames = 420;  // 7 s at 60 frames a second: the loading screen with its bar
    std::string open;  // a screen to open over the first screen
    std::string link;  // a link the game is opened with, as a phone hands it over
    std::vector<std::string> services;  // folders the content server serves for the run
    std::string traceStart;             // "", "first" or "play"
    bool ok = true;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--data" && hasValue) {
            o.dataPath = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else if (arg == "--open" && hasValue) {
            o.open = argv[++i];
        } else if (arg == "--link" && hasValue) {
            o.link = argv[++i];
        } else if (arg == "--services" && hasValue) {
            o.services.push_back(argv[++i]);
        } else if (arg == "--trace-start" && hasValue) {
            o.traceStart = argv[++i];
            if (o.traceStart != "first" && o.traceStart != "play") o.ok = false;
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 1 || n > 1'000'000) o.ok = false;
            o.frames = static_cast<int>(n);
        } else {
            o.ok = false;
        }
    }
    return o;
}

// The packed bundles sit beside the binary ("ab_local").
std::string BundlesBesideTheBinary(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return (exe.parent_path() / "ab_local").string();
}

// The first scene: the start-up object and the launcher-shortcut receiver.
void LoadFirstScene() {
    engine::CreateObject("ShortcutScript")->AddComponent<ShortcutScript>();
    engine::CreateObject("GameRun")->AddComponent<GameRun>();
    // The leaderboard event's parts of the scene; while the event is off they disable themselves.
    engine::SceneObject* operations = engine::CreateObject("LeaderboardSDK");
    operations->MarkDontDestroyOnLoad();
    operations->AddComponent<MyLeaderboard::LeaderboardSDK>();
    engine::SceneObject* heads = engine::CreateObject("LeaderboardHead");
    heads->MarkDontDestroyOnLoad();
    heads->AddComponent<MyLeaderboard::LeaderboardHead>();
}

}  // namespace

int main(int argc, char** argv) {
    // The player's data is the player's own: every folder the game makes is
    // 0700 and every file 0600 (SQLite's and the store's files too).
    ::umask(077);
    const Options options = Parse(argc, argv);
    if (!options.ok) {
        std::fprintf(stderr,
                     "usage: flaskwise [--data DIR] [--screenshot FILE [--frames N]] [--open VIEW] "
                     "[--link URL] [--services DIR] [--trace-start first|play]\n");
        return 2;
    }
    if (!options.traceStart.empty()) {
        engine::StartTrace::Enable();
        engine::StartTrace::Mark("main");
    }
    const bool offscreen = !options.screenshot.empty();
    if (options.dataPath.empty()) {
        std::fprintf(stderr,
                     "flaskwise: no home folder to keep the player's data in; "
                     "name one with --data DIR\n");
        return 2;
    }
    // Before the data folder is made or touched: a game that cannot show leaves nothing.
    if (const std::string why = offscreen ? "" : engine::sdl::DisplayProblem(); !why.empty()) {
        std::fprintf(stderr,
                     "flaskwise: no display to open a window on (%s).\nWithout one, draw a "
                     "frame into a picture instead:\n"
                     "  flaskwise --screenshot shot.png --frames 720\n",
                     why.c_str());
        return 1;
    }
    // A folder its owner made read-only (root writes through the bits) keeps nothing.
    if (struct stat st {}; ::stat(options.dataPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
                           (st.st_mode & S_IWUSR) == 0) {
        std::fprintf(stderr,
                     "flaskwise: the data folder %s cannot be written (it is read-only); the "
                     "game could not keep the player's progress there. Name another with "
                     "--data DIR\n",
                     options.dataPath.c_str());
        return 4;
    }

    // One game per data folder: a second one would write over the first one's save.
    // A folder the game cannot write is told apart: the player's progress could not be kept.
    const native::MMKVHelper::StoreClaim store = native::MMKVHelper::ClaimStore(options.dataPath);
    if (!store.claim) {
        std::error_code ec;
        if (store.error == EWOULDBLOCK) {
            std::fprintf(stderr,
                         "flaskwise: another game is already running on the data folder %s; "
                         "close it first. This one exits without changing anything.\n",
                         options.dataPath.c_str());
            return 3;
        }
        if (std::filesystem::exists(options.dataPath, ec) &&
            !std::filesystem::is_directory(options.dataPath, ec)) {
            std::fprintf(stderr,
                         "flaskwise: the data folder %s is a file, not a folder; name a folder "
                         "with --data DIR\n",
                         options.dataPath.c_str());
        } else {
            std::fprintf(stderr,
                         "flaskwise: the data folder %s cannot be written (%s); the game could "
                         "not keep the player's progress there. Name another with --data DIR\n",
                         options.dataPath.c_str(), std::strerror(store.error));
        }
        return 4;
    }
    // The player's data folder is the player's alone, whatever made it and
    // wherever it is: one an older version or another umask made readable by
    // others is closed to them.
    engine::Files::MakePrivate(options.dataPath);

    engine::RuntimeDef def;
    def.persistentDataPath = options.dataPath;
    def.bundlePath = BundlesBesideTheBinary(argv[0]);
    // Offscreen frames are drawn at a fixed pace, whatever the machine's speed, from
    // today's date and time zone, so that what runs on dates (festivals, the calendar)
    // shows as a player sees it today and a second run goes on from the first.
    if (offscreen) {
        auto clock = std::make_shared<engine::ManualClock>();
        const engine::SystemClock now;
        const std::int64_t utc = now.UtcTicks();
        clock->SetUtcTicks(utc);
        clock->SetLocalOffsetHours(static_cast<double>(now.LocalOffsetTicks(utc)) /
                                   static_cast<double>(engine::TimeSpan::TicksPerHour));
        def.clock = clock;
    }
    engine::Runtime runtime(def);
    // The services a phone reaches over the network, served from folders on this machine.
    std::vector<std::unique_ptr<native::DesktopContentHost>> services;
    if (!options.services.empty()) {
        remote::RemoteSettings::Values values = remote::RemoteSettings::Current();
        for (const std::string& folder : options.services) {
            auto host = native::DesktopContentHost::Start(FLASKWISE_CONTENT_SERVER, folder);
            if (!host) {
                std::fprintf(stderr, "flaskwise: the content server could not serve %s\n",
                             folder.c_str());
                return 1;
            }
            (host->AnswersTheTestGroup() ? values.groupServiceUrl : values.contentHost) =
                host->Address();
            services.push_back(std::move(host));
        }
        remote::RemoteSettings::Override(values);
    }
    native::RegisterDesktopNatives({.launchLink = options.link});
    if (!offscreen) {
        // In a window, a mail to support opens the player's mail program.
        native::DesktopSdk::Current()->SetDesktopOpener(engine::sdl::OpenOnDesktop);
        if (auto mixer = engine::sdl::CreateMixerAudio())
            engine::audio::Audio::Get().SetBackend(std::move(mixer));
    }

    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
    LoadFirstScene();
    if (!options.open.empty())
        engine::CreateObject("OpenOnFirstScreen")->AddComponent<OpenOnFirstScreen>()->view =
            options.open;

    if (offscreen) {
        engine::sdl::OffscreenDef shot;
        shot.sprites = &sprites;
        const bool saved =
            engine::sdl::RenderToPng(runtime, options.screenshot, options.frames, shot);
        runtime.Quit();
        if (saved)
            std::printf("flaskwise: frame %d written to %s\n", options.frames,
                        options.screenshot.c_str());
        return saved ? 0 : 1;
    }
    engine::sdl::WindowDef window;
    window.sprites = &sprites;
    StartTracer tracer(options.traceStart == "play");
    if (!options.traceStart.empty()) window.afterFrame = [&tracer] { tracer.AfterFrame(); };
    return engine::sdl::RunWindow(runtime, window);
}

// The game's start in its window, from process start to the first screen that
// takes a tap: a first launch (a new player's board), a second launch (a
// returning player's home) and the load from a tap on home's Play to the board.
// Each run starts the game's own binary with --trace-start and prints the steps
// it went through, each with its time since the process started. Where no
// display is named the window runs on SDL's offscreen driver.
//
//   build/bench/bench_start_up --benchmark_repetitions=3
//
// The waits the game owes the player are 9.25 s to the first screen (a 2.25 s
// splash and a first loading bar of at least 7 s) and 1 s from Play to the
// board; "over" is the time a run took beyond them.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchBundles.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/UserFileData.h"
#include "native/DesktopNatives.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFirstScreenWaits = 2.25 + 7.0;
constexpr double kPlayGate = 1.0;

fs::path Binary() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::path(".") : exe.parent_path().parent_path()) / "flaskwise";
}

struct Step {
    std::string name;
    double seconds = 0;
};
using Trace = std::vector<Step>;

std::optional<double> At(const Trace& trace, const std::string& name) {
    for (const Step& s : trace)
        if (s.name == name) return s.seconds;
    return std::nullopt;
}

// Starts the game on `data` with --trace-start `mode`; its steps, or none when
// it did not come to its end.
Trace Launch(const fs::path& data, const char* mode) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (!(display && *display) && !(wayland && *wayland))
            ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const std::string binary = Binary().string(), folder = data.string();
        ::execl(binary.c_str(), binary.c_str(), "--data", folder.c_str(), "--trace-start", mode,
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Trace trace;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.rfind('\t');
        if (tab == std::string::npos) continue;
        trace.push_back({line.substr(0, tab), std::strtod(line.c_str() + tab + 1, nullptr)});
    }
    return trace;
}

void Print(const char* title, const Trace& trace) {
    std::printf("\n%s\n  %-58s %9s %9s\n", title, "step", "since start", "+ last");
    double last = 0;
    for (const Step& s : trace) {
        std::printf("  %-58s %9.3f %+9.3f\n", s.name.c_str(), s.seconds, s.seconds - last);
        last = s.seconds;
    }
    std::fflush(stdout);
}

struct TempFolder {
    TempFolder() {
        char name[] = "/tmp/bench_start_up.XXXXXX";
        path = ::mkdtemp(name) ? name : "";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

// A player who has played before and reached level 3: a first launch up to its
// board, then that level stored, in a process of its own as the game would.
const fs::path& ReturningPlayer() {
    static TempFolder folder;
    static const bool made = [] {
        if (Launch(folder.path, "first").empty()) return false;
        const pid_t child = ::fork();
        if (child == 0) {
            {
                engine::RuntimeDef def;
                def.persistentDataPath = folder.path.string();
                def.bundlePath = bench::BundlePath();
                def.clock = std::make_shared<engine::ManualClock>();
                engine::Runtime rt(def);
                native::RegisterDesktopNatives();
                GameFrameWork::UserFileData::Instance()->SetIntForKey("MaxLevelSerial", 3, true);
                rt.Step(0.6);  // the mirror's writer takes its batch
                rt.Quit();
            }
            VNGameFrameworkHelper::MMKV::MMKVWrapper::Close();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    (void)made;
    return folder.path;
}

// One run: the time of `end` since `from` (0: process start) as the iteration's
// time, its excess over `waits`, and the steps printed.
void Report(benchmark::State& state, const char* title, const Trace& trace, const char* from,
            const char* end, double waits) {
    Print(title, trace);
    const auto start = from ? At(trace, from) : std::optional<double>(0.0);
    const auto stop = At(trace, end);
    if (!start || !stop) {
        state.SkipWithError((std::string("no step \"") + end + "\" in the trace").c_str());
        return;
    }
    state.SetIterationTime(*stop - *start);
    state.counters["seconds"] = *stop - *start;
    state.counters["over_waits"] = *stop - *start - waits;
}

void BM_FirstLaunch(benchmark::State& state) {
    for (auto _ : state) {
        TempFolder fresh;
        Report(state, "first launch", Launch(fresh.path, "first"), nullptr, "board takes a tap",
               kFirstScreenWaits);
    }
}
BENCHMARK(BM_FirstLaunch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SecondLaunch(benchmark::State& state) {
    const fs::path& data = ReturningPlayer();
    for (auto _ : state)
        Report(state, "second launch", Launch(data, "first"), nullptr, "home takes a tap",
               kFirstScreenWaits);
}
BENCHMARK(BM_SecondLaunch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PlayToBoard(benchmark::State& state) {
    const fs::path& data = ReturningPlayer();
    for (auto _ : state)
        Report(state, "second launch, then Play", Launch(data, "play"), "tap on Play",
               "board takes a tap", kPlayGate);
}
BENCHMARK(BM_PlayToBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

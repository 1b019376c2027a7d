// The game's binary. Until the game has screens it brings the engine and the
// framework's first managers up headless, runs a few seconds of frames and quits.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "framework/ExceptionManager.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Timer.h"
#include "sdk/MySdkTool.h"

int main(int argc, char** argv) {
    std::string dataPath = "data";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--data") dataPath = argv[i + 1];

    engine::RuntimeDef def;
    def.persistentDataPath = dataPath;
    // The bundles are packed beside the binary at build time.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    def.bundlePath = (ec ? std::filesystem::path(".") : exe.parent_path()) / "ab_local";
    engine::Runtime runtime(def);

    GameFrameWork::Loom::GetInstance();
    GameFrameWork::TimerManager::GetInstance();
    MySdkTool::GetInstance();
    GameFrameWork::GameDef::GetInstance();
    GameFrameWork::ExceptionManager::GetInstance();
    GameFrameWork::Loom::Instance()->QueueOnMainThread(
        [] { std::printf("flaskwise: the main-thread queue runs.\n"); }, 1.0f);

    const auto frame = std::chrono::microseconds(1'000'000 / engine::Application::targetFrameRate);
    auto next = std::chrono::steady_clock::now();
    while (!runtime.QuitRequested() && runtime.Time().realtimeSinceStartup < 3.0) {
        runtime.Frame();
        next += frame;
        std::this_thread::sleep_until(next);
    }
    runtime.Quit();
    std::printf("flaskwise: ran %lld frames with the framework's managers up. "
                "Screens come later; nothing to show yet.\n",
                runtime.Time().frameCount);
    return 0;
}

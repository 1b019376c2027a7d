// A frame of the play screen's reward flights: a 25-piece bubble-reward burst
// (every piece with its size ticker and its sequence of moves) on the screens'
// root, stepped at 60 frames a second from its start to its end.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "BenchBundles.h"
#include "economy/MobileRewardManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/CSVTable.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/GameUIManager.h"
#include "shell/AnimeManager.h"

namespace {

using GameFrameWork::AssetHelper::AssetManager;

struct Burst {
    Burst() : rt(MakeDef()) {
        bool loaded = false;
        AssetManager::GetInstance()->LoadAssetBundle("frameworkdependencies",
                                                     "frameworkdependencies",
                                                     [&](const std::string&) { loaded = true; });
        for (int i = 0; i < 3000 && !loaded; ++i) {
            rt.Step(1.0 / 60);
            std::this_thread::yield();  // the bundle loads on a worker
        }
        root = GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
        // The shipped table arrives first; a row of a kind the burst does not
        // name then takes its place, flying the most pieces, 25.
        MobileRewardManager* rewards = MobileRewardManager::GetInstance();
        for (int i = 0; i < 3000 && rewards->EntryCount() == 0; ++i) {
            rt.Step(1.0 / 60);
            std::this_thread::yield();
        }
        auto table = GameFrameWork::CSVTable::CreateTable(
            "MobileRewardConfig",
            "ID,type,name,durationTime,count,isFree,probability,weight\n1,gift,coins,0,1,0,1,1\n");
        if (table) rewards->ApplyTable(*table);
        tpl = engine::CreateObject("mobilerewardanime2", root);
        tpl->AddComponent<engine::ui::Canvas>();
        tpl->AddComponent<engine::ui::Image>();
        for (const char* name : {"Glow", "Icon", "Shine", "Time"})
            engine::CreateObject(name, tpl)->AddComponent<engine::ui::Image>();
        tpl->SetActive(false);
        target = engine::CreateObject("CoinButton", root);
    }
    static engine::RuntimeDef MakeDef() {
        engine::Log::SetConsoleLevel(engine::LogType::Error);
        engine::RuntimeDef d;
        d.clock = std::make_shared<engine::ManualClock>();
        d.bundlePath = bench::BundlePath();
        return d;
    }
    engine::Runtime rt;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* tpl = nullptr;
    engine::SceneObject* target = nullptr;
};

// One burst takes 0.03 x 24 + 1.3 s, about 122 frames; a new one starts when
// the last has ended, so every frame has a burst under way.
void BM_BurstFrame(benchmark::State& state) {
    Burst b;
    if (!b.root) {
        state.SkipWithError("no screens' root: the start-up bundle did not load");
        return;
    }
    bool running = false;
    long long frames = 0, bursts = 0;
    for (auto _ : state) {
        if (!running) {
            running = true;
            ++bursts;
            AnimeManager::GetInstance()->GetCoinAnim(0, b.tpl, b.target,
                                                     [&running] { running = false; });
        }
        b.rt.Step(1.0 / 60);
        ++frames;
    }
    state.counters["frames_per_burst"] =
        static_cast<double>(frames) / static_cast<double>(bursts ? bursts : 1);
}
BENCHMARK(BM_BurstFrame);

}  // namespace

BENCHMARK_MAIN();

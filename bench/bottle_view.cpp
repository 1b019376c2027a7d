// The bottle views' share of a frame on a 14-bottle board: at rest (the slow
// layout path), and with six pours at once, two of them into one target. Each
// iteration is one 20 ms frame with its one fixed step, where the pours run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/BundleObjects.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "framework/assets/AssetManager.h"
#include "puzzle/Bottle.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"

namespace {

using GameFrameWork::AssetHelper::AssetManager;

// The packed bundles: FLASKWISE_BUNDLES, else the build tree's ab_local.
std::string BundlePath() {
    if (const char* env = std::getenv("FLASKWISE_BUNDLES")) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::path(".") : exe.parent_path().parent_path()) / "ab_local")
        .string();
}

const std::vector<std::vector<int>> kBoard = {
    {1, 1, 2, 3}, {0, 0, 0, 0}, {2, 2, 2, 4}, {0, 0, 0, 0}, {3, 3, 3, 3},
    {0, 0, 0, 0}, {4, 6, 6, 6}, {0, 0, 0, 0}, {0, 0, 5, 6}, {0, 0, 0, 0},
    {0, 0, 5, 7}, {1, 2, 3, 4}, {5, 6, 7, 1}, {0, 0, 0, 0}};
// Source and target of each pour; 8 and 10 both pour into 9.
const std::pair<int, int> kPours[] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 9}};

class Board {
  public:
    Board() : clock_(std::make_shared<engine::ManualClock>()) {
        engine::Log::SetConsoleLevel(engine::LogType::Error);
        engine::RuntimeDef def;
        def.clock = clock_;
        def.bundlePath = BundlePath();
        rt_ = std::make_unique<engine::Runtime>(def);
        bool loaded = false;
        AssetManager::GetInstance()->LoadAssetBundle("bottle", "0",
                                                     [&](const std::string&) { loaded = true; });
        for (int i = 0; i < 50 && !loaded; ++i) rt_->Step(0.02);
        auto text =
            AssetManager::GetInstance()->LoadObject<engine::TextAsset>("bottle", "0", "0", false);
        if (text) skin_ = engine::ui::LayoutTemplate::Parse(text->Text(), "bottle/0/0");
        auto wave = AssetManager::GetInstance()->LoadObject<engine::TextAsset>("bottle", "0",
                                                                               "Wave", false);
        if (wave)
            if (auto tpl = engine::ui::LayoutTemplate::Parse(wave->Text(), "bottle/0/Wave")) {
                wave_ = tpl->Instantiate(nullptr);
                wave_->SetActive(false);
            }
        board_ = engine::CreateObject("Board");
        board_->AddComponent<engine::ui::Canvas>();
        if (!skin_) return;
        for (size_t i = 0; i < kBoard.size(); ++i)
            views_.push_back(puzzle::BottleCtrl::InstantiateBottle(*skin_, board_));
        Reset();
    }
    bool Ok() const { return skin_ && views_.size() == kBoard.size(); }

    // A fresh model, every view redrawn from it and placed in two rows of seven.
    void Reset() {
        puzzle::BottleListType list;
        for (const auto& content : kBoard)
            list.push_back(std::make_unique<puzzle::Bottle>(nullptr, static_cast<int>(list.size()),
                                                            4, &content));
        level_ = std::make_unique<puzzle::Level>(static_cast<int>(kBoard.size()), 7, &list, nullptr,
                                                 false, false);
        for (size_t i = 0; i < views_.size(); ++i) {
            views_[i]->Init(std::to_string(i), level_->BottleList[i].get(), wave_, false, false);
            const float x = -450.0f + 150.0f * static_cast<float>(i % 7);
            views_[i]->SetPosition({x, i < 7 ? 400.0f : -400.0f}, false, false);
        }
    }
    // Starts every pour of the board; the number started.
    int StartPours() {
        int started = 0;
        for (auto [from, to] : kPours) {
            int count = 0;
            if (!level_->SimulatePourColor(from, to, false, count)) continue;
            views_[static_cast<size_t>(from)]->PourAnimation(views_[static_cast<size_t>(to)], count,
                                                             false, [this] { ++done_; });
            ++started;
        }
        return started;
    }
    void Frame() { rt_->Step(0.02); }
    int done_ = 0;

  private:
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Runtime> rt_;
    std::optional<engine::ui::LayoutTemplate> skin_;
    engine::SceneObject* wave_ = nullptr;
    engine::SceneObject* board_ = nullptr;
    std::vector<puzzle::BottleCtrl*> views_;
    std::unique_ptr<puzzle::Level> level_;
};

void BM_BoardAtRest(benchmark::State& state) {
    Board board;
    if (!board.Ok()) {
        state.SkipWithError("the bottle skin bundle could not be loaded");
        return;
    }
    for (auto _ : state) board.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardAtRest)->Unit(benchmark::kMicrosecond);

void BM_BoardSixPours(benchmark::State& state) {
    Board board;
    if (!board.Ok()) {
        state.SkipWithError("the bottle skin bundle could not be loaded");
        return;
    }
    int running = board.StartPours();
    long long rounds = 0;
    for (auto _ : state) {
        board.Frame();
        if (board.done_ >= running) {  // every source is back: set the board up again
            state.PauseTiming();
            board.done_ = 0;
            board.Reset();
            running = board.StartPours();
            ++rounds;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rounds"] = static_cast<double>(rounds);
}
BENCHMARK(BM_BoardSixPours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

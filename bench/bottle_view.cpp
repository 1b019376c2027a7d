// The bottle views' share of a frame on a 14-bottle board: at rest (the slow
// layout path), and with six pours at once, two of them into one target. Each
// iteration is one 20 ms frame with its one fixed step, where the pours run.
//
// Then the whole frame as the window runs it, drawn with the software renderer
// into a 540 x 960 picture: one second of a board at rest (the loop wakes 20
// times and draws nothing), one second of a lesson's mask waiting over the
// board for its tap (its copy of the button pulses: frames are drawn where it
// moved by a pixel, and only around it), the same second of the board drawn
// 60 times as a loop without the redraw gate would, and one pour from start to
// rest at 60 frames a second.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BenchBundles.h"
#include "engine/BundleObjects.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RedrawGate.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Material.h"
#include "framework/assets/AssetManager.h"
#include "puzzle/Bottle.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"

namespace {

using GameFrameWork::AssetHelper::AssetManager;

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
        def.bundlePath = bench::BundlePath();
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
    void Frame(double seconds) { rt_->Step(seconds); }
    // One pour of the board's first bottle; false when the model refuses it.
    bool StartOnePour() {
        int count = 0;
        if (!level_->SimulatePourColor(0, 1, false, count)) return false;
        views_[0]->PourAnimation(views_[1], count, false, [this] { ++done_; });
        return true;
    }
    // A lesson's mask over the board, as the broadcast layer shows it waiting
    // for its tap: the dark layer closed onto a button (its opening settled),
    // over it the button's copy with its count badge, pulsing a tenth larger
    // and back each second.
    void ShowLessonMask() {
        engine::SceneObject* layer = engine::CreateObject("Lesson");
        auto* canvas = layer->AddComponent<engine::ui::Canvas>();
        canvas->sortingOrder = 9999;
        engine::SceneObject* mask = engine::CreateObject("GuideMask", layer);
        mask->Transform().anchorMin = {0, 0};
        mask->Transform().anchorMax = {1, 1};
        mask->Transform().sizeDelta = {0, 0};
        auto* dark = mask->AddComponent<engine::ui::Image>();
        dark->color = {0, 0, 0, 184 / 255.0f};
        dark->material = std::make_shared<engine::ui::Material>(engine::ui::kGuideMaskShader);
        dark->material->SetVector("_Center", {-307, -700, 0, 0});
        dark->material->SetFloat("_Silder", 0);
        engine::SceneObject* copy = engine::CreateObject("AddBtn(Clone)", layer);
        copy->Transform().anchoredPosition = {-307, -700};
        copy->Transform().sizeDelta = {150, 150};
        copy->AddComponent<engine::ui::Image>()->color = {0.3f, 0.7f, 0.3f, 1};
        engine::SceneObject* badge = engine::CreateObject("Times", copy);
        badge->Transform().anchoredPosition = {55, 55};
        badge->Transform().sizeDelta = {60, 60};
        badge->AddComponent<engine::ui::Image>()->color = {0.9f, 0.2f, 0.2f, 1};
        engine::tween::ScaleTo(copy, engine::Vector3{1.1f, 1.1f, 1.1f}, 1)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    const engine::Runtime& Rt() const { return *rt_; }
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

// The window's frame without a window: the draw list, the gate at the
// picture's scale (540 pixels for the canvas's 1080 units), the software renderer.
class Display {
  public:
    Display()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
          view_(renderer_ ? std::make_unique<engine::sdl::SdlRenderer>(
                                renderer_, engine::sdl::kDefaultFont, nullptr)
                          : nullptr) {}
    ~Display() {
        view_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Ok() const { return view_ != nullptr; }
    // Builds the frame; draws it where it changed (or whole, always); true when drawn.
    bool Show(const engine::Runtime& rt, bool always) {
        builder_.Build(rt, list_);
        const bool changed = gate_.Changed(list_, 0.5f);
        if (!changed && !always) return false;
        if (always)
            view_->Draw(list_);
        else
            view_->Draw(list_, gate_.Changes());
        SDL_RenderFlush(renderer_);
        return true;
    }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<engine::sdl::SdlRenderer> view_;
    engine::render::DrawListBuilder builder_;
    engine::render::DrawList list_;
    engine::render::RedrawGate gate_;
};

enum class Lesson { None, MaskWaiting };

void OneSecond(benchmark::State& state, bool gated, Lesson lesson = Lesson::None) {
    Board board;
    Display display;
    if (!board.Ok() || !display.Ok()) {
        state.SkipWithError("the bottle skin bundle or the software renderer is missing");
        return;
    }
    if (lesson == Lesson::MaskWaiting) board.ShowLessonMask();
    board.Frame();
    display.Show(board.Rt(), true);
    long long drawn = 0;
    // The window at rest wakes every 50 ms; drawing every frame, or a pulse that
    // may move a pixel on any frame, runs at 60 a second.
    const int wakes = gated && lesson == Lesson::None ? 20 : 60;
    for (auto _ : state) {
        for (int i = 0; i < wakes; ++i) {
            board.Frame(1.0 / wakes);
            drawn += display.Show(board.Rt(), !gated) ? 1 : 0;
        }
    }
    state.counters["drawn_per_second"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

void BM_OneSecondAtRest(benchmark::State& state) {
    OneSecond(state, true);
}
BENCHMARK(BM_OneSecondAtRest)->Unit(benchmark::kMillisecond);

void BM_OneSecondLessonMaskWaiting(benchmark::State& state) {
    OneSecond(state, true, Lesson::MaskWaiting);
}
BENCHMARK(BM_OneSecondLessonMaskWaiting)->Unit(benchmark::kMillisecond);

void BM_OneSecondDrawingEveryFrame(benchmark::State& state) {
    OneSecond(state, false);
}
BENCHMARK(BM_OneSecondDrawingEveryFrame)->Unit(benchmark::kMillisecond);

void BM_OnePourDrawn(benchmark::State& state) {
    Board board;
    Display display;
    if (!board.Ok() || !display.Ok()) {
        state.SkipWithError("the bottle skin bundle or the software renderer is missing");
        return;
    }
    long long frames = 0, drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.done_ = 0;
        board.Reset();
        board.Frame();
        display.Show(board.Rt(), true);
        const bool started = board.StartOnePour();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the board's first pour was refused");
            return;
        }
        while (board.done_ == 0 && frames < 100000) {
            board.Frame(1.0 / 60);
            ++frames;
            drawn += display.Show(board.Rt(), false) ? 1 : 0;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["drawn"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OnePourDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// A busy screen's UI work per frame: gathering what draws, a hit test, the draw
// list, and a few hundred running tweens.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// The runtime is built in the initializer list, so it exists before the body creates objects. Ten
// cells with nine gaps take 10 x 90 + 9 x 10 = 990 of the grid's 1000 width.
struct Screen {
    Screen() : rt(MakeDef()) {
        SceneObject* root = CreateObject("root");
        root->AddComponent<ui::Canvas>();
        SceneObject* grid = CreateObject("grid", root);
        grid->Transform().sizeDelta = {1000, 1800};
        auto* g = grid->AddComponent<ui::GridLayout>();
        g->cellSize = {90, 90};
        g->spacing = {10, 10};
        for (int i = 0; i < 400; ++i) {
            SceneObject* cell = CreateObject("cell", grid);
            cell->AddComponent<ui::Image>()->sprite = "cell";
            cell->AddComponent<ui::Button>();
            SceneObject* label = CreateObject("label", cell);
            label->AddComponent<ui::Text>()->text = "12";
        }
    }
    static RuntimeDef MakeDef() {
        RuntimeDef d;
        d.clock = std::make_shared<ManualClock>();
        return d;
    }
    Runtime rt;
};

void BM_HitTest(benchmark::State& state) {
    Screen s;
    ui::UiSystem& ui = ui::UiSystem::Get();
    // Laid out once ahead of the loop, so the timing covers the raycast and not the layout of 400
    // cells.
    ui::RebuildLayouts();
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({540, 960}));
}
BENCHMARK(BM_HitTest);

void BM_DrawList(benchmark::State& state) {
    Screen s;
    // Builder and list outlive the iterations, so storage they keep between builds is not paid for
    // again each frame.
    render::DrawListBuilder builder;
    render::DrawList list;
    for (auto _ : state) {
        builder.Build(s.rt, list);
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_DrawList);

void BM_TweenFrame(benchmark::State& state) {
    Screen s;
    // Relies on the order in which Screen creates objects: "root" is the first root and the grid
    // its first child.
    SceneObject* grid = s.rt.Root(0)->Child(0);
    // One tween per cell, 400 in all, the labels left out. Endless loops keep the load the same
    // however many iterations run.
    for (size_t i = 0; i < grid->ChildCount(); ++i)
        tween::ScaleTo(grid->Child(i), 1.2f, 1000).SetLoops(-1, tween::LoopType::Yoyo);
    for (auto _ : state) s.rt.Step(1.0 / 60.0);
}
BENCHMARK(BM_TweenFrame);

}  // namespace

BENCHMARK_MAIN();

// The level map's list scrolled through 2000 levels: the real cells (the snake
// path's binding, the lock and the connectors) in the engine's recycling list,
// moved frame by frame down to level 1 and back up to level 2000.
//
// Counters: bindings per frame, cells alive at most, and heap allocations per
// frame once the pool is warm (expected 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "CountingNew.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecycleList.h"
#include "engine/ui/ScrollView.h"
#include "home/MapSnakeLayer.h"
#include "levels/LevelManager.h"

using engine::SceneObject;

namespace {

SceneObject* Part(const char* name, SceneObject* parent, engine::Vector2 size) {
    SceneObject* o = engine::CreateObject(name, parent);
    o->Transform().sizeDelta = size;
    o->AddComponent<engine::ui::Image>();
    return o;
}

struct MapScroll {
    MapScroll() : rt(MakeDef()) {
        LevelManager* lm = LevelManager::GetInstance();
        for (int i = 1; i <= 2000; ++i) lm->LevelConfigDic[i] = "1^1^1^1";
        lm->MaxLevelSerial = lm->CurLevelSerial = 37;

        SceneObject* root = engine::CreateObject("ScrollRect");
        root->Transform().sizeDelta = {1080, 1770};
        auto* scroll = root->AddComponent<engine::ui::ScrollView>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content = engine::CreateObject("Content", root);
        scroll->content = content;
        SceneObject* item = engine::CreateObject("Item", root);
        item->Transform().sizeDelta = {1080, 300};
        Part("pathImg", item, {30, 300});
        SceneObject* connectors = engine::CreateObject("pathImgNew", item);
        for (const char* n : {"LeftUp", "LeftDown", "RightUp", "RightDown"})
            Part(n, connectors, {30, 190});
        Part("CurlevelHalo", item, {240, 240});
        SceneObject* button = Part("LevelBt", item, {170, 170});
        engine::CreateObject("Text", button)->AddComponent<engine::ui::Text>();
        Part("LockOBj", button, {60, 60});
        Part("ImgArr", item, {60, 60});
        item->SetActive(false);

        auto* source = root->AddComponent<InitOnStart>();
        source->item = item;
        list = root->AddComponent<engine::ui::RecycleList>();
        list->cellHeight = 300;
        list->source = engine::Handle<engine::ui::RecycleListSource>(source);
        list->SetTotalCount(source->totalCount);
        end = static_cast<float>(source->totalCount) * 300 - 1770;
    }
    static engine::RuntimeDef MakeDef() {
        engine::RuntimeDef d;
        d.clock = std::make_shared<engine::ManualClock>();
        return d;
    }
    // One frame of a fling of `step` units, turning at the ends (or, with
    // limits, half a step past the stops, which the list holds back).
    void Frame() {
        float y = content->Transform().anchoredPosition.y + step;
        if (y > end || y < low) {
            step = -step;
            y = std::clamp(y, low, end) - step / 2;
        }
        content->Transform().anchoredPosition.y = y;
        list->LateUpdate();
        live = std::max(live, static_cast<int>(list->Cells().size()));
    }
    engine::Runtime rt;
    SceneObject* content = nullptr;
    engine::ui::RecycleList* list = nullptr;
    float low = 0;
    float end = 0;
    float step = 120;
    int live = 0;
};

// 120 units a frame (a cell every 2.5 frames) and 900 (three cells a frame).
void BM_MapScroll(benchmark::State& state) {
    MapScroll m;
    m.step = static_cast<float>(state.range(0));
    const int pass = static_cast<int>(m.end / m.step) + 1;
    for (int i = 0; i < 2 * pass + 2; ++i) m.Frame();  // warm: down and back up
    const long long allocsBefore = bench::allocations.load();
    const long long bindsBefore = m.list->BindCount();
    long long frames = 0;
    for (auto _ : state) {
        m.Frame();
        ++frames;
    }
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["binds_per_frame"] = static_cast<double>(m.list->BindCount() - bindsBefore) / n;
    state.counters["cells_max"] = static_cast<double>(m.live);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - allocsBefore) / n;
}
BENCHMARK(BM_MapScroll)->Arg(120)->Arg(900);

// The same fling held inside upper and lower limits (ten cells from the bottom,
// forty above them): every turn pushes past a stop and is brought back.
void BM_MapScrollLimited(benchmark::State& state) {
    MapScroll m;
    m.step = static_cast<float>(state.range(0));
    m.list->SetLowerLimit(10);
    m.list->SetUpperLimit(40);
    m.low = m.list->TopStop();
    m.end = m.list->BottomStop();
    m.content->Transform().anchoredPosition.y = m.end;
    const int pass = static_cast<int>((m.end - m.low) / m.step) + 1;
    for (int i = 0; i < 2 * pass + 2; ++i) m.Frame();
    const long long allocsBefore = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        m.Frame();
        ++frames;
    }
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - allocsBefore) / n;
}
BENCHMARK(BM_MapScrollLimited)->Arg(120);

}  // namespace

BENCHMARK_MAIN();

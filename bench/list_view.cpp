// A fling over a long recycling list: 10,000 items (1,000 group titles, each
// followed by nine lines of three sub-items), pushed through the list view's
// position notification frame by frame, down to the end and back.
//
// Counters: the live items at most (titles and lines), and the heap
// allocations per notification once the pool is warm (expected 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

#include "CountingNew.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "framework/listview/VNLoopListView.h"

using namespace GameFrameWork;
using engine::SceneObject;

namespace {

struct Fling {
    Fling() : rt(MakeDef()) {
        SceneObject* root = engine::CreateObject("List");
        root->Transform().sizeDelta = {1080, 1920};
        scroll = root->AddComponent<engine::ui::ScrollView>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content = engine::CreateObject("Content", root);
        scroll->content = content;
        SceneObject* line = engine::CreateObject("Line", content);
        line->Transform().sizeDelta = {1080, 200};
        engine::CreateObject("VNSubItemRoot", line)->Transform().sizeDelta = {1080, 200};
        SceneObject* title = engine::CreateObject("Title", content);
        title->Transform().sizeDelta = {1080, 80};
        SceneObject* sub = engine::CreateObject("Sub", content);
        sub->Transform().sizeDelta = {300, 180};
        list = root->AddComponent<VNLoopListView>();
        list->ItemSpace_Y = 20;
        std::map<int, int> groups;
        for (int g = 1; g <= 1000; ++g) groups[g] = 27;
        list->Init(
            groups, 3, LoopListViewType::TopToBottom,
            [](VNLoopListView& v, int, bool isTitle, int) {
                return v.NewLoopItem(isTitle ? VNLoopItemType::TitleItem
                                             : VNLoopItemType::ContentItem);
            },
            [](VNLoopListView& v, int, VNLoopItem* parent, int) {
                return v.NewSubLoopItem(parent);
            },
            line, sub, title, SubItemAlignType::Left);
        end = content->Transform().sizeDelta.y - 1920;
    }
    static engine::RuntimeDef MakeDef() {
        engine::RuntimeDef d;
        d.clock = std::make_shared<engine::ManualClock>();
        return d;
    }
    // One frame of a fast fling (`step` units), turning at the ends.
    void Frame() {
        float y = content->Transform().anchoredPosition.y + step;
        if (y > end || y < 0) {
            step = -step;
            y = std::clamp(y, 0.0f, end);
        }
        content->Transform().anchoredPosition.y = y;
        list->OnScrollRectPosChanged(scroll->NormalizedPosition());
        live = std::max(live, list->Pool()->GetCurEnableItemCount());
    }
    engine::Runtime rt;
    engine::ui::ScrollView* scroll = nullptr;
    SceneObject* content = nullptr;
    VNLoopListView* list = nullptr;
    float end = 0;
    float step = 90;
    int live = 0;
};

// Frames of 90 units: a window check every third notification (threshold 200);
// with 210, every notification checks the window.
void BM_ListFlingNotification(benchmark::State& state) {
    Fling f;
    f.step = static_cast<float>(state.range(0));
    // Warm the pool: one pass down and back up.
    const int pass = static_cast<int>(f.end / f.step) + 1;
    for (int i = 0; i < 2 * pass + 2; ++i) f.Frame();
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        f.Frame();
        ++frames;
    }
    const long long allocated = bench::allocations.load() - before;
    state.counters["live_items_max"] = static_cast<double>(f.live);
    state.counters["pool_items"] = static_cast<double>(f.list->Pool()->LoopItemPoolList().size());
    state.counters["allocs_per_notification"] =
        frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_ListFlingNotification)->Arg(90)->Arg(210);

}  // namespace

BENCHMARK_MAIN();

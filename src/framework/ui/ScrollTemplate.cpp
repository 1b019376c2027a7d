/*
 * Recycles a small set of item objects over a larger grid of cells. MainValueInit computes the
 * cell positions and the number of rows to fill, GenerateBaseItems makes objects for the first of
 * those rows, and InitItem names and fills each one. From then on the scroll view's change event
 * drives UpdataView, which turns the scroll offset into a top row, and MoveItem, which hands rows
 * of objects on through MoveRow. Cells live in Items under x + y * ColCount, and the object handle
 * in a cell tells whether it is shown.
 */
#include "framework/ui/ScrollTemplate.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/ScrollView.h"
#include "framework/Messenger.h"

namespace GameFrameWork {

using engine::Vector2;

void ScrollTemplate::Init() {
    sr = Owner()->GetComponent<engine::ui::ScrollView>();
    if (!sr) {
        engine::Log::Error("ScrollTemplate: no scroll view on " + Owner()->Name());
        return;
    }
    ContentRectTransform = sr->content.Get();
    ViewportRectTransform = sr->viewport ? sr->viewport.Get() : Owner();
    if (sr->horizontal && sr->vertical)
        engine::Log::Error(
            "此插件仅支持水平与垂直其中之一!   This plugin supports only one of horizontal and "
            "vertical!");
    else
        scrolltype = sr->horizontal ? ScrollType::Horizon : ScrollType::Vertical;
    // The item size has to be known before MainValueInit, which derives cell positions, content
    // height and visible rows from it.
    if (itemTemplate) {
        const Vector2 size = engine::ui::RectSize(*itemTemplate);
        itemWidth = size.x;
        itemHight = size.y;
    }
    MainValueInit(0, 0);
    GenerateBaseItems();
    // A repeated Init rebuilds the grid but adds no second listener, which would run UpdataView
    // twice per change. The listener holds a handle and checks it on every call.
    if (!subscribed_) {
        subscribed_ = true;
        engine::Handle<ScrollTemplate> self(this);
        sr->onValueChanged.AddListener([self](Vector2) {
            if (ScrollTemplate* s = self.Get()) s->UpdataView();
        });
    }
}

// A row of 0 keeps the present counts, as Init relies on. ColCount is raised to at least 1 because
// the cell loop divides by it; a RowCount of 0 gives an empty grid.
void ScrollTemplate::MainValueInit(int row, int col) {
    if (row != 0) {
        ColCount = col;
        RowCount = row;
    }
    ColCount = std::max(1, ColCount);
    RowCount = std::max(0, RowCount);
    Items.clear();
    for (int i = 0; i < ColCount * RowCount; ++i)
        Items[i] = ScrollItem{i, GridIndexToPosition2(i % ColCount, i / ColCount), nullptr};
    engine::SceneObject* content = ContentRectTransform.Get();
    engine::SceneObject* viewport = ViewportRectTransform.Get();
    if (!content || !viewport) return;
    const float pitch = itemHight + ySpacing;
    // The last row has no spacing after it: 10 rows of height 90 with spacing 10 give 100 * 10 -
    // 10 = 990.
    content->Transform().sizeDelta.y = pitch * static_cast<float>(RowCount) - ySpacing;
    // Rows that fit, plus one at each end; never more rows than the grid has.
    viewRowCount =
        pitch > 0 ? static_cast<int>(engine::ui::RectSize(*viewport).y / pitch) + 2 : RowCount;
    // With a pitch of 100, a viewport 450 high and 10 rows, 4 + 2 = 6 rows get objects and
    // MaxViewBeginRowIndex becomes 5.
    viewRowCount = std::min(viewRowCount, RowCount);
    MaxViewBeginRowIndex = RowCount - viewRowCount + 1;
    engine::RectTransform& t = content->Transform();
    t.anchorMin = t.anchorMax = {1, 1};
    t.anchoredPosition = {t.anchoredPosition.x, NeedDir == 1 ? 1.0f : 0.0f};
    engine::Log::Info("(1, 1) - (1, 1)");
    engine::ui::SetLocalPosition(*content, {0, 0});
}

// Centres the columns around x = 0. Three columns of width 100 with spacing 10 land at 50 - 160 =
// -110, then 0, then 110. A NeedDir of -1 makes y negative, so later rows lie lower.
Vector2 ScrollTemplate::GridIndexToPosition2(int x, int y) const {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const auto cols = static_cast<float>(ColCount);
    return {(itemWidth + xSpacing) * fx + itemWidth / 2 -
                (xSpacing * (cols - 1) + itemWidth * cols) / 2,
            ((itemHight + ySpacing) * fy + itemHight / 2) * static_cast<float>(NeedDir)};
}

// Same rows as GridIndexToPosition2, but columns count from the left edge: the first centre is at
// itemWidth / 2.
Vector2 ScrollTemplate::GridIndexToPosition(int x, int y) const {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    return {(itemWidth + xSpacing) * fx + itemWidth / 2,
            ((itemHight + ySpacing) * fy + itemHight / 2) * static_cast<float>(NeedDir)};
}

void ScrollTemplate::InitItem(ScrollItem& item) {
    engine::SceneObject* o = item.obj.Get();
    if (!o) return;
    o->SetName(std::to_string(item.ID));
    o->Transform().localScale = {1, 1, 1};
    if (ItemInit) ItemInit(o, item.ID);
}

// Needs the cells and viewRowCount from MainValueInit, so it runs after it. Columns beyond
// viewColCount get no object.
void ScrollTemplate::GenerateBaseItems() {
    engine::SceneObject* content = ContentRectTransform.Get();
    if (!itemTemplate || !content) return;
    const int cols = std::min(viewColCount, ColCount);
    for (int y = 0; y < viewRowCount; ++y) {
        for (int x = 0; x < cols; ++x) {
            auto it = Items.find(x + y * ColCount);
            if (it == Items.end()) continue;
            engine::SceneObject* o = engine::ui::Instantiate(*itemTemplate, content);
            o->SetActive(true);
            engine::ui::SetLocalPosition(*o, it->second.Pos);
            it->second.obj = o;
            InitItem(it->second);
        }
    }
}

void ScrollTemplate::UpdataView() {
    engine::SceneObject* content = ContentRectTransform.Get();
    if (!content) return;
    lastRowIndex = curRowIndex;
    const float pitch = itemHight + ySpacing;
    if (pitch <= 0) return;
    // The cast drops the fraction: an offset of 250 with pitch 100 and NeedDir -1 gives row 2, and
    // a small pull past the top, such as -50, still gives row 0.
    curRowIndex = static_cast<int>(content->Transform().anchoredPosition.y / pitch *
                                   static_cast<float>(-NeedDir));
    MoveItem();
}

void ScrollTemplate::MoveRow(int source, int target) {
    if (source < 0 || target < 0 || source >= RowCount || target >= RowCount) return;
    for (int j = 0; j < ColCount; ++j) {
        ScrollItem& from = Items[DDToD(j, source)];
        ScrollItem& to = Items[DDToD(j, target)];
        engine::SceneObject* o = from.obj.Get();
        // An empty source cell leaves the target as it is; this covers columns that
        // GenerateBaseItems never filled.
        if (!o) continue;
        engine::ui::SetLocalPosition(*o, to.Pos);
        to.obj = o;
        from.obj.Reset();
        // The object now stands for another cell, so its name and contents are set again for the
        // target's index.
        InitItem(to);
    }
}

// Replays the change of top row one row at a time. With 6 rows shown, going from 0 to 2 moves row
// 0 to 6 and then 1 to 7; going back moves row 7 to 1 and then 6 to 0.
void ScrollTemplate::MoveItem() {
    const int steps = std::abs(lastRowIndex - curRowIndex);
    const int end = RowCount - viewRowCount + 1;
    for (int i = 1; i <= steps; ++i) {
        if (lastRowIndex < curRowIndex) {
            if (curRowIndex <= minRowIndex || curRowIndex >= end) break;
            if (lastRowIndex + i == MaxViewBeginRowIndex) continue;
            const int source = lastRowIndex + i - 1;
            MoveRow(source, source + viewRowCount);
        } else {
            if (curRowIndex <= minRowIndex - 1 || curRowIndex >= end) break;
            // Coming back from the last begin index needs no move: with 10 rows and 6 shown,
            // target 4 would take its objects from row 10, outside the grid.
            if (lastRowIndex - i == MaxViewBeginRowIndex - 1) continue;
            const int target = lastRowIndex - i;
            MoveRow(target + viewRowCount, target);
        }
    }
}

void ScrollTemplate::ShowScroll(int row, int col) {
    MainValueInit(row, col);
    GenerateBaseItems();
}

void ScrollTemplate::OnBeginDrag(const engine::ui::PointerEvent&) {
    Messenger::Broadcast("MSG_FESTIVAL_REFRESH_REWARD_DETAIL");
}

}  // namespace GameFrameWork

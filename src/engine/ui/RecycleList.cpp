/*
 * Shows a long vertical list through a few cell objects borrowed from the source. Offsets are the
 * content's anchoredPosition.y: 0 shows the top, and each further Step() scrolls one cell down.
 * Every frame Update advances a timed move, then LateUpdate pulls a move made from outside back
 * inside the limits and lets Refresh trade cells with the source until they match the offset.
 * ownOffset_ holds where the list itself last put the content, which is how a drag's move is told
 * apart.
 */
#include "engine/ui/RecycleList.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

SceneObject* RecycleList::Content() const {
    auto* view = Owner()->GetComponent<ScrollView>();
    return view ? view->content.Get() : nullptr;
}

float RecycleList::ViewHeight() const {
    auto* view = Owner()->GetComponent<ScrollView>();
    SceneObject* port = view && view->viewport ? view->viewport.Get() : Owner();
    return RectSize(*port).y;
}

// The last cell has no spacing after it, so one is taken off. Ten cells of 200 with spacing 10 in
// a view of 800 give 2100 - 10 - 800 = 1290; a list shorter than the view gives 0.
float RecycleList::MaxOffset() const {
    const float length = static_cast<float>(totalCount_) * Step() - spacing;
    return std::max(0.0f, length - ViewHeight());
}

// Treats the list as if its last lowerIndex_ cells were cut off. In the ten-cell list above, an
// index of 2 gives 8 * 210 - 10 - 800 = 870.
float RecycleList::BottomStop() const {
    if (lowerIndex_ <= 0) return MaxOffset();
    const float bottom = static_cast<float>(totalCount_ - lowerIndex_) * Step() - spacing;
    return std::clamp(bottom - ViewHeight(), 0.0f, MaxOffset());
}

// With ten cells, a lower index of 2 and an upper limit of 3, the top row is 10 - 1 - 2 - 3 = 4,
// so the stop is 840. Clamping to BottomStop() keeps the two stops in order, which the std::clamp
// calls using them require.
float RecycleList::TopStop() const {
    if (upperLimit_ <= 0) return 0;
    const int top = totalCount_ - 1 - lowerIndex_ - upperLimit_;
    return std::clamp(static_cast<float>(top) * Step(), 0.0f, BottomStop());
}

void RecycleList::SetUpperLimit(int cells) {
    upperLimit_ = std::max(0, cells);
}

// Raising the limit lifts the current index with it; reducing it later leaves the index where it
// was.
void RecycleList::SetLowerLimit(int cells) {
    lowerLimit_ = std::max(0, cells);
    lowerIndex_ = std::max(lowerIndex_, lowerLimit_);
}

void RecycleList::SetCurrentLowerIndex(int cells) {
    lowerIndex_ = std::max(lowerLimit_, cells);
}

// Needs low <= high. Passing one value three times puts the content exactly there.
void RecycleList::SetOffset(float offset, float low, float high) {
    ownOffset_ = std::clamp(offset, low, high);
    if (SceneObject* content = Content()) content->Transform().anchoredPosition.y = ownOffset_;
}

// Stays out of a timed move, whose easing may overshoot a stop for a while and would be cut short
// here.
void RecycleList::KeepInLimits() {
    SceneObject* content = Content();
    if (!content || moving_ || !HasLimits()) return;
    auto* view = Owner()->GetComponent<ScrollView>();
    const float offset = content->Transform().anchoredPosition.y;
    // A drag against the list's end does not move the content, yet it is the
    // player's: it too is held inside.
    if (offset == ownOffset_ && !(view && view->IsDragging())) return;
    const float kept = std::clamp(offset, TopStop(), BottomStop());
    if (kept != offset && view) view->StopMovement();
    SetOffset(kept, kept, kept);
}

void RecycleList::SetTotalCount(int count) {
    ClearCells();
    totalCount_ = std::max(0, count);
    moving_ = false;
    ownOffset_ = 0;
    if (SceneObject* content = Content()) {
        RectTransform& t = content->Transform();
        // Anchored across the parent's top edge with the pivot on the content's own top: height
        // grows downwards and offset 0 means the first cell is at the top.
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.pivot = {0.5f, 1};
        t.sizeDelta = {0, std::max(0.0f, static_cast<float>(totalCount_) * Step() - spacing)};
        t.anchoredPosition = {0, 0};
    }
    // The most cells a view can hold, so that scrolling never grows the list.
    cells_.reserve(static_cast<size_t>(ViewHeight() / Step()) + 3);
}

// Not clamped: with a step of 210, offset 450 gives 2, while content pulled down past its top
// gives -1.
int RecycleList::FirstVisible() const {
    SceneObject* content = Content();
    const float offset = content ? content->Transform().anchoredPosition.y : 0;
    return static_cast<int>(std::floor(offset / Step()));
}

void RecycleList::ScrollToCell(int position, float seconds, tween::Ease ease, ListEdge edge) {
    if (auto* view = Owner()->GetComponent<ScrollView>()) view->StopMovement();
    float target = static_cast<float>(position) * Step();
    // Lines up the cell's lower edge with the view's: cell 5 at step 210, height 200 and view 800
    // gives 1050 + 200 - 800 = 450.
    if (edge == ListEdge::Bottom) target += cellHeight - ViewHeight();
    target = std::clamp(target, TopStop(), BottomStop());
    SceneObject* content = Content();
    // An immediate move also ends a running one and refreshes here, so the caller finds the new
    // cells on return. A timed move only records its course for Update.
    if (seconds <= 0 || !content) {
        moving_ = false;
        SetOffset(target, target, target);
        Refresh();
        return;
    }
    moving_ = true;
    moveEase_ = ease;
    moveFrom_ = content->Transform().anchoredPosition.y;
    moveTo_ = target;
    moveTime_ = seconds;
    moveElapsed_ = 0;
}

// Clearing first makes Refresh bind every shown cell anew, even those that would have stayed in
// view and kept old contents.
void RecycleList::RefillCellsFromEnd() {
    moving_ = false;
    ClearCells();
    const float end = BottomStop();
    SetOffset(end, end, end);
    Refresh();
}

void RecycleList::RefillCellsEndingAt(int position, ListLimits limits) {
    moving_ = false;
    ClearCells();
    const float offset = static_cast<float>(position + 1) * Step() - spacing - ViewHeight();
    // An offset past the stops holds until a drag or another outside move, because KeepInLimits
    // leaves the content alone while it equals ownOffset_.
    if (limits == ListLimits::Pass)
        SetOffset(offset, 0, MaxOffset());
    else
        SetOffset(offset, TopStop(), BottomStop());
    Refresh();
}

void RecycleList::Release(Cell& cell) {
    if (SceneObject* o = cell.object.Get())
        if (source) source->ReturnCell(*o);
}

void RecycleList::ClearCells() {
    for (Cell& cell : cells_) Release(cell);
    cells_.clear();
}

void RecycleList::Update() {
    if (!moving_) return;
    moveElapsed_ += Time::DeltaTime();
    // moveTime_ is above 0 here, since ScrollToCell carries out shorter moves at once.
    const float t = std::min(1.0f, moveElapsed_ / moveTime_);
    const float eased = tween::Evaluate(moveEase_, t);
    // An overshooting curve may pass the target, never the list's ends.
    SetOffset(moveFrom_ + (moveTo_ - moveFrom_) * eased, 0, MaxOffset());
    if (t >= 1) moving_ = false;
}

void RecycleList::LateUpdate() {
    KeepInLimits();
    Refresh();
}

void RecycleList::Refresh() {
    SceneObject* content = Content();
    if (!content || !source) return;
    const float step = Step();
    const float offset = content->Transform().anchoredPosition.y;
    const int first = std::max(0, static_cast<int>(std::floor(offset / step)));
    // A cell whose top edge only touches the view's bottom edge is not in view.
    const int last = std::min(
        totalCount_ - 1, static_cast<int>(std::ceil((offset + ViewHeight()) / step - 1e-3f)) - 1);
    // Cells that left the view go back; cells kept stay bound.
    auto gone = std::remove_if(cells_.begin(), cells_.end(), [&](Cell& c) {
        // Handed back inside the test, because entries that remove_if drops have unspecified
        // values afterwards.
        const bool out = c.position < first || c.position > last || !c.object;
        if (out) Release(c);
        return out;
    });
    cells_.erase(gone, cells_.end());
    if (first > last) return;
    // With nothing kept, these values send the whole range through the insertion at the front: for
    // cells 2 to 5, `above` is 4 and the loop below adds none.
    const int haveFirst = cells_.empty() ? last + 1 : cells_.front().position;
    const int haveLast = cells_.empty() ? last : cells_.back().position;
    auto bind = [&](int p) -> Cell {
        SceneObject* cell = source->TakeCell(*content, p);
        if (!cell) return {};
        RectTransform& t = cell->Transform();
        t.anchorMin = t.anchorMax = {0.5f, 1};
        t.pivot = {0.5f, 0.5f};
        // Measured from the content's top to the cell's middle, hence negative: cell 2 at step 210
        // and height 200 sits at -520. The x position stays as the source left it.
        t.anchoredPosition.y = -(static_cast<float>(p) * step + cellHeight / 2);
        source->BindCell(*cell, p);
        ++bindCount_;
        return {Handle<SceneObject>(cell), p};
    };
    // New cells above the kept ones, then below, keeping the vector top first.
    int above = haveFirst - first;
    if (above > 0) {
        // Opens the gap in one insertion, so the kept cells shift only once, then fills it in list
        // order.
        cells_.insert(cells_.begin(), static_cast<size_t>(above), Cell{});
        for (int i = 0; i < above; ++i) cells_[static_cast<size_t>(i)] = bind(first + i);
    }
    for (int p = haveLast + 1; p <= last; ++p) cells_.push_back(bind(p));
}

}  // namespace engine::ui

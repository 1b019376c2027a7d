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

float RecycleList::MaxOffset() const {
    const float length = static_cast<float>(totalCount_) * (cellHeight + spacing) - spacing;
    return std::max(0.0f, length - ViewHeight());
}

void RecycleList::SetOffset(float offset) {
    if (SceneObject* content = Content())
        content->Transform().anchoredPosition.y = std::clamp(offset, 0.0f, MaxOffset());
}

void RecycleList::SetTotalCount(int count) {
    ClearCells();
    totalCount_ = std::max(0, count);
    if (SceneObject* content = Content()) {
        RectTransform& t = content->Transform();
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.pivot = {0.5f, 1};
        t.sizeDelta = {
            0, std::max(0.0f, static_cast<float>(totalCount_) * (cellHeight + spacing) - spacing)};
        t.anchoredPosition = {0, 0};
    }
    // The most cells a view can hold, so that scrolling never grows the list.
    cells_.reserve(static_cast<size_t>(ViewHeight() / (cellHeight + spacing)) + 3);
}

int RecycleList::FirstVisible() const {
    SceneObject* content = Content();
    const float offset = content ? content->Transform().anchoredPosition.y : 0;
    return static_cast<int>(std::floor(offset / (cellHeight + spacing)));
}

void RecycleList::ScrollToCell(int position, float seconds) {
    if (auto* view = Owner()->GetComponent<ScrollView>()) view->StopMovement();
    const float target =
        std::clamp(static_cast<float>(position) * (cellHeight + spacing), 0.0f, MaxOffset());
    SceneObject* content = Content();
    if (seconds <= 0 || !content) {
        moving_ = false;
        SetOffset(target);
        Refresh();
        return;
    }
    moving_ = true;
    moveFrom_ = content->Transform().anchoredPosition.y;
    moveTo_ = target;
    moveTime_ = seconds;
    moveElapsed_ = 0;
}

void RecycleList::RefillCellsFromEnd() {
    moving_ = false;
    SetOffset(MaxOffset());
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
    const float t = std::min(1.0f, moveElapsed_ / moveTime_);
    const float eased = 1 - (1 - t) * (1 - t);  // out-quad: starts quick, settles
    SetOffset(moveFrom_ + (moveTo_ - moveFrom_) * eased);
    if (t >= 1) moving_ = false;
}

void RecycleList::LateUpdate() {
    Refresh();
}

void RecycleList::Refresh() {
    SceneObject* content = Content();
    if (!content || !source) return;
    const float step = cellHeight + spacing;
    const float offset = content->Transform().anchoredPosition.y;
    const int first = std::max(0, static_cast<int>(std::floor(offset / step)));
    const int last =
        std::min(totalCount_ - 1, static_cast<int>(std::floor((offset + ViewHeight()) / step)));
    // Cells that left the view go back; cells kept stay bound.
    auto gone = std::remove_if(cells_.begin(), cells_.end(), [&](Cell& c) {
        const bool out = c.position < first || c.position > last || !c.object;
        if (out) Release(c);
        return out;
    });
    cells_.erase(gone, cells_.end());
    if (first > last) return;
    const int haveFirst = cells_.empty() ? last + 1 : cells_.front().position;
    const int haveLast = cells_.empty() ? last : cells_.back().position;
    auto bind = [&](int p) -> Cell {
        SceneObject* cell = source->TakeCell(*content, p);
        if (!cell) return {};
        RectTransform& t = cell->Transform();
        t.anchorMin = t.anchorMax = {0.5f, 1};
        t.pivot = {0.5f, 0.5f};
        t.anchoredPosition.y = -(static_cast<float>(p) * step + cellHeight / 2);
        source->BindCell(*cell, p);
        ++bindCount_;
        return {Handle<SceneObject>(cell), p};
    };
    // New cells above the kept ones, then below, keeping the vector top first.
    int above = haveFirst - first;
    if (above > 0) {
        cells_.insert(cells_.begin(), static_cast<size_t>(above), Cell{});
        for (int i = 0; i < above; ++i) cells_[static_cast<size_t>(i)] = bind(first + i);
    }
    for (int p = haveLast + 1; p <= last; ++p) cells_.push_back(bind(p));
}

}  // namespace engine::ui

/*
 * Shows a long list with few row objects by keeping rows just for a window of ViewCount lines from
 * the current scroll line. The scroll view's value event reaches OnValueChanged, which works out
 * the first line and lets SetUpdateRectItem move rows that left the window into a free queue and
 * bind rows to the indexes that came in. Binding happens in ScrollItem::SetIndex, which places the
 * row and calls OnInitializeItem to fill it. The scroll view, content and row template must be set
 * before InitContent, and the caller's data must already match the count when rows are bound.
 */
#include "arena/leaderboard/ScrollContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Clone.h"
#include "engine/ui/ScrollView.h"

namespace MyLeaderboard {

using engine::SceneObject;
using engine::Vector2;

// ---------------------------------------------------------------- ScrollItem

void ScrollItem::SetIndex(int index) {
    _index = index;
    ScrollContent* list = _scrollContent.Get();
    if (!list) return;
    // Index -1 marks a free row. The same formula then places it one cell outside the grid: with
    // one row per line in a vertical list it lands one line above the first. The row stays active,
    // and the check below keeps it from being filled with data.
    Owner()->Transform().anchoredPosition = list->GetLocalPositionByIndex(index);
    Owner()->SetName(std::to_string(index));
    if (list->OnInitializeItem && index >= 0) list->OnInitializeItem(Owner(), index);
}

// ---------------------------------------------------------------- layout

void ScrollContent::OnCreate() {
    _scrollRect = Owner()->GetComponent<engine::ui::ScrollView>();
    if (auto* view = _scrollRect.Get()) {
        view->vertical = MyScrollDir == ScrollDir::Vertical;
        view->horizontal = MyScrollDir == ScrollDir::Horizontal;
    }
}

// The listener holds a raw `this`, so it has to come off the view before the handle is reset and
// this object goes away.
void ScrollContent::OnDestroy() {
    if (auto* view = _scrollRect.Get(); view && _valueListener >= 0)
        view->onValueChanged.RemoveListener(_valueListener);
    _scrollRect.Reset();
    MyScrollContent.Reset();
    ItemTemplate.Reset();
    _listItem.clear();
    _unUseItem.clear();
}

float ScrollContent::ViewportHeight() const {
    return Owner()->Transform().sizeDelta.y;
}

float ScrollContent::ContentHeight() const {
    const SceneObject* content = MyScrollContent.Get();
    return content ? content->Transform().sizeDelta.y : 0;
}

void ScrollContent::SetUpdateContentSize() {
    SceneObject* content = MyScrollContent.Get();
    if (!content) return;
    // Rounds up, so a partly filled line counts: 7 items at 3 per line give (7 + 2) / 3 = 3 lines.
    // Spacing lies between lines, so 3 lines have 2 gaps, and the max keeps an empty list from
    // getting a negative one.
    const int lines = (_dataCount + MaxPerLine - 1) / MaxPerLine;
    auto& size = content->Transform().sizeDelta;
    if (MyScrollDir == ScrollDir::Vertical)
        size.y = CellHeight * lines + CellHeightSpace * static_cast<float>(std::max(lines - 1, 0));
    else
        size.x = CellWidth * lines + CellWidthSpace * static_cast<float>(std::max(lines - 1, 0));
}

Vector2 ScrollContent::GetLocalPositionByIndex(int index) const {
    const int line = index / MaxPerLine, column = index % MaxPerLine;
    if (MyScrollDir == ScrollDir::Vertical)
        return {column * (CellWidth + CellWidthSpace), -line * (CellHeight + CellHeightSpace)};
    return {line * (CellWidth + CellWidthSpace), -column * (CellHeight + CellHeightSpace)};
}

int ScrollContent::GetCurScrollPerLineIndex() const {
    const SceneObject* content = MyScrollContent.Get();
    if (!content) return 0;
    const Vector2 p = content->Transform().anchoredPosition;
    if (MyScrollDir == ScrollDir::Vertical)
        return static_cast<int>(std::floor(std::fabs(p.y) / (CellHeight + CellHeightSpace)));
    return static_cast<int>(std::floor(std::fabs(p.x) / (CellWidth + CellWidthSpace)));
}

void ScrollContent::InitContent(int count, int firstIndex) {
    if (!_scrollRect || !MyScrollContent || !ItemTemplate) {
        engine::Log::Error("ScrollContent " + Owner()->Name() + ": scroll view " +
                           (_scrollRect ? "set" : "missing") + ", content " +
                           (MyScrollContent ? "set" : "missing") + ", row template " +
                           (ItemTemplate ? "set" : "missing"));
        return;
    }
    // A count of zero or less leaves the earlier count, listener and rows as they were.
    if (count <= 0) return;
    if (_dataCount != count) {
        _dataCount = count;
        SetUpdateContentSize();
    }
    auto* view = _scrollRect.Get();
    // Drops the listener of an earlier call, so a repeated InitContent does not handle each scroll
    // twice.
    if (_valueListener >= 0) view->onValueChanged.RemoveListener(_valueListener);
    _valueListener = view->onValueChanged.AddListener([this](Vector2 p) { OnValueChanged(p); });
    _unUseItem.clear();
    _listItem.clear();
    if (firstIndex != 0)
        GotoItem(firstIndex);
    else
        SetUpdateRectItem(0);
}

void ScrollContent::SetUpdateRectItem(int line) {
    if (line < 0) return;
    _curScrollPerLineIndex = line;
    const int first = line * MaxPerLine, last = (line + ViewCount) * MaxPerLine;  // last excluded
    for (int i = static_cast<int>(_listItem.size()) - 1; i >= 0; --i) {
        ScrollItem* row = _listItem[i].Get();
        if (row && row->Index() >= first && row->Index() < last) continue;
        _listItem.erase(_listItem.begin() + i);
        if (!row) continue;
        row->SetIndex(-1);
        _unUseItem.push_back(row);
    }
    for (int i = first; i < last && i < _dataCount; ++i)
        if (!IsExistDataByDataIndex(i)) CreateItem(i);
}

bool ScrollContent::IsExistDataByDataIndex(int index) const {
    return std::any_of(_listItem.begin(), _listItem.end(),
                       [index](const auto& row) { return row && row->Index() == index; });
}

void ScrollContent::CreateItem(int index) {
    ScrollItem* row = nullptr;
    // Skips free rows whose objects have been destroyed since they were queued; a clone is made
    // once the queue has no live row left.
    while (!row && !_unUseItem.empty()) {
        row = _unUseItem.front().Get();
        _unUseItem.pop_front();
    }
    if (!row) {
        SceneObject* object = AddChild(ItemTemplate.Get(), MyScrollContent.Get());
        if (!object) return;
        row = object->GetComponent<ScrollItem>();
        if (!row) row = object->AddComponent<ScrollItem>();
    }
    // The list must be set before the index, since SetIndex neither places nor fills a row without
    // one.
    row->SetWarpContent(this);
    row->SetIndex(index);
    _listItem.emplace_back(row);
}

SceneObject* ScrollContent::AddChild(SceneObject* prefab, SceneObject* parent) {
    if (!prefab || !parent) {
        engine::Log::Error("ScrollContent " + Owner()->Name() + ": no row template or content");
        return nullptr;
    }
    SceneObject* copy = engine::ui::Instantiate(*prefab, parent);
    if (copy) copy->SetActive(true);
    return copy;
}

// ---------------------------------------------------------------- moves

void ScrollContent::OnValueChanged(Vector2 position) {
    if (OnValueChange) OnValueChange(_listItem, position);
    if (MyScrollDir == ScrollDir::Vertical) {
        if (position.y >= 1 || position.y <= 0) return;
    } else if (position.x <= 0 || position.x >= 1) {
        return;
    }
    const int line = GetCurScrollPerLineIndex();
    if (line != _curScrollPerLineIndex) SetUpdateRectItem(line);
}

void ScrollContent::GotoItem(int index) {
    SceneObject* content = MyScrollContent.Get();
    // A call made while a move is still running is ignored, not queued.
    if (_scorllAnim || !content) return;
    const int line = index / MaxPerLine;
    float target = (CellHeight + CellHeightSpace) * line - ViewportHeight() / 2;
    target = std::min(target, ContentHeight() - ViewportHeight());
    target = std::max(target, 0.0f);
    _scorllAnimTargetPos = target;
    _scorllAnimPos = content->Transform().anchoredPosition.y;
    _scorllAnim = true;
    // Inertia would push the content against the tween, so it is off until the move completes.
    if (auto* view = _scrollRect.Get()) view->inertia = false;
    engine::Handle<ScrollContent> self(this);
    engine::tween::Virtual(_scorllAnimPos, target, 0.5f,
                           [self](float value) {
                               // The tween can outlive the list, hence the handle instead of
                               // `this`.
                               ScrollContent* list = self.Get();
                               if (!list) return;
                               list->_scorllAnimPos = value;
                               if (SceneObject* c = list->MyScrollContent.Get())
                                   c->Transform().anchoredPosition = {0, value};
                               list->OnValueChanged({0.5f, 0.5f});
                           })
        .SetTarget(this)
        .SetEase(engine::tween::Ease::OutQuad)
        .OnComplete([self] {
            ScrollContent* list = self.Get();
            if (!list) return;
            list->_scorllAnim = false;
            if (auto* view = list->_scrollRect.Get()) view->inertia = true;
        });
}

void ScrollContent::EnterAction(std::function<void()> action) {
    const int count = static_cast<int>(_listItem.size());
    for (int k = 0; k < count; ++k) {
        SceneObject* row = _listItem[k] ? _listItem[k]->Owner() : nullptr;
        if (!row) continue;
        const Vector2 place = row->Transform().anchoredPosition;
        row->Transform().localScale = {0.7f, 0.7f, 0.7f};
        row->Transform().anchoredPosition = {place.x + 1500, place.y};
        const bool last = k == count - 1;
        auto seq = engine::tween::Sequence().SetTarget(row);
        seq.AppendInterval(0.1f * k);
        // Runs when the last row starts to move, not when it arrives: with 6 rows that is after
        // 0.5 s. With no rows it does not run.
        if (last && action) seq.AppendCallback(action);
        seq.Append(
            engine::tween::LocalMove(row, place, 0.4f).SetEase(engine::tween::Ease::OutQuad));
        seq.Join(engine::tween::ScaleTo(row, 1.05f, 0.6f));
        seq.Append(engine::tween::ScaleTo(row, 1.0f, 0.4f));
    }
}

void ScrollContent::AddItem(int index) {
    if (index < 0 || index > _dataCount) return;
    // Must be read before the count grows, while _dataCount - 1 is still the old last index.
    const bool showsLast = IsExistDataByDataIndex(_dataCount - 1);
    ++_dataCount;
    SetUpdateContentSize();
    if (showsLast) {
        // With rows 0 to 4 and an insert at 2, rows 2 to 4 become 3 to 5 and the refill supplies a
        // row for the gap at 2.
        for (auto& row : _listItem)
            if (row && row->Index() >= index) row->SetIndex(row->Index() + 1);
        SetUpdateRectItem(GetCurScrollPerLineIndex());
    } else {
        // Rows keep their places here; setting the same index again refills them from the shifted
        // data.
        for (auto& row : _listItem)
            if (row && row->Index() >= index) row->SetIndex(row->Index());
    }
}

void ScrollContent::DelItem(int index) {
    if (index < 0 || index >= _dataCount) return;
    // Taken before the count drops. If data lies outside the rows, the removed row is queued for
    // the index that moves in; otherwise nothing is left to fill it and it is destroyed.
    const bool fewerRowsThanData = static_cast<int>(_listItem.size()) < _dataCount;
    --_dataCount;
    SetUpdateContentSize();
    for (int i = static_cast<int>(_listItem.size()) - 1; i >= 0; --i) {
        ScrollItem* row = _listItem[i].Get();
        if (!row) continue;
        if (row->Index() == index) {
            _listItem.erase(_listItem.begin() + i);
            if (fewerRowsThanData) {
                row->SetIndex(-1);
                _unUseItem.push_back(row);
            } else {
                engine::Destroy(row->Owner());
            }
        } else if (row->Index() > index) {
            // After deleting 2 from a window of 0 to 7 in a longer list, rows 3 to 7 become 2 to 6
            // and the refill below binds a queued row to 7.
            row->SetIndex(row->Index() - 1);
        }
    }
    SetUpdateRectItem(GetCurScrollPerLineIndex());
}

bool ScrollContent::IsScrollToTheTop() const {
    const SceneObject* content = MyScrollContent.Get();
    return content && content->Transform().anchoredPosition.y <= 0.1f;
}

bool ScrollContent::IsScrollToTheBottom() const {
    const SceneObject* content = MyScrollContent.Get();
    // Content shorter than the viewport makes the limit negative, so at offset 0 the list counts
    // as being at the top and at the bottom.
    return content && content->Transform().anchoredPosition.y >= ContentHeight() - ViewportHeight();
}

void ScrollContent::RefreshAllItem() {
    if (!OnInitializeItem) return;
    SetUpdateRectItem(0);
    for (auto& row : _listItem)
        if (row) OnInitializeItem(row->Owner(), row->Index());
    OnValueChanged({0.5f, 0.5f});
}

void ScrollContent::SetDataCount(int count) {
    // Only the count and content size change here, and rows are left alone; changed data under an
    // equal count needs RefreshAllItem to show.
    if (count == _dataCount) return;
    _dataCount = count;
    SetUpdateContentSize();
}

}  // namespace MyLeaderboard

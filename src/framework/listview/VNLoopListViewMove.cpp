// The list view's endless mode (switching between the plain and the rotated
// order at the ends), moves to an item, and snapping after a drag.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "framework/listview/VNLoopListView.h"

namespace GameFrameWork {

namespace tw = engine::tween;
using engine::Vector2;

// ------------------------------------------------------------------ endless mode

void VNLoopListView::EnableHeadToTailMode(Vector2 viewPortSize,
                                          engine::ui::ScrollMovement moveTypeWhenDisable) {
    EnableHeadToTail = true;
    moveTypeWhenDisableHT = moveTypeWhenDisable;
    if (viewPortSize.x * viewPortSize.x + viewPortSize.y * viewPortSize.y >= 1e-10f) {
        ViewPortHeight = viewPortSize.y;
        ViewPortWidth = viewPortSize.x;
    }
    if (!hasInit) return;
    SetScrollMovement(engine::ui::ScrollMovement::Unrestricted);
    RefreshLoopListView(false, -1, Unset);
}

void VNLoopListView::DisableHeadToTailMode() {
    needHeadTailWhenEnoughLength = false;
    EnableHeadToTail = false;
    SetScrollMovement(moveTypeWhenDisableHT);
    if (!hasInit) return;
    if (isHeadTailReverse) {
        isHeadTailReverse = false;
        SetAxisContentPos(0);
    }
    RefreshLoopListView(false, -1, Unset);
}

void VNLoopListView::CheckIfNeedReverse(Vector2 value) {
    if (!EnableHeadToTail || !mScrollRect) return;
    const bool vertical = isTopBottom();
    const float v = vertical ? value.y : value.x;
    if (v >= 0 && v <= 1) return;
    const int d = DisplayableItemCount();
    // The displayed item at the end that was pulled past: shown index 1 or the last.
    bool first;
    if (vertical)
        first = (v > 1) == (mViewType == LoopListViewType::TopToBottom);
    else
        first = (v < 0) == (mViewType == LoopListViewType::LeftToRight);
    const int refPos = ShownToPosIndex(first ? 1 : d);
    const int refItem = PosToItemIndex(refPos);
    const float prePos = ItemPos(refPos);
    const bool topOrRight = v > 1;
    engine::Log::Info("进行翻转,value =  (" + std::to_string(value.x) + ", " +
                      std::to_string(value.y) + ")");
    const bool wasReversed = isHeadTailReverse;
    isHeadTailReverse = !isHeadTailReverse;
    scrollRectNeedEnable = true;
    (vertical ? mScrollRect->vertical : mScrollRect->horizontal) = false;
    scrollRectVelocity = mScrollRect->Velocity();
    mScrollRect->StopMovement();
    float delta = ItemPos(ItemToPosIndex(refItem)) - prePos;
    if (!StartsAtFarSide()) delta = -delta;
    const char* axis = vertical ? "Y" : "X";
    if (topOrRight) {
        engine::Log::Info("翻转的 1 = " + std::to_string(refItem) + ", firstItemIndex = " +
                          std::to_string(refItem) + ", ItemToPosIndex(firstItemIndex) = " +
                          std::to_string(ItemToPosIndex(refItem)) + ",preFirstPos" + axis + " =  " +
                          std::to_string(prePos));
        engine::Log::Info("翻转后的 1的显示位置为：" +
                          std::to_string(PosToShownIndex(ItemToPosIndex(refItem))) +
                          ", 显示总数为:" + std::to_string(d));
    } else {
        engine::Log::Info("翻转前 isHeadTailReverse = " +
                          std::string(wasReversed ? "True" : "False"));
        engine::Log::Info("翻转前 lastItemIndex = " + std::to_string(refItem));
        engine::Log::Info("翻转后 isHeadTailReverse = " +
                          std::string(isHeadTailReverse ? "True" : "False"));
        engine::Log::Info(
            "翻转的 DisplayableItemCount = " + std::to_string(d) +
            ", lastItemIndex = " + std::to_string(refItem) + ", ItemToPosIndex(lastItemIndex) = " +
            std::to_string(ItemToPosIndex(refItem)) + ",preLastPos" + axis + " =  " +
            std::to_string(prePos) + ",  GetItemPos" + axis + "(ItemToPosIndex(lastItemIndex)) = " +
            std::to_string(ItemPos(ItemToPosIndex(refItem))));
    }
    engine::Log::Info(std::string("翻转的deltaPos") + axis + " = " + std::to_string(delta));
    SetAxisContentPos(AxisContentPos() + delta);
    (vertical ? contentRectPos_Y : contentRectPos_X) = AxisContentPos();
    mScrollRect->SetEnabled(false);
    RefreshAllItemByContentPos();
}

void VNLoopListView::EnableScrollRectAfterReverse() {
    if (!scrollRectNeedEnable || !mScrollRect) return;
    scrollRectNeedEnable = false;
    engine::Log::Info("翻转后允许移动");
    mScrollRect->SetEnabled(true);
    (isTopBottom() ? mScrollRect->vertical : mScrollRect->horizontal) = true;
    mScrollRect->SetVelocity(scrollRectVelocity);
    if (beginDragData)
        mScrollRect->OnBeginDrag(*beginDragData);
    else if (mScrollRect->IsDragging())
        mScrollRect->OnEndDrag({});  // the finger left while the view was stopped
}

void VNLoopListView::OnBeginDrag(const engine::ui::PointerEvent& eventData) {
    beginDragData = eventData;
}

// ------------------------------------------------------------------ moves

float VNLoopListView::GetItemPercentage(int index, LoopItemMovePos movePos) const {
    if (index >= 1) index = GetNextUnFoldedPosIndex(index);
    if (index < 0) index = DisplayableItemCount();
    const bool vertical = isTopBottom();
    const bool flipped = vertical ? mViewType == LoopListViewType::TopToBottom
                                  : mViewType == LoopListViewType::RightToLeft;
    if (index == 0) return flipped ? 1.0f : 0.0f;
    if (index == TotalItemCount) return flipped ? 0.0f : 1.0f;
    if (index > TotalItemCount) return 0;
    const float V = vertical ? ViewPortHeight : ViewPortWidth;
    const float size = vertical ? ContentItemHeight : ContentItemWidth;
    const float L = ContentLength();
    // Nothing to scroll: the only place is the start edge.
    if (L - V <= 0) return flipped ? 1.0f : 0.0f;
    float a = vertical ? GetItemPosY(index) : GetItemPosX(index);
    const LoopItemMovePos nearPos = vertical ? LoopItemMovePos::Top : LoopItemMovePos::Left;
    const LoopItemMovePos farPos = vertical ? LoopItemMovePos::Bottom : LoopItemMovePos::Right;
    // Top (Left) leaves half an item before the target, Bottom (Right) half an item after it.
    const bool startsTopOrLeft =
        mViewType == LoopListViewType::TopToBottom || mViewType == LoopListViewType::LeftToRight;
    if (movePos == LoopItemMovePos::Middle)
        a = vertical ? a - V / 2 + size / 2 : a - V / 2;
    else if (movePos == nearPos)
        a = startsTopOrLeft ? a - size / 2 : a - V + 1.5f * size;
    else if (movePos == farPos)
        a = startsTopOrLeft ? a - V + 1.5f * size : a - size / 2;
    else
        a = 0;
    float r = a / (L - V);
    if (flipped) r = 1 - r;
    return std::clamp(r, 0.0f, 1.0f);
}

void VNLoopListView::TeleportToItem(int itemIndex, LoopItemMovePos movePos, bool needUnFold,
                                    std::function<void()> moveFinishCallBack) {
    itemIndex = std::clamp(itemIndex, 0, TotalItemCount);
    if (needUnFold)
        if (VNLoopItemGroup* g = GetGroupInfo(itemIndex); g && g->IsFolded)
            UnFoldGroup(g->GroupIndex);
    SetNormalizedAxis(GetItemPercentage(ItemToPosIndex(itemIndex), movePos));
    CheckLoopItem();
    if (moveFinishCallBack) moveFinishCallBack();
}

void VNLoopListView::TeleportToSubItem(int subItemTotalIndex, LoopItemMovePos movePos,
                                       bool needUnFold, std::function<void()> moveFinishCallBack) {
    TeleportToItem(GetItemIndexBySubItemIndex(subItemTotalIndex), movePos, needUnFold,
                   std::move(moveFinishCallBack));
}

namespace {

int GroupLine(const std::vector<VNLoopItemGroup>& groups, int groupIndex, int subItemIndex, int n) {
    const auto& g = groups[static_cast<size_t>(groupIndex - 1)];
    return g.TitleItemIndex + static_cast<int>(std::ceil(static_cast<double>(subItemIndex) /
                                                         static_cast<double>(std::max(1, n))));
}

}  // namespace

void VNLoopListView::TeleportToSubItem(int groupIndex, int subItemIndex, LoopItemMovePos movePos,
                                       bool needUnFold, std::function<void()> moveFinishCallBack) {
    if (!Grouped() || groupIndex < 1 || groupIndex > static_cast<int>(loopGroup_->size())) return;
    TeleportToItem(GroupLine(*loopGroup_, groupIndex, subItemIndex, oneLineSubCount), movePos,
                   needUnFold, std::move(moveFinishCallBack));
}

void VNLoopListView::TeleportToTitle(int groupIndex, LoopItemMovePos movePos, bool needUnFold,
                                     std::function<void()> moveFinishCallBack) {
    if (!Grouped() || groupIndex < 1 || groupIndex > static_cast<int>(loopGroup_->size())) return;
    TeleportToItem((*loopGroup_)[static_cast<size_t>(groupIndex - 1)].TitleItemIndex, movePos,
                   needUnFold, std::move(moveFinishCallBack));
}

tw::Tween VNLoopListView::MoveTween(float from, float to, float duration, tw::Ease ease,
                                    std::function<void()> done) {
    auto completed = std::make_shared<bool>(false);
    engine::Handle<VNLoopListView> self(this);
    return tw::Virtual(from, to, duration,
                       [self](float v) {
                           if (VNLoopListView* s = self.Get()) {
                               s->SetNormalizedAxis(v);
                               s->CheckLoopItem();
                           }
                       })
        .SetEase(ease)
        .SetTarget(this)
        .OnComplete([completed, done = std::move(done)] {
            *completed = true;
            done();
        })
        .OnKill([self, completed] {
            // A kill before the end only stops the move; the end already cleaned up.
            if (VNLoopListView* s = self.Get(); s && !*completed) s->isDoMoving = false;
        });
}

void VNLoopListView::SmoothMoveToItem(int itemIndex, float moveDuration, LoopItemMovePos movePos,
                                      bool needUnFold, tw::Ease moveEase,
                                      std::function<void()> moveFinishCallBack,
                                      bool alwaysDoFullMove, float maxSmoothDistance) {
    itemIndex = std::clamp(itemIndex, 0, TotalItemCount);
    if (needUnFold)
        if (VNLoopItemGroup* g = GetGroupInfo(itemIndex); g && g->IsFolded)
            UnFoldGroup(g->GroupIndex);
    auto finish = [cb = std::move(moveFinishCallBack)] {
        if (cb) cb();
    };
    if (DisplayableItemCount() <= 5) return finish();
    const float target = GetItemPercentage(ItemToPosIndex(itemIndex), movePos);
    const float cur = NormalizedAxis();
    const float diff = target - cur;
    if (diff == 0) return finish();
    const float L = ContentLength();
    engine::Handle<VNLoopListView> self(this);
    isDoMoving = true;
    if (std::fabs(diff) * L <= maxSmoothDistance || alwaysDoFullMove) {
        MoveTween(cur, target, moveDuration, moveEase, [self, finish] {
            finish();
            if (VNLoopListView* s = self.Get()) s->isDoMoving = false;
        });
        return;
    }
    // Far moves show only maxSmoothDistance of travel and jump over the middle.
    const float step = maxSmoothDistance / L * 0.5f;
    const float firstEnd = diff > 0 ? cur + step : cur - step;
    const float jump = diff > 0 ? target - step : target + step;
    const float half = moveDuration * 0.5f;
    MoveTween(cur, firstEnd, half, moveEase, [self, jump, target, half, moveEase, finish] {
        VNLoopListView* s = self.Get();
        if (!s) return;
        s->SetNormalizedAxis(jump);
        s->CheckLoopItem();
        s->MoveTween(jump, target, half, GetReverseEase(moveEase), [self, finish] {
            finish();
            if (VNLoopListView* v = self.Get()) v->isDoMoving = false;
        });
    });
}

void VNLoopListView::SmoothMoveToSubItem(int subItemTotalIndex, float moveDuration,
                                         LoopItemMovePos movePos, bool needUnFold,
                                         tw::Ease moveEase,
                                         std::function<void()> moveFinishCallBack,
                                         bool alwaysDoFullMove, float maxSmoothDistance) {
    SmoothMoveToItem(GetItemIndexBySubItemIndex(subItemTotalIndex), moveDuration, movePos,
                     needUnFold, moveEase, std::move(moveFinishCallBack), alwaysDoFullMove,
                     maxSmoothDistance);
}

void VNLoopListView::SmoothMoveToSubItem(int groupIndex, int subItemIndex, float moveDuration,
                                         LoopItemMovePos movePos, bool needUnFold,
                                         tw::Ease moveEase,
                                         std::function<void()> moveFinishCallBack,
                                         bool alwaysDoFullMove, float maxSmoothDistance) {
    if (!Grouped() || groupIndex < 1 || groupIndex > static_cast<int>(loopGroup_->size())) return;
    SmoothMoveToItem(GroupLine(*loopGroup_, groupIndex, subItemIndex, oneLineSubCount),
                     moveDuration, movePos, needUnFold, moveEase, std::move(moveFinishCallBack),
                     alwaysDoFullMove, maxSmoothDistance);
}

void VNLoopListView::SmoothMoveToTitle(int groupIndex, float moveDuration, LoopItemMovePos movePos,
                                       tw::Ease moveEase, std::function<void()> moveFinishCallBack,
                                       bool alwaysDoFullMove, float maxSmoothDistance) {
    if (!Grouped() || groupIndex < 1 || groupIndex > static_cast<int>(loopGroup_->size())) return;
    SmoothMoveToItem((*loopGroup_)[static_cast<size_t>(groupIndex - 1)].TitleItemIndex,
                     moveDuration, movePos, false, moveEase, std::move(moveFinishCallBack),
                     alwaysDoFullMove, maxSmoothDistance);
}

// ------------------------------------------------------------------ snapping after a drag

void VNLoopListView::EnableAutoAttachMode(bool isAttachToStartEdge, float moveDuration,
                                          tw::Ease moveEase) {
    attachToStartEdge = isAttachToStartEdge;
    attachMoveDuration = moveDuration;
    attachMoveEase = moveEase;
    enableAutoAttach = true;
}

void VNLoopListView::OnEndDrag(const engine::ui::PointerEvent&) {
    beginDragData.reset();
    if (!enableAutoAttach || !mPool) return;
    std::vector<int>& P = scratchPositions_;
    P.clear();
    for (const auto& item : mPool->LoopItemPoolList())
        if (item->IsLive()) P.push_back(item->PosIndex);
    if (P.empty()) return;
    std::sort(P.begin(), P.end());
    const bool vertical = isTopBottom();
    auto centreInView = [this, vertical](int p) {
        return vertical ? IsShownInScrollView_Y(p, true) : IsShownInScrollView_X(p, true);
    };
    const float V = ViewPortLength();
    const float L = ContentLength();
    float target;
    int p;
    if (attachToStartEdge) {
        auto it = std::find_if(P.begin(), P.end(), centreInView);
        p = it != P.end() ? *it : P.front();
        const float e = ItemPos(p);
        if (e >= L - V) return;  // the end of the range is reached
        target = StartsAtFarSide() ? e : -e;
    } else {
        auto it = std::find_if(P.rbegin(), P.rend(), centreInView);
        p = it != P.rend() ? *it : P.back();
        const float E = ItemPos(p) + GetItemSize(PosToItemIndex(p)) - V;
        if (E <= 0) return;
        target = StartsAtFarSide() ? E : -E;
    }
    // Snaps to the bottom, left and right edges report where they went.
    const bool startsTopOrLeft =
        mViewType == LoopListViewType::TopToBottom || mViewType == LoopListViewType::LeftToRight;
    const bool topOrLeft = attachToStartEdge == startsTopOrLeft;
    const char* head = vertical ? (topOrLeft ? nullptr : "自动吸附下边界：")
                                : (topOrLeft ? "自动吸附左边界：" : "自动吸附右边界：");
    if (head)
        engine::Log::Info(std::string(head) + std::to_string(target) +
                          ", itemIndex = " + std::to_string(PosToItemIndex(p)) +
                          ", distance = " + std::to_string(target - AxisContentPos()));
    mScrollRect->StopMovement();
    if (attachMoveDuration <= 0) {
        SetAxisContentPos(target);
        return;
    }
    if (isDoMoving) return;
    isDoMoving = true;
    Vector2 to = contentRect->Transform().anchoredPosition;
    (vertical ? to.y : to.x) = target;
    engine::Handle<VNLoopListView> self(this);
    tw::AnchorPos(contentRect.Get(), to, attachMoveDuration).SetEase(attachMoveEase).OnKill([self] {
        if (VNLoopListView* s = self.Get()) s->isDoMoving = false;
    });
}

}  // namespace GameFrameWork

// The list view's live window: following the content, recycling far items,
// creating items ahead in both directions, full rebuilds, refresh keeping an
// item in place, folding, and the in-view tests.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "framework/listview/VNLoopListView.h"

namespace GameFrameWork {

namespace {

bool Diagnostics() {
    return engine::Log::WouldWrite(engine::LogType::Log);
}

std::string Format4(const char* tail, int a, int b, int c, int d) {
    return "itemIndex = " + std::to_string(a) + ", posIndex = " + std::to_string(b) + tail +
           "ItemIndex = " + std::to_string(c) + "PosIndex = " + std::to_string(d);
}

}  // namespace

float VNLoopListView::contentPosY_min() const {
    const float c = contentRect ? contentRect->Transform().anchoredPosition.y : 0;
    return mViewType == LoopListViewType::TopToBottom ? c : -c;
}
float VNLoopListView::contentPosY_max() const {
    const float c = contentRect ? contentRect->Transform().anchoredPosition.y : 0;
    return ScrollRectLength() + (mViewType == LoopListViewType::TopToBottom ? c : -c);
}
float VNLoopListView::contentPosX_min() const {
    const float c = contentRect ? contentRect->Transform().anchoredPosition.x : 0;
    return mViewType == LoopListViewType::RightToLeft ? c : -c;
}
float VNLoopListView::contentPosX_max() const {
    const float c = contentRect ? contentRect->Transform().anchoredPosition.x : 0;
    return ScrollRectLength() + (mViewType == LoopListViewType::RightToLeft ? c : -c);
}

VNLoopItem* VNLoopListView::NearItem() const {
    if (!mPool) return nullptr;
    return isTopBottom() ? mPool->GetNearLoopItem_Y(mViewType)
                         : mPool->GetNearLoopItem_X(mViewType);
}

VNLoopItem* VNLoopListView::FarItem() const {
    if (!mPool) return nullptr;
    return isTopBottom() ? mPool->GetFarLoopItem_Y(mViewType) : mPool->GetFarLoopItem_X(mViewType);
}

void VNLoopListView::OnScrollRectPosChanged(engine::Vector2 value) {
    if (!hasInit) return;
    CheckIfNeedReverse(value);
    const float p = AxisContentPos();
    float& last = isTopBottom() ? contentRectPos_Y : contentRectPos_X;
    if (std::fabs(last - p) > static_cast<float>(MoveCheckThreshold)) {
        last = p;
        CheckLoopItem();
    }
}

void VNLoopListView::CheckLoopItem() {
    if (!hasInit) return;
    if (!NearItem() || !FarItem()) {
        RefreshAllItemByContentPos();
        return;
    }
    CheckIfNeedRecycle();
    // A jump past the recycle band leaves nothing to grow from: rebuild there,
    // or the list would stay empty until the next large move.
    if (!NearItem()) {
        RefreshAllItemByContentPos();
        return;
    }
    CheckIfNeedCreateItem();
}

void VNLoopListView::RefreshAllItemByContentPos() {
    if (!mPool) return;
    mPool->RecycleAllObject();
    if (Diagnostics()) engine::Log::Info("Fold测试:RefreshAllItemByContentPos");
    const int d = DisplayableItemCount();
    if (d <= 0) return;
    const float bandMin = WindowMin() - NewItemDistance;
    const float bandMax = WindowMax() + NewItemDistance;
    // Bisection over shown indices for one item inside the creation band.
    int lo = 1, hi = d, seed = -1;
    for (int step = 0; step < 20; ++step) {
        const int mid = hi == lo ? hi : lo + (hi - lo) / 2;
        const int pos = ShownToPosIndex(mid);
        const float e = ItemPos(pos);
        const float s = GetItemSize(PosToItemIndex(pos));
        if (e + s > bandMin && e < bandMax) {
            seed = pos;
            break;
        }
        if (e + s > bandMin)
            hi = mid;
        else
            lo = mid;
    }
    if (seed < 0) {
        if (isTopBottom()) engine::Log::Warning("未找到位于当前显示区域的物体");
        return;
    }
    ShowNewItem(seed);
    CheckIfNeedRecycle();
    CheckIfNeedCreateItem();
}

bool VNLoopListView::ItemNeedRecycle(const VNLoopItem& item) const {
    return Leading(item) > WindowMax() + RecycleDistance ||
           Trailing(item) < WindowMin() - RecycleDistance;
}

void VNLoopListView::CheckIfNeedRecycle() {
    VNLoopItem* near = NearItem();
    VNLoopItem* far = FarItem();
    if (!near || !far) return;
    if (!(Leading(*far) > WindowMax() + RecycleDistance ||
          Trailing(*near) < WindowMin() - RecycleDistance))
        return;
    for (const auto& item : mPool->LoopItemPoolList())
        if (item->IsLive() && ItemNeedRecycle(*item)) mPool->RecycleObject(item.get());
}

void VNLoopListView::CheckIfNeedCreateItem() {
    VNLoopItem* near = NearItem();
    VNLoopItem* far = FarItem();
    if (!near || !far) return;
    const int nearPos = near->PosIndex, farPos = far->PosIndex;
    float g = WindowMax() + NewItemDistance - Trailing(*far);
    float h = Leading(*near) - (WindowMin() - NewItemDistance);
    const int steps = mPool->MaxContentItemCount;
    const bool log = isTopBottom() && Diagnostics();
    if (g > 0 && farPos < TotalItemCount) {
        int cur = farPos;
        for (int k = 1; k <= steps; ++k) {
            const int next = GetNextUnFoldedPosIndex(ShownToPosIndex(PosToShownIndex(cur) + 1));
            if (log)
                engine::Log::Info(Format4("：检测到的顶部一个未折叠的：", PosToItemIndex(cur), cur,
                                          PosToItemIndex(next), next));
            if (g <= 0 || next == cur || next < 0 || next > TotalItemCount) break;
            ShowNewItem(next);
            g -= GetItemSize(PosToItemIndex(next));
            cur = next;
        }
    }
    if (h > 0 && nearPos >= 2) {
        int cur = nearPos;
        for (int k = 1; k <= steps; ++k) {
            const int prev = GetPreviousUnFoldedPosIndex(ShownToPosIndex(PosToShownIndex(cur) - 1));
            if (log)
                engine::Log::Info(Format4("：检测到的底部一个未折叠的：", PosToItemIndex(cur), cur,
                                          PosToItemIndex(prev), prev));
            if (h <= 0 || prev == cur || prev < 0 || nearPos - k < 1) break;
            ShowNewItem(prev);
            h -= GetItemSize(PosToItemIndex(prev));
            cur = prev;
        }
    }
}

void VNLoopListView::RefreshLoopListView(bool keep, int preItem, float prePos) {
    if (isDoMoving) return;
    if (preItem > 0 && keep && prePos != Unset) {
        int pos = ItemToPosIndex(preItem);
        if (VNLoopItemGroup* g = GetGroupInfo(preItem); g && g->IsFolded)
            pos = ItemToPosIndex(g->TitleItemIndex);
        float delta = ItemPos(pos) - prePos;
        const bool log = Diagnostics();
        auto sizeText = [this] {
            const engine::Vector2 s = contentRect->Transform().sizeDelta;
            return "(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
        };
        if (log) {
            engine::Log::Info("Fold测试：canvasDeltaPos = " + std::to_string(delta));
            engine::Log::Info("Fold测试1：contentRect.sizeDelta = " + sizeText());
        }
        SetContentSize();
        if (!StartsAtFarSide()) delta = -delta;
        SetAxisContentPos(AxisContentPos() + delta);
        if (log) engine::Log::Info("Fold测试2：contentRect.sizeDelta = " + sizeText());
    } else {
        SetContentSize();
    }
    RefreshAllItemByContentPos();
}

void VNLoopListView::SetFold(VNLoopItemGroup* group, bool folded) {
    if (!group || group->IsFolded == folded || !mPool) return;
    int first = -1;
    for (const auto& item : mPool->LoopItemPoolList()) {
        if (!item->IsLive() || !IsShownInViewPort(item->ItemIndex, false)) continue;
        if (first < 0 || item->PosIndex < first) first = item->PosIndex;
    }
    if (first < 0) {
        group->IsFolded = folded;
        RefreshLoopListView(false, -1, Unset);
        return;
    }
    const float prePos = ItemPos(first);
    const int preItem = PosToItemIndex(first);
    group->IsFolded = folded;
    RefreshLoopListView(true, preItem, prePos);
}

void VNLoopListView::FoldGroup(int groupIndex) {
    if (isDoMoving || !loopGroup_) return;
    for (auto& g : *loopGroup_)
        if (g.GroupIndex == groupIndex) return SetFold(&g, true);
}

void VNLoopListView::UnFoldGroup(int groupIndex) {
    if (isDoMoving || !loopGroup_) return;
    for (auto& g : *loopGroup_)
        if (g.GroupIndex == groupIndex) return SetFold(&g, false);
}

void VNLoopListView::SwitchGroupFoldState(int groupIndex) {
    if (isDoMoving || !loopGroup_) return;
    for (auto& g : *loopGroup_)
        if (g.GroupIndex == groupIndex) return SetFold(&g, !g.IsFolded);
}

bool VNLoopListView::IsShownInViewPort(int itemIndex, bool halfJudge) const {
    if (itemIndex <= 0 || itemIndex > TotalItemCount || !mPool) return false;
    const int pos = ItemToPosIndex(itemIndex);
    for (const auto& item : mPool->LoopItemPoolList()) {
        if (!item->IsLive() || item->PosIndex != pos) continue;
        return isTopBottom() ? IsShownInScrollView_Y(pos, halfJudge)
                             : IsShownInScrollView_X(pos, halfJudge);
    }
    return false;
}

bool VNLoopListView::IsShownInScrollView_Y(int posIndex, bool halfJudge) const {
    const float e = GetItemPosY(posIndex);
    const float s = GetItemSize(PosToItemIndex(posIndex));
    const float c = contentRect ? contentRect->Transform().anchoredPosition.y : 0;
    const bool fromTop = mViewType == LoopListViewType::TopToBottom;
    const float a = fromTop ? c : -c;
    const float b = fromTop ? c + ViewPortHeight : ViewPortHeight - c;
    if (halfJudge) return a - s / 2 <= e && e < b - s / 2;
    return fromTop ? (a - s <= e && e < b) : (a <= e && e < b - s);
}

bool VNLoopListView::IsShownInScrollView_X(int posIndex, bool halfJudge) const {
    const float e = GetItemPosX(posIndex);
    const float s = GetItemSize(PosToItemIndex(posIndex));
    const float c = contentRect ? contentRect->Transform().anchoredPosition.x : 0;
    const bool fromRight = mViewType == LoopListViewType::RightToLeft;
    const float a = fromRight ? c : -c;
    const float b = fromRight ? c + ViewPortWidth : ViewPortWidth - c;
    if (Diagnostics())
        engine::Log::Info("自动吸附：posIndex = " + std::to_string(posIndex) + ", [" +
                          std::to_string(a) + ", " + std::to_string(b) +
                          "], pos = " + std::to_string(e));
    if (halfJudge) return a - s / 2 <= e && e < b - s / 2;
    return fromRight ? (a - s <= e && e < b) : (a <= e && e < b - s);
}

int VNLoopListView::MinActiveItemIndex() const {
    VNLoopItem* near = NearItem();
    VNLoopItem* far = FarItem();
    if (!near || !far) return -1;
    return std::min(near->ItemIndex, far->ItemIndex);
}

int VNLoopListView::MaxActiveItemIndex() const {
    VNLoopItem* near = NearItem();
    VNLoopItem* far = FarItem();
    if (!near || !far) return -1;
    return std::max(near->ItemIndex, far->ItemIndex);
}

}  // namespace GameFrameWork

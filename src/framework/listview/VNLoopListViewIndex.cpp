// The list view's index arithmetic: titles, groups, folding, the rotated
// order of the endless mode and the sub-items of a content line. Nothing here
// touches the scene.

#include <algorithm>
#include <cmath>

#include "framework/listview/VNLoopListView.h"

namespace GameFrameWork {

namespace {

int CeilDiv(double a, double b) {
    return static_cast<int>(std::ceil(a / b));
}

}  // namespace

void VNLoopListView::SetTitleItemIndex(std::vector<int>* titleIndex) {
    if (titleIndex && !useLoopGroup) mTitleItemIndexList = titleIndex;
}

void VNLoopListView::SetTitleItemIndex(const std::map<int, int>* groupTitles) {
    if (!groupTitles) return;
    if (!mTitleItemIndexList) mTitleItemIndexList = &ownTitles_;
    mTitleItemIndexList->clear();
    if (!loopGroup_) loopGroup_.emplace();
    if (!useLoopGroup) return;
    for (const auto& [key, title] : *groupTitles) {
        mTitleItemIndexList->push_back(title);
        auto it = std::find_if(loopGroup_->begin(), loopGroup_->end(),
                               [key](const VNLoopItemGroup& g) { return g.GroupIndex == key; });
        if (it != loopGroup_->end())
            it->TitleItemIndex = title;  // the fold state stays
        else
            loopGroup_->push_back({key, title, 0, 0, false});
    }
    SetLoopGroupData();
}

void VNLoopListView::SetTitleItemIndex_SubItemMode(const std::map<int, int>* groupSubCounts,
                                                   int n) {
    if (!groupSubCounts) return;
    if (!mTitleItemIndexList) mTitleItemIndexList = &ownTitles_;
    mTitleItemIndexList->clear();
    if (!loopGroup_) loopGroup_.emplace();
    if (!useLoopGroup) return;
    int running = 0;
    for (const auto& [key, count] : *groupSubCounts) {  // keys ascending
        const int title = running + 1;
        mTitleItemIndexList->push_back(title);
        const int lines = CeilDiv(count, n);
        auto it = std::find_if(loopGroup_->begin(), loopGroup_->end(),
                               [key](const VNLoopItemGroup& g) { return g.GroupIndex == key; });
        if (it != loopGroup_->end()) {
            it->TitleItemIndex = title;
            it->LastItemIndex = title + lines;
            it->SubItemCount = count;
        } else {
            loopGroup_->push_back({key, title, title + lines, count, false});
        }
        running = title + lines;
    }
}

void VNLoopListView::SetLoopGroupData() {
    if (!Grouped()) return;
    auto& groups = *loopGroup_;
    std::stable_sort(groups.begin(), groups.end(),
                     [](const VNLoopItemGroup& a, const VNLoopItemGroup& b) {
                         return a.TitleItemIndex < b.TitleItemIndex;
                     });
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i].LastItemIndex =
            i + 1 < groups.size() ? groups[i + 1].TitleItemIndex - 1 : TotalItemCount;
}

bool VNLoopListView::IsItemTitle(int itemIndex) const {
    return mTitleItemIndexList &&
           std::find(mTitleItemIndexList->begin(), mTitleItemIndexList->end(), itemIndex) !=
               mTitleItemIndexList->end();
}

VNLoopItemGroup* VNLoopListView::GetGroupInfo(int itemIndex) {
    if (!Grouped()) return nullptr;
    for (auto& g : *loopGroup_)
        if (g.TitleItemIndex <= itemIndex && itemIndex <= g.LastItemIndex) return &g;
    return nullptr;
}

int VNLoopListView::GetFoldedItemCount() const {
    if (!Grouped()) return 0;
    int n = 0;
    for (const auto& g : *loopGroup_) n += g.IsFolded ? g.ItemCount() : 0;
    return n;
}

int VNLoopListView::GetMiddleUnFoldItemIndex() const {
    const int m = CeilDiv(DisplayableItemCount() * 0.5, 1);
    if (!loopGroup_) return m;
    int s = 0;
    for (const auto& g : *loopGroup_) {
        s += 1;
        if (s == m) return g.TitleItemIndex;
        if (!g.IsFolded) s += g.ItemCount();
        if (s == m) return g.LastItemIndex;
        if (m < s) return g.LastItemIndex - (s - m);
    }
    return m;
}

int VNLoopListView::ItemToPosIndex(int item) const {
    if (!Reversed()) return item;
    const int m = GetMiddleUnFoldItemIndex();
    return item > m ? item - m : item + TotalItemCount - m;
}

int VNLoopListView::PosToItemIndex(int pos) const {
    if (!Reversed()) return pos;
    const int m = GetMiddleUnFoldItemIndex();
    return pos > TotalItemCount - m ? pos + m - TotalItemCount : pos + m;
}

int VNLoopListView::PosToShownIndex(int pos) const {
    if (!Grouped()) return pos;
    const int item = PosToItemIndex(pos);
    int hidden = 0;
    if (!Reversed()) {
        for (const auto& g : *loopGroup_) {
            if (g.TitleItemIndex < item && item <= g.LastItemIndex && g.IsFolded) return -1;
            if (g.LastItemIndex < item && g.IsFolded) hidden += g.ItemCount();
            if (g.TitleItemIndex >= item) break;
        }
    } else {
        const int firstItem = PosToItemIndex(1);
        for (const auto& g : *loopGroup_) {
            if (!g.IsFolded) continue;
            if (g.TitleItemIndex < item && item <= g.LastItemIndex) return -1;
            const int t = ItemToPosIndex(g.TitleItemIndex), l = ItemToPosIndex(g.LastItemIndex);
            if (t < pos && l < pos) hidden += g.ItemCount();
            // A group wrapped round the end of the layout, whose tail lies before pos.
            if (t > pos && l < pos) hidden += g.LastItemIndex - firstItem + 1;
        }
    }
    return pos - hidden >= 1 ? pos - hidden : -1;
}

int VNLoopListView::ShownToPosIndex(int shown) const {
    if (!Grouped()) return shown;
    int hidden = 0;
    if (!Reversed()) {
        int s = 0;
        for (const auto& g : *loopGroup_) {
            s += 1;
            if (!g.IsFolded) s += g.ItemCount();
            if (s >= shown) break;
            if (g.IsFolded) hidden += g.ItemCount();
        }
    } else {
        std::vector<int>& a = scratchA_;  // folded titles and ends, ascending
        std::vector<int>& b = scratchB_;  // folded titles
        a.clear();
        b.clear();
        for (const auto& g : *loopGroup_) {
            if (!g.IsFolded) continue;
            const int t = ItemToPosIndex(g.TitleItemIndex);
            a.push_back(t);
            a.push_back(ItemToPosIndex(g.LastItemIndex));
            b.push_back(t);
        }
        std::sort(a.begin(), a.end());
        auto isTitle = [&b](int v) { return std::find(b.begin(), b.end(), v) != b.end(); };
        int runStart = 1, visible = 0;
        for (size_t k = 0; k < a.size(); ++k) {
            const int v = a[k];
            if (k == 0 && !isTitle(v)) {
                // The layout begins inside the tail of a wrapped folded group.
                hidden += v;
                runStart = v + 1;
            } else if (isTitle(v)) {
                visible += v - runStart + 1;
                if (visible >= shown) break;
            } else {
                hidden += v - a[k - 1];
                runStart = v + 1;
            }
        }
    }
    return std::min(shown + hidden, TotalItemCount);
}

int VNLoopListView::GetNextUnFoldedPosIndex(int pos) const {
    if (!Grouped()) return pos;
    const int item = PosToItemIndex(pos);
    const auto& groups = *loopGroup_;
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        if (item == g.TitleItemIndex) return pos;
        if (g.TitleItemIndex < item && item <= g.LastItemIndex) {
            if (!g.IsFolded) return pos;
            if (i + 1 < groups.size()) return ItemToPosIndex(groups[i + 1].TitleItemIndex);
            return ItemToPosIndex(Reversed() ? groups.front().TitleItemIndex : g.TitleItemIndex);
        }
    }
    return DisplayableItemCount();
}

int VNLoopListView::GetPreviousUnFoldedPosIndex(int pos) const {
    if (!Grouped()) return pos;
    const int item = PosToItemIndex(pos);
    for (const auto& g : *loopGroup_) {
        if (item == g.TitleItemIndex) return pos;
        if (g.TitleItemIndex < item && item <= g.LastItemIndex)
            return g.IsFolded ? ItemToPosIndex(g.TitleItemIndex) : pos;
    }
    return -1;
}

void VNLoopListView::SubItemsOfLine(int itemIndex, int groupIndex, std::vector<int>& out) const {
    out.clear();
    const int n = std::max(1, oneLineSubCount);
    int start = 0, count = 0;
    if (Grouped()) {
        const auto& groups = *loopGroup_;
        if (groupIndex < 1 || groupIndex > static_cast<int>(groups.size())) return;
        int before = 0;
        for (const auto& g : groups)
            if (g.GroupIndex < groupIndex) before += g.SubItemCount;
        const auto& g = groups[static_cast<size_t>(groupIndex - 1)];
        const int line = itemIndex - g.TitleItemIndex;
        start = before + n * (line - 1);
        count = std::min(n, before + g.SubItemCount - start);
    } else {
        start = n * (itemIndex - 1);
        count = n;
        if (n * itemIndex >= totalSubItemCount) {
            count = totalSubItemCount % n;
            if (count == 0) count = n;
        }
    }
    for (int i = 1; i <= count; ++i) out.push_back(start + i);
}

std::vector<int> VNLoopListView::GetSubItemIndexByItemIndex(int itemIndex, int groupIndex) const {
    std::vector<int> out;
    SubItemsOfLine(itemIndex, groupIndex, out);
    return out;
}

int VNLoopListView::GetItemIndexBySubItemIndex(int subItem) const {
    const int n = std::max(1, oneLineSubCount);
    if (!Grouped()) return CeilDiv(subItem, n);
    int acc = 0;
    for (const auto& g : *loopGroup_) {
        if (acc + g.SubItemCount >= subItem) return g.TitleItemIndex + CeilDiv(subItem - acc, n);
        acc += g.SubItemCount;
    }
    return 0;
}

}  // namespace GameFrameWork

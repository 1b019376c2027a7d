// The list view's initialisation, layout and item placement.

#include "framework/listview/VNLoopListView.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"

namespace GameFrameWork {

using engine::SceneObject;
using engine::Vector2;

namespace {

// Asked before the log texts in ShowNewItem are built, so that scrolling does not pay for strings
// nobody will see.
bool Diagnostics() {
    return engine::Log::WouldWrite(engine::LogType::Log);
}

}  // namespace

// ------------------------------------------------------------------ Init forms

void VNLoopListView::Init(int totalCount, LoopListViewType viewType,
                          delGetItemByIndex onGetItemByIndex, SceneObject* contentLine) {
    // The count and the mode are set before InitListView in each form, because InitListView ends
    // with the first layout of the items.
    TotalItemCount = totalCount;
    useLoopGroup = false;
    InitListView(viewType, std::move(onGetItemByIndex), nullptr, contentLine, nullptr, nullptr);
}

void VNLoopListView::Init(int totalCount, LoopListViewType viewType,
                          delGetItemByIndex onGetItemByIndex, SceneObject* contentLine,
                          SceneObject* titleLine, std::vector<int>* titleIndex) {
    TotalItemCount = totalCount;
    useLoopGroup = false;
    SetTitleItemIndex(titleIndex);
    InitListView(viewType, std::move(onGetItemByIndex), nullptr, contentLine, titleLine, nullptr);
}

void VNLoopListView::Init(int totalCount, LoopListViewType viewType,
                          delGetItemByIndex onGetItemByIndex, SceneObject* contentLine,
                          SceneObject* titleLine, const std::map<int, int>* titleIndex) {
    TotalItemCount = totalCount;
    useLoopGroup = true;
    SetTitleItemIndex(titleIndex);
    InitListView(viewType, std::move(onGetItemByIndex), nullptr, contentLine, titleLine, nullptr);
}

void VNLoopListView::Init(int subItemCount, int oneLineCount, LoopListViewType viewType,
                          delGetItemByIndex onGetItemByIndex,
                          delGetSubItemByIndex onGetSubItemByIndex, SceneObject* contentLine,
                          SceneObject* subContentItem, SubItemAlignType alignType) {
    // The caller gives the number of sub-items, and the lines that hold them become the list's
    // items. 10 sub-items with 4 to a line give ceil(2.5) = 3 items; the division is done in
    // double so that the last, partly filled line is not lost.
    useLoopGroup = false;
    enableSubItemMode = true;
    totalSubItemCount = subItemCount;
    // At least one per line, which also keeps the division below from dividing by zero.
    oneLineSubCount = std::max(1, oneLineCount);
    subItemAlignType = alignType;
    TotalItemCount = static_cast<int>(
        std::ceil(static_cast<double>(subItemCount) / static_cast<double>(oneLineSubCount)));
    InitListView(viewType, std::move(onGetItemByIndex), std::move(onGetSubItemByIndex), contentLine,
                 nullptr, subContentItem);
}

void VNLoopListView::Init(const std::map<int, int>& subItemGroupInfo, int oneLineCount,
                          LoopListViewType viewType, delGetItemByIndex onGetItemByIndex,
                          delGetSubItemByIndex onGetSubItemByIndex, SceneObject* contentLine,
                          SceneObject* subContentItem, SceneObject* titleLine,
                          SubItemAlignType alignType) {
    // Here the list's items are the title of each group plus its lines of sub-items.
    useLoopGroup = true;
    enableSubItemMode = true;
    oneLineSubCount = std::max(1, oneLineCount);
    subItemAlignType = alignType;
    SetTitleItemIndex_SubItemMode(&subItemGroupInfo, oneLineSubCount);
    totalSubItemCount = 0;
    int lines = 0;
    // Lines are rounded up per group, since a line does not mix groups. Groups of 5 and 3
    // sub-items with 4 to a line need 2 + 1 = 3 lines; with the 2 titles that makes 5 items for 8
    // sub-items. A group without sub-items still counts its title.
    for (const auto& [key, count] : subItemGroupInfo) {
        totalSubItemCount += count;
        lines += static_cast<int>(
            std::ceil(static_cast<double>(count) / static_cast<double>(oneLineSubCount)));
    }
    TotalItemCount = static_cast<int>(subItemGroupInfo.size()) + lines;
    InitListView(viewType, std::move(onGetItemByIndex), std::move(onGetSubItemByIndex), contentLine,
                 titleLine, subContentItem);
}

// The common end of the Init forms: it prepares the templates, makes the pool, listens to the
// scroll view and lays the list out. Without a scroll view or its content it logs an error and
// returns before the pool and the callbacks are replaced.
void VNLoopListView::InitListView(LoopListViewType viewType, delGetItemByIndex onGetItemByIndex,
                                  delGetSubItemByIndex onGetSubItemByIndex,
                                  SceneObject* contentLine, SceneObject* titleLine,
                                  SceneObject* subContentItem) {
    mViewType = viewType;
    LoopTypeDic.clear();
    mScrollRect = Owner()->GetComponent<engine::ui::ScrollView>();
    if (!mScrollRect) {
        engine::Log::Error("VNLoopListView: no scroll view on " + Owner()->Name());
        return;
    }
    // The stored size, read before the rectangle is re-anchored below.
    const Vector2 stored = Owner()->Transform().sizeDelta;
    // A viewport size that was already set is kept; only an Unset one is taken from the owner's
    // rectangle.
    if (ViewPortHeight == Unset) ViewPortHeight = stored.y;
    if (ViewPortWidth == Unset) ViewPortWidth = stored.x;
    // The endless mode needs a content that can be moved past its ends. SetContentSize goes back
    // to elastic movement when the content proves too short.
    if (EnableHeadToTail) SetScrollMovement(engine::ui::ScrollMovement::Unrestricted);
    contentRect = mScrollRect->content.Get();
    if (!contentRect) {
        engine::Log::Error("VNLoopListView: the scroll view of " + Owner()->Name() +
                           " has no content");
        return;
    }
    // This must come before the pool is made, as it fills LoopTypeDic, from which the pool gets
    // its templates.
    SetLoopItem(contentLine, titleLine, subContentItem);
    // A second Init starts over: the items of the first pool are hidden.
    if (mPool) mPool->RecycleAllObject();
    // The old pool goes away here with its item records, so a VNLoopItem pointer obtained before a
    // second Init must not be used after it.
    mPool = std::make_unique<VNLoopPool>(LoopTypeDic, contentRect.Get());
    mOnGetItemByIndex = std::move(onGetItemByIndex);
    mOnGetSubItemByIndex = std::move(onGetSubItemByIndex);
    // Without this a second Init would leave two listeners, and each scroll step would be handled
    // twice.
    if (valueListener_) mScrollRect->onValueChanged.RemoveListener(valueListener_);
    // The listener holds a handle and not a plain pointer, because the scroll view may still
    // report a change after this list is gone.
    valueListener_ = mScrollRect->onValueChanged.AddListener(
        [h = engine::Handle<VNLoopListView>(this)](Vector2 v) {
            if (VNLoopListView* self = h.Get()) self->OnScrollRectPosChanged(v);
        });
    hasInit = true;
    // Comes last, since showing an item needs the templates, the pool and the callbacks set above.
    RefreshLoopListView(false, -1, Unset);
}

// ------------------------------------------------------------------ templates and anchors

void VNLoopListView::ResetAnchorAndPivot(SceneObject* rectTrans, Vector2 anchorCenter,
                                         Vector2 pivotVec) {
    if (!rectTrans) return;
    engine::ui::SetAnchorKeepingPlace(*rectTrans, anchorCenter);
    if (pivotVec.x == Unset || pivotVec.y == Unset) return;
    engine::ui::SetPivotKeepingPlace(*rectTrans, pivotVec);
}

void VNLoopListView::SetLoopItem(SceneObject* contentLine, SceneObject* titleLine,
                                 SceneObject* subContentItem) {
    ResetAnchorAndPivot(Owner(), {0.5f, 0.5f}, {Unset, Unset});
    Vector2 p{0.5f, 0.5f};
    // Anchor and pivot both go to the edge where the first item lies, so an item's anchored
    // position is its distance from that edge. For TopToBottom this is the middle of the top edge,
    // {0.5, 1}, and positions run downwards as negative y.
    switch (mViewType) {
        case LoopListViewType::BottomToTop:
            p = {0.5f, 0};
            break;
        case LoopListViewType::TopToBottom:
            p = {0.5f, 1};
            break;
        case LoopListViewType::LeftToRight:
            p = {0, 0.5f};
            break;
        case LoopListViewType::RightToLeft:
            p = {1, 0.5f};
            break;
    }
    ResetAnchorAndPivot(contentRect.Get(), p, p);
    // Puts the content's start edge on its anchor, which is the beginning of the list.
    contentRect->Transform().anchoredPosition = {0, 0};
    if (contentLine) {
        ResetAnchorAndPivot(contentLine, p, p);
        const Vector2 size = engine::ui::RectSize(*contentLine);
        // Sizes set beforehand win over the template's measured size; this holds for the title and
        // sub-item templates below as well.
        if (ContentItemHeight == Unset) ContentItemHeight = size.y;
        if (ContentItemWidth == Unset) ContentItemWidth = size.x;
        LoopTypeDic[VNLoopItemType::ContentItem] = contentLine;
    }
    if (titleLine) {
        ResetAnchorAndPivot(titleLine, p, p);
        const Vector2 size = engine::ui::RectSize(*titleLine);
        if (TitleItemHeight == Unset) TitleItemHeight = size.y;
        if (TitleItemWidth == Unset) TitleItemWidth = size.x;
        LoopTypeDic[VNLoopItemType::TitleItem] = titleLine;
    }
    if (subContentItem) {
        const Vector2 size = engine::ui::RectSize(*subContentItem);
        if (SubContentItemHeight == Unset) SubContentItemHeight = size.y;
        if (SubContentItemWidth == Unset) SubContentItemWidth = size.x;
        Vector2 anchor;
        switch (subItemAlignType) {
            case SubItemAlignType::Top:
                anchor = {0.5f, 1};
                break;
            case SubItemAlignType::Bottom:
                anchor = {0.5f, 0};
                break;
            case SubItemAlignType::Right:
                anchor = {1, 0.5f};
                break;
            case SubItemAlignType::Left:
                anchor = {0, 0.5f};
                break;
            case SubItemAlignType::Custom:
                anchor = {0, 0};
                break;
            default:
                // Used for Middle and None: the start of the line across the scroll direction,
                // which is the left edge in a vertical list and the top edge in a horizontal one.
                anchor = isTopBottom() ? Vector2{0, 0.5f} : Vector2{0.5f, 1};
                break;
        }
        // Custom keeps the template's own pivot and anchors it at the lower left corner. The other
        // alignments pivot on the centre, because the position tables hold centre points.
        const bool custom = subItemAlignType == SubItemAlignType::Custom;
        ResetAnchorAndPivot(subContentItem, anchor,
                            custom ? Vector2{Unset, Unset} : Vector2{0.5f, 0.5f});
        LoopTypeDic[VNLoopItemType::SubContentItem] = subContentItem;
    }
    // A kind without a template has no size: an unset one would turn every
    // position into NaN (infinity times no items).
    for (float* size : {&ContentItemHeight, &ContentItemWidth, &TitleItemHeight, &TitleItemWidth,
                        &SubContentItemHeight, &SubContentItemWidth})
        if (*size == Unset) *size = 0;
    // Has to follow the loop above: the tables are computed from the content item's size, which
    // must be a finite number by now.
    if (subContentItem) CalCulateSubItemPosList();
}

// Fills the tables of sub-item positions within one line. They depend on the content size, the
// number per line, the offset and the alignment, so a change to one of these has no effect on the
// tables until this runs again.
void VNLoopListView::CalCulateSubItemPosList() {
    const float W = ContentItemWidth, H = ContentItemHeight;
    const int n = std::max(1, oneLineSubCount);
    const Vector2 d = SubContentItemDeltaPos;
    // Centre of slot i when a length is cut into k equal slots. A length of 400 with k = 4 gives
    // 50, 150, 250 and 350 for i = 0 to 3.
    auto centre = [](float length, int k, int i) {
        return length / (2.0f * static_cast<float>(k)) +
               static_cast<float>(i) * length / static_cast<float>(k);
    };
    subItemPosList_.clear();
    middleSubItemPos_.clear();
    const bool vertical = isTopBottom();
    for (int i = 0; i < n; ++i) {
        Vector2 v;
        switch (subItemAlignType) {
            // In a vertical list the slots are counted from the right edge, hence the negative x:
            // with a width of 400, 4 slots and no offset the first is at -50 and the second at
            // -150.
            case SubItemAlignType::Right:
                v = vertical ? Vector2{-(centre(W, n, i) + d.x), -d.y}
                             : Vector2{-d.x, -(centre(H, n, i) + d.y)};
                break;
            case SubItemAlignType::Bottom:
                v = vertical ? Vector2{centre(W, n, i) + d.x, d.y}
                             : Vector2{d.x, centre(H, n, i) + d.y};
                break;
            default:
                v = vertical ? Vector2{centre(W, n, i) + d.x, d.y}
                             : Vector2{-d.x, -(centre(H, n, i) + d.y)};
                break;
        }
        subItemPosList_.push_back(v);
    }
    // Middle spreads a partly filled line over the whole length, so it needs a table for each
    // possible number of sub-items. With a width of 400, a line of 2 gets 100 and 300, where a
    // full line of 4 starts at 50 and 150.
    if (subItemAlignType == SubItemAlignType::Middle) {
        for (int k = 1; k <= n; ++k) {
            auto& table = middleSubItemPos_[k];
            for (int i = 0; i < k; ++i)
                table.push_back(vertical ? Vector2{centre(W, k, i) + d.x, d.y}
                                         : Vector2{-d.x, -(centre(H, k, i) + d.y)});
        }
    }
}

// The sub-item forms of Init overwrite the alignment with their own argument, so a function set
// before Init takes effect only if Custom is passed there too. Sub-items already shown are not
// moved by this call.
void VNLoopListView::SetCustomSubItemPos(delGetSubItemPosBySort getSubItemPos) {
    GetSubItemPosBySort = std::move(getSubItemPos);
    subItemAlignType = SubItemAlignType::Custom;
}

// sort is the place within the line, starting at 0, and subItemCount is the number of sub-items in
// that line, which matters for Middle only. A place or a count without a table entry leaves the
// position as it was.
void VNLoopListView::SetSubItemPos(VNLoopItem* subItem, int sort, int subItemCount) {
    if (!subItem || !subItem->ItemObj) return;
    Vector2& pos = subItem->ItemObj->Transform().anchoredPosition;
    // Custom without a function falls through to the regular table.
    if (subItemAlignType == SubItemAlignType::Custom && GetSubItemPosBySort) {
        pos = GetSubItemPosBySort(sort);
        return;
    }
    const std::vector<Vector2>* table = &subItemPosList_;
    if (subItemAlignType == SubItemAlignType::Middle) {
        auto it = middleSubItemPos_.find(subItemCount);
        if (it == middleSubItemPos_.end()) return;
        table = &it->second;
    }
    if (sort >= 0 && sort < static_cast<int>(table->size()))
        pos = (*table)[static_cast<size_t>(sort)];
}

// ------------------------------------------------------------------ positions and sizes

float VNLoopListView::GetItemPosY(int posIndex) const {
    // The blank space at the edge where the first item lies; the one at the far end only matters
    // for the content's length.
    const float start =
        mViewType == LoopListViewType::TopToBottom ? TopBlankSpace_Y : BottomBlankSpace_Y;
    int titlesBefore = 0;
    if (mTitleItemIndexList)
        for (int t : *mTitleItemIndexList) titlesBefore += ItemToPosIndex(t) < posIndex ? 1 : 0;
    const auto a = static_cast<float>(titlesBefore);
    // Folded content takes no room, so the items before this one are counted by shown index.
    // Folding hides no titles, which is why the title count needs no such correction.
    const auto k = static_cast<float>(PosToShownIndex(posIndex));
    // With a start of 10, content 100, titles 40, spacing 5, shown index 5 and 2 titles before it,
    // this is 10 + 100 * 2 + 40 * 2 + 5 * 4 = 310.
    return start + ContentItemHeight * (k - 1 - a) + TitleItemHeight * a + ItemSpace_Y * (k - 1);
}

// The same sum along x for horizontal lists. A change to the formula in GetItemPosY belongs here
// too, and SetContentSize must agree with both, or the last items would not fit the content.
float VNLoopListView::GetItemPosX(int posIndex) const {
    const float start =
        mViewType == LoopListViewType::RightToLeft ? RightBlankSpace_X : LeftBlankSpace_X;
    int titlesBefore = 0;
    if (mTitleItemIndexList)
        for (int t : *mTitleItemIndexList) titlesBefore += ItemToPosIndex(t) < posIndex ? 1 : 0;
    const auto a = static_cast<float>(titlesBefore);
    const auto k = static_cast<float>(PosToShownIndex(posIndex));
    return start + ContentItemWidth * (k - 1 - a) + TitleItemWidth * a + ItemSpace_X * (k - 1);
}

// The size along the scroll direction only: a height in vertical lists, a width in horizontal
// ones.
float VNLoopListView::GetItemSize(int itemIndex) const {
    const bool title = IsItemTitle(itemIndex);
    if (isTopBottom()) return title ? TitleItemHeight : ContentItemHeight;
    return title ? TitleItemWidth : ContentItemWidth;
}

// Sets the content's length from the displayed items, then suspends or resumes the endless mode by
// comparing that length with the viewport.
void VNLoopListView::SetContentSize() {
    if (!contentRect) return;
    const auto d = static_cast<float>(DisplayableItemCount());
    const auto t = static_cast<float>(mTitleItemIndexList ? mTitleItemIndexList->size() : 0);
    Vector2& size = contentRect->Transform().sizeDelta;
    float length;
    if (isTopBottom()) {
        // 6 displayed items of which 2 are titles, with content 100, titles 40, spacing 5 and
        // blanks of 10 at both ends, give 20 + 80 + 400 + 25 = 525. There is one space fewer than
        // there are items.
        length = TopBlankSpace_Y + BottomBlankSpace_Y + TitleItemHeight * t +
                 ContentItemHeight * (d - t) + ItemSpace_Y * (d - 1);
        size.y = length;
    } else {
        length = LeftBlankSpace_X + RightBlankSpace_X + TitleItemWidth * t +
                 ContentItemWidth * (d - t) + ItemSpace_X * (d - 1);
        size.x = length;
    }
    // Too short to wrap round without showing an item twice: the endless mode waits.
    const float limit = ViewPortLength() * headToTailMinLengthRate;
    // A length equal to the limit still counts as too short. The flag set here remembers that the
    // endless mode was wanted, so the other branch can bring it back once the content has grown,
    // for instance when a group is unfolded.
    if (EnableHeadToTail && length <= limit) {
        needHeadTailWhenEnoughLength = true;
        EnableHeadToTail = false;
        // While reversed, position and item indexes are rotated against each other. Leaving the
        // endless mode ends that rotation, so the content also goes back to its start.
        if (isHeadTailReverse) {
            isHeadTailReverse = false;
            SetAxisContentPos(0);
        }
        SetScrollMovement(engine::ui::ScrollMovement::Elastic);
        // The items on screen were placed for the old mode and have to be laid out again, as in
        // the branch below.
        RefreshAllItemByContentPos();
    } else if (needHeadTailWhenEnoughLength && length > limit) {
        EnableHeadToTail = true;
        needHeadTailWhenEnoughLength = false;
        SetScrollMovement(engine::ui::ScrollMovement::Unrestricted);
        RefreshAllItemByContentPos();
    }
}

// ------------------------------------------------------------------ showing an item

void VNLoopListView::ShowNewItem(int posIndex) {
    const int item = PosToItemIndex(posIndex);
    const bool isTitle = IsItemTitle(item);
    if (Diagnostics())
        engine::Log::Info("ShowNewItem, posIndex = " + std::to_string(posIndex) +
                          ", itemIndex = " + std::to_string(item));
    VNLoopItemGroup* group = GetGroupInfo(item);
    // The callbacks get group key 0 for an item that belongs to no group.
    const int key = group ? group->GroupIndex : 0;
    if (!mOnGetItemByIndex) return;
    VNLoopItem* loopItem = mOnGetItemByIndex(*this, item, isTitle, key);
    if (!loopItem || !loopItem->ItemObj) return;
    const Vector2 o = isTitle ? TitleItemOffset : ContentItemOffset;
    Vector2& at = loopItem->ItemObj->Transform().anchoredPosition;
    if (isTopBottom()) {
        const float y = GetItemPosY(posIndex) + o.y;
        // Distances are positive, while y grows upwards and x to the right, so lists that start at
        // the top or at the right need the negative value. A distance of 310 becomes y = -310 in a
        // TopToBottom list. The item offset is added before the sign and so follows the scroll
        // direction.
        at = {o.x, mViewType == LoopListViewType::TopToBottom ? -y : y};
    } else {
        const float x = GetItemPosX(posIndex) + o.x;
        at = {mViewType == LoopListViewType::RightToLeft ? -x : x, o.y};
    }
    // Written after the callback has returned: the callback must use the index it is given and not
    // the fields of the item, which may still describe an earlier use. GetLoopItem relies on these
    // values.
    loopItem->PosIndex = posIndex;
    loopItem->ItemIndex = item;
    // Titles have no sub-items; only content lines get them.
    if (!enableSubItemMode || isTitle || !mOnGetSubItemByIndex) return;
    SubItemsOfLine(item, key, scratchSubs_);
    const int count = static_cast<int>(scratchSubs_.size());
    for (int place = 0; place < count; ++place) {
        const int sub = scratchSubs_[static_cast<size_t>(place)];
        if (Diagnostics())
            engine::Log::Info("ShownewItem, itemIndex = " + std::to_string(item) +
                              ", 显示子物体:subItemIndex = " + std::to_string(sub));
        VNLoopItem* subItem = mOnGetSubItemByIndex(*this, sub, loopItem, key);
        // A sub-item the callback declines leaves its slot empty; the others keep their places,
        // because place and count do not change.
        if (!subItem) continue;
        subItem->PosIndex = posIndex;
        subItem->SubItemIndex = sub;
        subItem->ItemIndex = item;
        // The count of this line is passed along so that Middle can choose the table for a partly
        // filled line.
        SetSubItemPos(subItem, place, count);
    }
}

// Meant for the item callback, which gets its item here. Before a successful Init there is no pool
// and the answer is null, as in NewSubLoopItem.
VNLoopItem* VNLoopListView::NewLoopItem(VNLoopItemType itemType) {
    return mPool ? mPool->GetLoopItem(itemType) : nullptr;
}

VNLoopItem* VNLoopListView::NewSubLoopItem(VNLoopItem* parentItem) {
    return mPool ? mPool->GetSubLoopItem(parentItem) : nullptr;
}

// Searches the pool's live items one by one. An item that is scrolled out of view and recycled is
// not found, so callers must expect null even for a valid index.
VNLoopItem* VNLoopListView::GetLoopItem(int index) const {
    if (!mPool) return nullptr;
    for (const auto& item : mPool->LoopItemPoolList())
        if (item->IsLive() && item->ItemIndex == index) return item.get();
    return nullptr;
}

// ------------------------------------------------------------------ scroll view access

float VNLoopListView::AxisContentPos() const {
    if (!contentRect) return 0;
    const Vector2 p = contentRect->Transform().anchoredPosition;
    return isTopBottom() ? p.y : p.x;
}

// Changes only the coordinate along the scroll direction and leaves the other one alone.
void VNLoopListView::SetAxisContentPos(float value) {
    if (!contentRect) return;
    Vector2& p = contentRect->Transform().anchoredPosition;
    (isTopBottom() ? p.y : p.x) = value;
}

// sizeDelta is the real length here because SetLoopItem anchors the content to a single point;
// with stretched anchors it would be a difference to the parent's size.
float VNLoopListView::ContentLength() const {
    if (!contentRect) return 0;
    const Vector2 s = contentRect->Transform().sizeDelta;
    return isTopBottom() ? s.y : s.x;
}

// Measured from the owner's rectangle at each call, unlike ViewPortHeight and ViewPortWidth, which
// can be set by hand.
float VNLoopListView::ScrollRectLength() const {
    const Vector2 s = engine::ui::RectSize(*Owner());
    return isTopBottom() ? s.y : s.x;
}

// Answers 0 without a scroll view, which callers cannot tell from a true position of 0.
float VNLoopListView::NormalizedAxis() const {
    if (!mScrollRect) return 0;
    const Vector2 n = mScrollRect->NormalizedPosition();
    return isTopBottom() ? n.y : n.x;
}

void VNLoopListView::SetNormalizedAxis(float value) {
    if (!mScrollRect) return;
    if (isTopBottom())
        mScrollRect->SetVerticalNormalizedPosition(value);
    else
        mScrollRect->SetHorizontalNormalizedPosition(value);
}

void VNLoopListView::SetScrollMovement(engine::ui::ScrollMovement movement) {
    if (mScrollRect) mScrollRect->movementType = movement;
}

}  // namespace GameFrameWork

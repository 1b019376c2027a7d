#pragma once
// The recycling list view: sits on the object of an engine scroll view and
// shows a long list with a handful of live items. Items near the visible
// window exist; items that scroll far away are hidden and reused. On top of
// that: title items, groups folded to their title, content lines carrying a
// row of sub-items, an endless (wrap-around) mode, moves to an item, and
// snapping of the nearest item to an edge after a drag.
//
// The view never fills an item itself: it asks the screen's callback, which
// takes an item with NewLoopItem / NewSubLoopItem, fills it and returns it.
//
// Sections (each in its own file): index arithmetic (VNLoopListViewIndex.cpp);
// initialisation, layout and placement (VNLoopListView.cpp); scrolling,
// recycling, refresh and folding (VNLoopListViewScroll.cpp); the endless mode,
// moves and snapping (VNLoopListViewMove.cpp).

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Events.h"
#include "engine/ui/ScrollView.h"
#include "framework/listview/VNLoopItem.h"
#include "framework/listview/VNLoopPool.h"

namespace GameFrameWork {

class VNLoopListView;

using delGetItemByIndex = std::function<VNLoopItem*(VNLoopListView& loopListView, int itemIndex,
                                                    bool isTitle, int groupIndex)>;
using delGetSubItemByIndex = std::function<VNLoopItem*(
    VNLoopListView& loopListView, int subItemIndex, VNLoopItem* contentItem, int groupIndex)>;
// The anchored position of the sub-item at a 0-based place in its line.
using delGetSubItemPosBySort = std::function<engine::Vector2(int sort)>;

class VNLoopListView : public engine::Component,
                       public engine::ui::BeginDragHandler,
                       public engine::ui::EndDragHandler {
  public:
    static constexpr float Unset = -std::numeric_limits<float>::infinity();

    // ---- settings (a screen may change them before Init) ----
    LoopListViewType mViewType = LoopListViewType::BottomToTop;
    float ViewPortHeight = Unset, ViewPortWidth = Unset;  // Unset: the scroll view's size
    int MoveCheckThreshold = 200;  // content travel between two window checks
    int TotalItemCount = 0;
    float TopBlankSpace_Y = 0, BottomBlankSpace_Y = 0, LeftBlankSpace_X = 0, RightBlankSpace_X = 0;
    float TitleItemHeight = Unset, TitleItemWidth = Unset;  // Unset: the template's size
    engine::Vector2 TitleItemOffset;
    float ContentItemHeight = Unset, ContentItemWidth = Unset;
    engine::Vector2 ContentItemOffset;
    float ItemSpace_Y = 0, ItemSpace_X = 0;
    float RecycleDistance = 500;  // items this far outside the window are recycled
    float NewItemDistance = 400;  // items are created up to this far outside it
    int oneLineSubCount = 1;
    SubItemAlignType subItemAlignType = SubItemAlignType::None;
    int totalSubItemCount = 0;
    float SubContentItemHeight = Unset, SubContentItemWidth = Unset;
    engine::Vector2 SubContentItemDeltaPos;
    bool EnableHeadToTail = false;

    // ---- initialisation (VNLoopListView.cpp); each form once per view ----
    void Init(int totalCount, LoopListViewType viewType, delGetItemByIndex onGetItemByIndex,
              engine::SceneObject* contentLine);
    void Init(int totalCount, LoopListViewType viewType, delGetItemByIndex onGetItemByIndex,
              engine::SceneObject* contentLine, engine::SceneObject* titleLine,
              std::vector<int>* titleIndex);
    void Init(int totalCount, LoopListViewType viewType, delGetItemByIndex onGetItemByIndex,
              engine::SceneObject* contentLine, engine::SceneObject* titleLine,
              const std::map<int, int>* titleIndex);
    void Init(int subItemCount, int oneLineCount, LoopListViewType viewType,
              delGetItemByIndex onGetItemByIndex, delGetSubItemByIndex onGetSubItemByIndex,
              engine::SceneObject* contentLine, engine::SceneObject* subContentItem,
              SubItemAlignType alignType);
    void Init(const std::map<int, int>& subItemGroupInfo, int oneLineCount,
              LoopListViewType viewType, delGetItemByIndex onGetItemByIndex,
              delGetSubItemByIndex onGetSubItemByIndex, engine::SceneObject* contentLine,
              engine::SceneObject* subContentItem, engine::SceneObject* titleLine,
              SubItemAlignType alignType);

    // ---- items for the callbacks ----
    VNLoopItem* NewLoopItem(VNLoopItemType itemType);
    VNLoopItem* NewSubLoopItem(VNLoopItem* parentItem);
    // The first live item showing that item index, or null.
    VNLoopItem* GetLoopItem(int index) const;
    VNLoopPool* Pool() const { return mPool.get(); }
    engine::ui::ScrollView* ScrollRect() const { return mScrollRect.Get(); }
    bool isTopBottom() const {
        return mViewType == LoopListViewType::BottomToTop ||
               mViewType == LoopListViewType::TopToBottom;
    }

    // ---- titles and groups (VNLoopListViewIndex.cpp) ----
    // Keeps that very list: later changes by the caller show through.
    void SetTitleItemIndex(std::vector<int>* titleIndex);
    void SetTitleItemIndex(const std::map<int, int>* groupTitles);
    void SetTitleItemIndex_SubItemMode(const std::map<int, int>* groupSubCounts, int n);
    void ReSetTitleItemIndex(std::vector<int>* titleIndex) {
        if (titleIndex) SetTitleItemIndex(titleIndex);
    }
    void ReSetTitleItemIndex(const std::map<int, int>* groupTitles) {
        if (groupTitles) SetTitleItemIndex(groupTitles);
    }
    void SetLoopGroupData();
    std::vector<VNLoopItemGroup>* LoopGroup() { return loopGroup_ ? &*loopGroup_ : nullptr; }
    void SetUseLoopGroup(bool grouped) { useLoopGroup = grouped; }

    bool IsItemTitle(int itemIndex) const;
    VNLoopItemGroup* GetGroupInfo(int itemIndex);
    int GetFoldedItemCount() const;
    int DisplayableItemCount() const { return TotalItemCount - GetFoldedItemCount(); }
    int GetMiddleUnFoldItemIndex() const;
    int ItemToPosIndex(int item) const;
    int PosToItemIndex(int pos) const;
    int PosToShownIndex(int pos) const;
    int ShownToPosIndex(int shown) const;
    int GetNextUnFoldedPosIndex(int pos) const;
    int GetPreviousUnFoldedPosIndex(int pos) const;
    std::vector<int> GetSubItemIndexByItemIndex(int itemIndex, int groupIndex) const;
    int GetItemIndexBySubItemIndex(int subItem) const;

    // ---- layout (VNLoopListView.cpp) ----
    void SetCustomSubItemPos(delGetSubItemPosBySort getSubItemPos);
    void SetSubItemPos(VNLoopItem* subItem, int sort, int subItemCount);
    float GetItemPosY(int posIndex) const;
    float GetItemPosX(int posIndex) const;
    float GetItemSize(int itemIndex) const;
    void SetContentSize();
    void ShowNewItem(int posIndex);
    // Puts the anchors on one point without moving the rectangle; a pivot with
    // an Unset component stays as it is.
    static void ResetAnchorAndPivot(engine::SceneObject* rectTrans, engine::Vector2 anchorCenter,
                                    engine::Vector2 pivotVec);

    // ---- scrolling, refresh and folding (VNLoopListViewScroll.cpp) ----
    void OnScrollRectPosChanged(engine::Vector2 value);
    void CheckLoopItem();
    void RefreshAllItemByContentPos();
    void CheckIfNeedRecycle();
    bool ItemNeedRecycle(const VNLoopItem& item) const;
    void CheckIfNeedCreateItem();
    void RefreshLoopListView() { RefreshLoopListView(false, -1, Unset); }
    // Re-sizes the content; with keepMinItemPlace, shifts it so that item
    // preMinShownItemIndex stands where it stood (at preMinShownPosition).
    void RefreshLoopListView(bool keepMinItemPlace, int preMinShownItemIndex,
                             float preMinShownPosition);
    bool IsShownInViewPort(int itemIndex, bool halfJudge) const;
    bool IsShownInScrollView_Y(int posIndex, bool halfJudge) const;
    bool IsShownInScrollView_X(int posIndex, bool halfJudge) const;
    void FoldGroup(int groupIndex);
    void UnFoldGroup(int groupIndex);
    void FoldGroup(VNLoopItemGroup* group) { SetFold(group, true); }
    void UnFoldGroup(VNLoopItemGroup* group) { SetFold(group, false); }
    void SwitchGroupFoldState(int groupIndex);
    int MinActiveItemIndex() const;
    int MaxActiveItemIndex() const;
    // The visible window on the list's axis, from the content's start edge.
    float contentPosY_min() const;
    float contentPosY_max() const;
    float contentPosX_min() const;
    float contentPosX_max() const;

    // ---- endless mode (VNLoopListViewMove.cpp) ----
    void EnableHeadToTailMode(engine::Vector2 viewPortSize,
                              engine::ui::ScrollMovement moveTypeWhenDisable);
    void DisableHeadToTailMode();
    void CheckIfNeedReverse(engine::Vector2 value);
    void EnableScrollRectAfterReverse();
    bool IsHeadTailReverse() const { return isHeadTailReverse; }

    // ---- moves and snapping (VNLoopListViewMove.cpp) ----
    // The normalised scroll position that shows position `index` at movePos.
    float GetItemPercentage(int index, LoopItemMovePos movePos) const;
    void TeleportToItem(int itemIndex, LoopItemMovePos movePos, bool needUnFold,
                        std::function<void()> moveFinishCallBack = nullptr);
    void TeleportToSubItem(int subItemTotalIndex, LoopItemMovePos movePos, bool needUnFold,
                           std::function<void()> moveFinishCallBack = nullptr);
    void TeleportToSubItem(int groupIndex, int subItemIndex, LoopItemMovePos movePos,
                           bool needUnFold, std::function<void()> moveFinishCallBack = nullptr);
    void TeleportToTitle(int groupIndex, LoopItemMovePos movePos, bool needUnFold,
                         std::function<void()> moveFinishCallBack = nullptr);
    void SmoothMoveToItem(int itemIndex, float moveDuration, LoopItemMovePos movePos,
                          bool needUnFold, engine::tween::Ease moveEase,
                          std::function<void()> moveFinishCallBack, bool alwaysDoFullMove,
                          float maxSmoothDistance);
    void SmoothMoveToSubItem(int subItemTotalIndex, float moveDuration, LoopItemMovePos movePos,
                             bool needUnFold, engine::tween::Ease moveEase,
                             std::function<void()> moveFinishCallBack, bool alwaysDoFullMove,
                             float maxSmoothDistance);
    void SmoothMoveToSubItem(int groupIndex, int subItemIndex, float moveDuration,
                             LoopItemMovePos movePos, bool needUnFold, engine::tween::Ease moveEase,
                             std::function<void()> moveFinishCallBack, bool alwaysDoFullMove,
                             float maxSmoothDistance);
    void SmoothMoveToTitle(int groupIndex, float moveDuration, LoopItemMovePos movePos,
                           engine::tween::Ease moveEase, std::function<void()> moveFinishCallBack,
                           bool alwaysDoFullMove, float maxSmoothDistance);
    static engine::tween::Ease GetReverseEase(engine::tween::Ease ease) {
        return engine::tween::ReverseEase(ease);
    }
    void EnableAutoAttachMode(bool isAttachToStartEdge, float moveDuration,
                              engine::tween::Ease moveEase);
    void DisableAutoAttachMode() { enableAutoAttach = false; }
    bool IsDoMoving() const { return isDoMoving; }

    // ---- engine hooks ----
    void OnBeginDrag(const engine::ui::PointerEvent& eventData) override;
    void OnEndDrag(const engine::ui::PointerEvent& eventData) override;
    void Update() override { EnableScrollRectAfterReverse(); }

  private:
    void InitListView(LoopListViewType viewType, delGetItemByIndex onGetItemByIndex,
                      delGetSubItemByIndex onGetSubItemByIndex, engine::SceneObject* contentLine,
                      engine::SceneObject* titleLine, engine::SceneObject* subContentItem);
    void SetLoopItem(engine::SceneObject* contentLine, engine::SceneObject* titleLine,
                     engine::SceneObject* subContentItem);
    void CalCulateSubItemPosList();
    void SubItemsOfLine(int itemIndex, int groupIndex, std::vector<int>& out) const;
    bool Reversed() const { return EnableHeadToTail && isHeadTailReverse; }
    bool Grouped() const { return useLoopGroup && loopGroup_.has_value(); }
    bool StartsAtFarSide() const {  // TopToBottom and RightToLeft: positive anchored positions
        return mViewType == LoopListViewType::TopToBottom ||
               mViewType == LoopListViewType::RightToLeft;
    }
    float ItemPos(int posIndex) const {
        return isTopBottom() ? GetItemPosY(posIndex) : GetItemPosX(posIndex);
    }
    float AxisContentPos() const;
    void SetAxisContentPos(float value);
    float ContentLength() const;
    float ViewPortLength() const { return isTopBottom() ? ViewPortHeight : ViewPortWidth; }
    float ScrollRectLength() const;
    float WindowMin() const { return isTopBottom() ? contentPosY_min() : contentPosX_min(); }
    float WindowMax() const { return isTopBottom() ? contentPosY_max() : contentPosX_max(); }
    VNLoopItem* NearItem() const;
    VNLoopItem* FarItem() const;
    float Leading(const VNLoopItem& i) const {
        return isTopBottom() ? i.itemPosY_min() : i.itemPosX_min();
    }
    float Trailing(const VNLoopItem& i) const {
        return isTopBottom() ? i.itemPosY_max() : i.itemPosX_max();
    }
    float NormalizedAxis() const;
    void SetNormalizedAxis(float value);
    void SetFold(VNLoopItemGroup* group, bool folded);
    void SetScrollMovement(engine::ui::ScrollMovement movement);
    // Runs a normalised-position tween; completion runs `done`, a kill only
    // clears the moving flag.
    engine::tween::Tween MoveTween(float from, float to, float duration, engine::tween::Ease ease,
                                   std::function<void()> done);

    engine::Handle<engine::ui::ScrollView> mScrollRect;
    engine::Handle<engine::SceneObject> contentRect;
    std::unique_ptr<VNLoopPool> mPool;
    std::vector<int>* mTitleItemIndexList = nullptr;  // the caller's list, or ownTitles_
    std::vector<int> ownTitles_;
    std::optional<std::vector<VNLoopItemGroup>> loopGroup_;
    std::map<VNLoopItemType, engine::SceneObject*> LoopTypeDic;
    delGetItemByIndex mOnGetItemByIndex;
    delGetSubItemByIndex mOnGetSubItemByIndex;
    delGetSubItemPosBySort GetSubItemPosBySort;
    bool hasInit = false;
    int valueListener_ = 0;  // the subscription to the scroll view's position changes
    bool enableSubItemMode = false;
    bool useLoopGroup = false;
    std::vector<engine::Vector2> subItemPosList_;
    std::map<int, std::vector<engine::Vector2>> middleSubItemPos_;
    float contentRectPos_X = 0, contentRectPos_Y = 0;
    bool isDoMoving = false;
    bool enableAutoAttach = false;
    bool attachToStartEdge = false;
    float attachMoveDuration = 0;
    engine::tween::Ease attachMoveEase = engine::tween::Ease::Linear;
    std::optional<engine::ui::PointerEvent> beginDragData;
    bool needHeadTailWhenEnoughLength = false;
    engine::ui::ScrollMovement moveTypeWhenDisableHT = engine::ui::ScrollMovement::Elastic;
    float headToTailMinLengthRate = 2.5f;
    bool isHeadTailReverse = false;
    bool scrollRectNeedEnable = false;
    engine::Vector2 scrollRectVelocity;
    // Scratch lists kept between calls, so that a scrolling frame allocates nothing.
    mutable std::vector<int> scratchA_, scratchB_;
    std::vector<int> scratchSubs_;
    std::vector<int> scratchPositions_;
};

}  // namespace GameFrameWork

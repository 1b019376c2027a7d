#pragma once
// The records of the recycling list view: index spaces, item kinds, directions,
// one live or idle item and one group.
//
// Index spaces (all start at 1; 0 and below mean none): the item index is the
// data order the screen's callbacks see; the position index is the layout
// order (the item index, rotated while the endless mode is reversed); the
// shown index counts displayed items only (folded content has none); the
// sub-item index counts every sub-item of the list across groups.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace GameFrameWork {

enum class VNLoopItemType : std::int32_t { TitleItem = 0, ContentItem = 1, SubContentItem = 2 };
// The edge of the first item: 0 and 1 are vertical lists, 2 and 3 horizontal.
enum class LoopListViewType : std::int32_t {
    BottomToTop = 0,
    TopToBottom = 1,
    LeftToRight = 2,
    RightToLeft = 3
};
enum class SubItemAlignType : std::int32_t {
    Top = 0,
    Middle = 1,
    Bottom = 2,
    Right = 3,
    Left = 4,
    Custom = 5,
    None = 6
};
// Where a moved-to item ends up in the viewport.
enum class LoopItemMovePos : std::int32_t { Top = 0, Middle = 1, Bottom = 2, Right = 3, Left = 4 };

// One item of a list. Owned by the list's pool; never destroyed while the list lives.
class VNLoopItem {
  public:
    int ItemIndex = 0;
    int PosIndex = 0;
    int SubItemIndex = 0;
    VNLoopItemType ItemType = VNLoopItemType::ContentItem;
    engine::Handle<engine::SceneObject> ItemObj;  // live while this object is active
    std::vector<VNLoopItem*> SubItemList;         // content items: the attached sub-items

    engine::SceneObject* RectTrans() const { return ItemObj.Get(); }
    bool IsLive() const {
        engine::SceneObject* o = ItemObj.Get();
        return o && o->ActiveSelf();
    }
    // Leading and trailing edge distances from the content's start edge: items
    // are anchored and pivoted on that edge, so the anchored position is the
    // leading edge whatever the direction.
    float itemPosY_min() const { return std::fabs(ItemObj->Transform().anchoredPosition.y); }
    float itemPosY_max() const { return itemPosY_min() + ItemObj->Transform().sizeDelta.y; }
    float itemPosX_min() const { return std::fabs(ItemObj->Transform().anchoredPosition.x); }
    float itemPosX_max() const { return itemPosX_min() + ItemObj->Transform().sizeDelta.x; }
};

// One group of a grouped list: a title and the content items after it.
struct VNLoopItemGroup {
    int GroupIndex = 0;      // the caller's key; groups are keyed 1, 2, 3, … in order
    int TitleItemIndex = 0;  // item index of its title
    int LastItemIndex = 0;   // item index of its last content item
    int SubItemCount = 0;    // sub-item mode: sub-items in the group
    bool IsFolded = false;   // only the title is displayed

    int ItemCount() const { return std::abs(LastItemIndex - TitleItemIndex); }
};

}  // namespace GameFrameWork

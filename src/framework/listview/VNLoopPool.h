#pragma once
// Every scene object of one list view: copies of the title, content and
// sub-item templates, shown while live and hidden when recycled. The oldest
// idle item of a kind is reused first; the pool never shrinks, so it grows to
// the most items that were ever live at once.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/listview/VNLoopItem.h"

namespace GameFrameWork {

class VNLoopPool {
  public:
    // Most items one window check creates in one direction.
    int MaxContentItemCount = 15;
    int MaxTitleItemCount = 15;
    // The child of a content item's object under which its sub-items hang.
    static constexpr const char* SubItemRootName = "VNSubItemRoot";

    // Hides every template; copies are made under `parent` (the list's content).
    VNLoopPool(std::map<VNLoopItemType, engine::SceneObject*> loopObjectTypeDic,
               engine::SceneObject* parent);

    // The first idle item of the kind in creation order, shown; else a new one.
    VNLoopItem* GetLoopItem(VNLoopItemType itemType);
    VNLoopItem* CreateNewLoopItem(VNLoopItemType itemType);
    // An idle sub-item (of any former content item) moved under `parent`'s
    // sub-item root and attached to it; else a new one.
    VNLoopItem* GetSubLoopItem(VNLoopItem* parent);
    VNLoopItem* CreateNewSubLoopItem(VNLoopItem* parent);
    // Hides the item (first its sub-items, which go back under the content) and
    // stops the tweens on them. The item keeps its content until filled again.
    void RecycleObject(VNLoopItem* item);
    void RecycleAllObject();
    int GetCurEnableItemCount() const;

    // Among live items: near = smallest trailing edge, far = largest leading
    // edge; the first in creation order on a tie; null when none is live. The
    // direction does not change the answer.
    VNLoopItem* GetNearLoopItem_Y(LoopListViewType viewType) const;
    VNLoopItem* GetFarLoopItem_Y(LoopListViewType viewType) const;
    VNLoopItem* GetNearLoopItem_X(LoopListViewType viewType) const;
    VNLoopItem* GetFarLoopItem_X(LoopListViewType viewType) const;

    const std::vector<std::unique_ptr<VNLoopItem>>& LoopItemPoolList() const { return loopItems_; }
    const std::vector<std::unique_ptr<VNLoopItem>>& SubLoopItemPoolList() const {
        return subItems_;
    }

  private:
    engine::SceneObject* Template(VNLoopItemType type) const;

    std::map<VNLoopItemType, engine::Handle<engine::SceneObject>> LoopObjectTypeDic;
    engine::Handle<engine::SceneObject> loopParent;
    std::vector<std::unique_ptr<VNLoopItem>> loopItems_;
    std::vector<std::unique_ptr<VNLoopItem>> subItems_;
};

}  // namespace GameFrameWork

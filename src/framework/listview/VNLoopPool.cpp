/*
 * Hands out list items by looking for a hidden one first and cloning a template when none fits, so
 * an object's active flag marks it as in use. Main items and sub-items sit in two separate vectors
 * that own them, and callers get raw pointers, which stay valid as the vectors grow because each
 * item has its own allocation. A sub-item is also listed in its parent's SubItemList, the path by
 * which RecycleObject finds and frees it. The near and far lookups share one search over the main
 * items alone.
 */
#include "framework/listview/VNLoopPool.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Clone.h"

namespace GameFrameWork {

using engine::SceneObject;

VNLoopPool::VNLoopPool(std::map<VNLoopItemType, SceneObject*> loopObjectTypeDic,
                       SceneObject* parent)
    : loopParent(parent) {
    for (auto& [type, object] : loopObjectTypeDic) {
        // A null template is stored too; Template then answers null for it, as for a kind that was
        // never registered.
        LoopObjectTypeDic[type] = object;
        if (object) object->SetActive(false);
    }
}

SceneObject* VNLoopPool::Template(VNLoopItemType type) const {
    auto it = LoopObjectTypeDic.find(type);
    return it == LoopObjectTypeDic.end() ? nullptr : it->second.Get();
}

VNLoopItem* VNLoopPool::GetLoopItem(VNLoopItemType itemType) {
    for (const auto& item : loopItems_) {
        SceneObject* o = item->ItemObj.Get();
        // An entry whose object is gone is passed over but stays in the vector.
        if (o && !o->ActiveSelf() && item->ItemType == itemType) {
            o->SetActive(true);
            return item.get();
        }
    }
    return CreateNewLoopItem(itemType);
}

VNLoopItem* VNLoopPool::CreateNewLoopItem(VNLoopItemType itemType) {
    SceneObject* tpl = Template(itemType);
    // A screen asking for a kind it registered no template for is its own error.
    if (!tpl) return nullptr;
    SceneObject* copy = engine::ui::Instantiate(*tpl, loopParent.Get());
    auto item = std::make_unique<VNLoopItem>();
    item->ItemType = itemType;
    item->ItemObj = copy;
    // The constructor hid the template, so the copy is shown explicitly.
    copy->SetActive(true);
    loopItems_.push_back(std::move(item));
    return loopItems_.back().get();
}

VNLoopItem* VNLoopPool::GetSubLoopItem(VNLoopItem* parent) {
    if (!parent || !parent->ItemObj) return nullptr;
    for (const auto& item : subItems_) {
        SceneObject* o = item->ItemObj.Get();
        if (!o || o->ActiveSelf()) continue;
        SceneObject* root = parent->ItemObj->FindChild(SubItemRootName);
        o->SetParent(root ? root : parent->ItemObj.Get());
        // Without this entry RecycleObject would not reach the sub-item, and it would stay active
        // and never be reused.
        parent->SubItemList.push_back(item.get());
        o->SetActive(true);
        return item.get();
    }
    return CreateNewSubLoopItem(parent);
}

VNLoopItem* VNLoopPool::CreateNewSubLoopItem(VNLoopItem* parent) {
    SceneObject* tpl = Template(VNLoopItemType::SubContentItem);
    if (!tpl || !parent || !parent->ItemObj) return nullptr;
    SceneObject* root = parent->ItemObj->FindChild(SubItemRootName);
    SceneObject* copy = engine::ui::Instantiate(*tpl, root ? root : parent->ItemObj.Get());
    auto item = std::make_unique<VNLoopItem>();
    item->ItemType = VNLoopItemType::SubContentItem;
    item->ItemObj = copy;
    copy->SetActive(true);
    subItems_.push_back(std::move(item));
    parent->SubItemList.push_back(subItems_.back().get());
    return subItems_.back().get();
}

void VNLoopPool::RecycleObject(VNLoopItem* item) {
    if (!item) return;
    for (VNLoopItem* sub : item->SubItemList) {
        if (SceneObject* o = sub->ItemObj.Get()) {
            o->SetParent(loopParent.Get());
            engine::tween::Kill(o);
            o->SetActive(false);
        }
    }
    // A freed sub-item may go to another parent next. If A still listed a sub-item now held by B,
    // recycling A again would hide it under B.
    item->SubItemList.clear();
    if (SceneObject* o = item->ItemObj.Get()) {
        engine::tween::Kill(o);
        o->SetActive(false);
    }
}

void VNLoopPool::RecycleAllObject() {
    // Sub-items are reached through their parents' lists; items already hidden go through again
    // without harm to others, since their lists are empty.
    for (const auto& item : loopItems_) RecycleObject(item.get());
}

int VNLoopPool::GetCurEnableItemCount() const {
    int n = 0;
    for (const auto& item : loopItems_) n += item->IsLive() ? 1 : 0;
    return n;
}

namespace {

template <class Key>
VNLoopItem* Best(const std::vector<std::unique_ptr<VNLoopItem>>& items, Key key, bool smallest) {
    VNLoopItem* best = nullptr;
    float bestValue = 0;
    for (const auto& item : items) {
        if (!item->IsLive()) continue;
        float v = key(*item);
        // The first live item is taken whatever its value, so the initial 0 is never compared. For
        // the smallest of 300, 120, 120 the second item wins, as 120 < 120 is false for the third.
        if (!best || (smallest ? v < bestValue : v > bestValue)) {
            best = item.get();
            bestValue = v;
        }
    }
    return best;
}

}  // namespace

VNLoopItem* VNLoopPool::GetNearLoopItem_Y(LoopListViewType) const {
    return Best(
        loopItems_, [](const VNLoopItem& i) { return i.itemPosY_max(); }, true);
}
VNLoopItem* VNLoopPool::GetFarLoopItem_Y(LoopListViewType) const {
    return Best(
        loopItems_, [](const VNLoopItem& i) { return i.itemPosY_min(); }, false);
}
VNLoopItem* VNLoopPool::GetNearLoopItem_X(LoopListViewType) const {
    return Best(
        loopItems_, [](const VNLoopItem& i) { return i.itemPosX_max(); }, true);
}
VNLoopItem* VNLoopPool::GetFarLoopItem_X(LoopListViewType) const {
    return Best(
        loopItems_, [](const VNLoopItem& i) { return i.itemPosX_min(); }, false);
}

}  // namespace GameFrameWork

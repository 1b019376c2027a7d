/*
 * Copies a scene subtree in passes: CopyTree builds the objects and records each original with its
 * copy, then Instantiate lets the Copyable components add themselves to those copies. RemapCopy
 * runs last, when the CopyMap is full. Alongside, a table from component address to UiComponent is
 * filled by the constructor, emptied by the destructor and read by UiComponent::Of.
 */
#include "engine/ui/Clone.h"

#include <vector>

#include "engine/SceneObject.h"

namespace engine::ui {

namespace {
// Main thread only, like the rest of the UI.
std::unordered_map<const Component*, UiComponent*>& UiComponents() {
    static std::unordered_map<const Component*, UiComponent*> all;
    return all;
}
}  // namespace

UiComponent::UiComponent(UiRole role) : role_(role) {
    UiComponents()[static_cast<const Component*>(this)] = this;
}

UiComponent::~UiComponent() {
    // Erased so that another component later built at this address is not taken for this one.
    UiComponents().erase(static_cast<const Component*>(this));
}

UiComponent* UiComponent::Of(const Component* c) {
    auto& all = UiComponents();
    auto it = all.find(c);
    return it == all.end() ? nullptr : it->second;
}

SceneObject* CopyMap::Map(SceneObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
}

Component* CopyMap::MapComponent(Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : it->second;
}

namespace {

// Works parent first, so `order` lists an object before its children. Children awaiting
// destruction are left out with everything below them.
void CopyTree(const SceneObject& from, SceneObject& to, CopyMap& map,
              std::unordered_map<const SceneObject*, SceneObject*>& objects,
              std::vector<std::pair<const SceneObject*, SceneObject*>>& order) {
    to.Transform() = from.Transform();
    objects[&from] = &to;
    order.emplace_back(&from, &to);
    for (size_t i = 0; i < from.ChildCount(); ++i) {
        const SceneObject* child = from.Child(i);
        if (child->IsDestroyPending()) continue;
        SceneObject* copy = CreateObject(child->Name(), &to);
        copy->SetActive(child->ActiveSelf());
        CopyTree(*child, *copy, map, objects, order);
    }
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent,
                         const std::string* name) {
    SceneObject* root = CreateObject(name ? *name : original.Name() + "(Clone)", parent);
    // Inactive while being built: hooks see complete settings when it switches on.
    root->SetActive(false);
    CopyMap map;
    std::vector<std::pair<const SceneObject*, SceneObject*>> order;
    CopyTree(original, *root, map, map.objects_, order);
    std::vector<std::pair<Copyable*, Component*>> copies;
    for (auto& [from, to] : order) {
        for (size_t i = 0; i < from->ComponentCount(); ++i) {
            Component* c = from->ComponentAt(i);
            if (c->IsDestroyPending()) continue;
            auto* copyable = dynamic_cast<Copyable*>(c);
            if (!copyable) continue;
            // A null result keeps the component out of the map, so references to it stay on the
            // original.
            if (Component* made = copyable->CopyTo(*to)) {
                made->SetEnabled(c->Enabled());
                map.components_[c] = made;
                if (auto* madeCopyable = dynamic_cast<Copyable*>(made))
                    copies.emplace_back(madeCopyable, made);
            }
        }
    }
    // A separate pass, since a reference may point to a component copied later in `order`;
    // remapping inside the loop above would leave it on the original.
    for (auto& [copyable, made] : copies) copyable->RemapCopy(map);
    root->SetActive(original.ActiveSelf());
    return root;
}

}  // namespace engine::ui

#pragma once
// Searches of the scene tree by name, used by screens and managers to reach
// the elements of their layouts.

#include <string_view>
#include <vector>

#include "engine/SceneObject.h"

namespace GameFrameWork {

class SceneObjectHelper {
  public:
    SceneObjectHelper() = delete;

    // The first descendant named `childName` in a depth-first walk that, at each
    // node, checks the direct children before descending; a name with "/" is a
    // path of child names. Null when `parent` is null or nothing matches.
    static engine::SceneObject* FindTheChildNode(const engine::SceneObject* parent,
                                                 std::string_view childName);

    // That component of the found node; null also when the node is not found.
    template <class T>
    static T* GetTheChildNodeComponetScripts(const engine::SceneObject* parent,
                                             std::string_view childName) {
        engine::SceneObject* node = FindTheChildNode(parent, childName);
        return node ? node->GetComponent<T>() : nullptr;
    }

    // Destroys every component T of the found node and adds a new one; null when
    // the node is not found.
    template <class T>
    static T* AddChildNodeCompnent(const engine::SceneObject* parent, std::string_view childName) {
        engine::SceneObject* node = FindTheChildNode(parent, childName);
        if (!node) return nullptr;
        while (T* old = node->GetComponent<T>()) engine::Destroy(old);
        return node->AddComponent<T>();
    }

    // Re-parents `child` under `parent` and resets its local placement (position
    // zero, scale one, no rotation).
    static void AddChildNodeToParentNode(engine::SceneObject* parent, engine::SceneObject* child);
};

}  // namespace GameFrameWork

/*
 * Name lookup here walks the scene tree by recursion: each node tries the whole name or path from
 * itself, then hands the same search to its children in index order and stops at the first hit.
 */
#include "framework/ui/SceneObjectHelper.h"

#include "engine/ui/Geometry.h"

namespace GameFrameWork {

namespace {

// A direct child, or the end of a path of child names.
engine::SceneObject* DirectChild(const engine::SceneObject& parent, std::string_view name) {
    const engine::SceneObject* node = &parent;
    size_t start = 0;
    while (node) {
        size_t slash = name.find('/', start);
        // For "A/B" the first pass takes "A" and moves start to 2, and the second takes "B" and
        // ends. A missing step leaves node null, which stops the loop.
        std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        node = node->FindChild(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<engine::SceneObject*>(node);
}

}  // namespace

engine::SceneObject* SceneObjectHelper::FindTheChildNode(const engine::SceneObject* parent,
                                                         std::string_view childName) {
    if (!parent) return nullptr;
    if (engine::SceneObject* found = DirectChild(*parent, childName)) return found;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (engine::SceneObject* found = FindTheChildNode(parent->Child(i), childName))
            return found;
    return nullptr;
}

void SceneObjectHelper::AddChildNodeToParentNode(engine::SceneObject* parent,
                                                 engine::SceneObject* child) {
    if (!child) return;
    // The parent is set first because the placement below is local, so it has to be measured
    // against the new parent.
    child->SetParent(parent);
    engine::ui::SetLocalPosition(*child, {0, 0});
    child->Transform().localZ = 0;
    child->Transform().localScale = engine::Vector3::One();
    child->Transform().localRotation = 0;
}

}  // namespace GameFrameWork

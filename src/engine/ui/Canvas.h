#pragma once
// Canvases (drawing order), canvas groups (alpha and input for a subtree) and
// rectangular masks (clipping, as the viewport of a scroll view does).

#include "engine/Component.h"
#include "engine/ui/Clone.h"

namespace engine::ui {

// A root canvas, or a nested one with overrideSorting, sorts its subtree by
// (sortingLayer, sortingOrder), ascending: higher values draw on top. A nested
// canvas without overrideSorting draws with its parent canvas in tree order.
class Canvas : public UiComponent {
  public:
    Canvas() : UiComponent(UiRole::Canvas) {}
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool overrideSorting = false;

    Component* CopyTo(SceneObject& copy) const override;
};

// Alpha multiplies into every graphic below. With interactable off, selectables
// below do not react; with blocksRaycasts off, graphics below are not hit and the
// pointer passes through to what lies behind. ignoreParentGroups cuts the chain.
class CanvasGroup : public UiComponent {
  public:
    CanvasGroup() : UiComponent(UiRole::Group) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    Component* CopyTo(SceneObject& copy) const override;
};

// Clips drawing and pointer hits of its subtree to its own rectangle, turned
// with it (a tilted bottle's glass keeps its liquid inside).
class RectMask : public UiComponent {
  public:
    RectMask() : UiComponent(UiRole::Mask) {}
    Component* CopyTo(SceneObject& copy) const override;
};

// True when every canvas group from `object` up (to the first that ignores its
// parents) lets selectables react.
bool GroupsAllowInteraction(const SceneObject* object);

}  // namespace engine::ui

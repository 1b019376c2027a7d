#pragma once
// Pointer and selection events, and the handler interfaces that components mix
// in to receive them. The UI system finds the top-most raycast target under the
// pointer and hands each event to the nearest object, from the hit object up,
// that has an active component with the handler (enter and exit go to every
// object whose hover state changes).

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct PointerEvent {
    Vector2 position;       // canvas units
    Vector2 delta;          // since the last pointer event
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // wheel steps, for scroll events
    int pointerId = 0;
    int clickCount = 0;
    bool dragging = false;
    Handle<SceneObject> hit;      // the object whose graphic lies under the pointer
    Handle<SceneObject> pressed;  // the object that took the press
    Handle<SceneObject> dragged;  // the object that takes drag events
};

class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// A click: down and up on the same handler, with no drag between them.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e) = 0;
};
// Selection follows presses: the nearest select handler of a pressed object
// becomes selected, the one before is deselected.
class SelectHandler {
  public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
class DeselectHandler {
  public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Every frame while selected.
class UpdateSelectedHandler {
  public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};
// The cancel key while selected.
class CancelHandler {
  public:
    virtual ~CancelHandler() = default;
    virtual void OnCancel() = 0;
};
// The phone's back key (Escape, or Backspace outside a text field), answered by
// the top-most panel while the key's input is handled. Of the drawn graphics,
// top-most first, the first that lies under a live handler, under the screens'
// root (UiSystem::SetScreensRoot) or that takes every tap on the screen decides:
// the handler takes the key; the screens read it in their own frame; a panel
// that takes every tap but has no handler holds it, and nothing beneath gets it.
// A strip or a toast that leaves what lies beneath it tappable does neither.
// Once taken or held, UiSystem::BackKeyDown is false for the rest of the frame.
class BackKeyHandler {
  public:
    virtual ~BackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};

}  // namespace engine::ui

#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging or the
// wheel, kept inside the viewport's bounds (or pulled back to them), with
// inertia after a drag. The viewport should carry a RectMask so that the
// content is clipped to it.
//
// onValueChanged reports every move of the content, also one made by someone
// else (a tween, a list view): those are noticed once per frame.

#include "engine/Component.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Events.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

// Unrestricted: the content goes anywhere. Elastic: it may be pulled past an
// end and springs back when let go. Clamped: it stops at the ends.
enum class ScrollMovement { Unrestricted, Clamped, Elastic };

class ScrollView : public Component,
                   public Copyable,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    Handle<SceneObject> content;   // a direct child of the viewport
    Handle<SceneObject> viewport;  // absent: this object
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float elasticity = 0.1f;          // seconds an elastic pull takes to spring back
    float scrollSensitivity = 30;     // canvas units per wheel step
    Signal<Vector2> onValueChanged;   // the normalized position after a move

    // (0, 0): content at its left and bottom end; (1, 1): right and top end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // A begin-drag during a drag (a handed-back event) goes on from where the
    // pointer is now, so the content does not jump back to the press.
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    void LateUpdate() override;
    Component* CopyTo(SceneObject& copy) const override;
    void RemapCopy(const CopyMap& map) override;

  private:
    SceneObject* View() const;
    // Content and viewport bounds in the viewport's own space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    // How far the content must move to be back inside (zero when it is).
    Vector2 Overshoot(Vector2 move) const;
    void MoveContent(Vector2 delta);
    // Elastic: a pull past an end grows ever more slowly with the distance.
    Vector2 RubberBand(Vector2 target) const;
    void Notify();

    bool dragging_ = false;
    bool seenDrag_ = false;  // an OnDrag arrived since the drag began
    Vector2 lastPointer_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 lastContentPos_;
    Vector2 velocity_;
    Vector2 springVelocity_;
    Vector2 notified_;  // the content position last reported
};

}  // namespace engine::ui

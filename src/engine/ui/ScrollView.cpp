#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

namespace {

Rect BoundsIn(const SceneObject& object, const Affine& toView) {
    NodeGeometry g = GeometryOf(object);
    const Rect& r = g.local;
    Affine m = toView * g.toWorld;
    Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                    m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y);
        y1 = std::fmax(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Offset along one axis that brings [cMin, cMax] back to cover [vMin, vMax]; a
// content smaller than the view rests where its pivot puts it.
float AxisOvershoot(float cMin, float cMax, float vMin, float vMax, float pivot) {
    float size = cMax - cMin, view = vMax - vMin;
    if (size < view) {
        float excess = view - size;
        cMin -= excess * pivot;
        cMax += excess * (1 - pivot);
    }
    if (cMax < vMax) return vMax - cMax;
    if (cMin > vMin) return vMin - cMin;
    return 0;
}

}  // namespace

SceneObject* ScrollView::View() const {
    SceneObject* v = viewport.Get();
    return v ? v : Owner();
}

bool ScrollView::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    SceneObject* c = content.Get();
    SceneObject* v = View();
    if (!c || !v) return false;
    NodeGeometry vg = GeometryOf(*v);
    viewBounds = vg.local;
    contentBounds = BoundsIn(*c, vg.toWorld.Inverse());
    return true;
}

Vector2 ScrollView::Overshoot(Vector2 move) const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return {};
    const Vector2 pivot = content->Transform().pivot;
    Vector2 o;
    if (horizontal)
        o.x =
            AxisOvershoot(cb.x + move.x, cb.x + cb.width + move.x, vb.x, vb.x + vb.width, pivot.x);
    if (vertical)
        o.y = AxisOvershoot(cb.y + move.y, cb.y + cb.height + move.y, vb.y, vb.y + vb.height,
                            pivot.y);
    return o;
}

void ScrollView::MoveContent(Vector2 delta) {
    SceneObject* c = content.Get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (movementType == ScrollMovement::Clamped) delta = delta + Overshoot(delta);
    if (delta.x == 0 && delta.y == 0) return;
    // The content is a direct child of the viewport, so view units are its parent's units.
    c->Transform().anchoredPosition = c->Transform().anchoredPosition + delta;
    Notify();
}

void ScrollView::Notify() {
    onValueChanged.Invoke(NormalizedPosition());
    // A listener that moves the content (a list view re-ordering) knows of it.
    if (SceneObject* c = content.Get()) notified_ = c->Transform().anchoredPosition;
}

Vector2 ScrollView::RubberBand(Vector2 target) const {
    SceneObject* c = content.Get();
    Rect cb, vb;
    if (!c || !Bounds(cb, vb)) return target;
    Vector2 now = c->Transform().anchoredPosition;
    Vector2 over = Overshoot(target - now);
    auto band = [](float o, float view) {
        if (o == 0 || view <= 0) return 0.0f;
        float pulled = -o;  // how far past the end the raw target lies
        float a = std::fabs(pulled);
        return std::copysign((1 - 1 / (a * 0.55f / view + 1)) * view, pulled) - pulled;
    };
    return {target.x + band(over.x, vb.width), target.y + band(over.y, vb.height)};
}

Vector2 ScrollView::NormalizedPosition() const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return {};
    Vector2 n;
    if (cb.width > vb.width) n.x = (vb.x - cb.x) / (cb.width - vb.width);
    if (cb.height > vb.height) n.y = (vb.y - cb.y) / (cb.height - vb.height);
    return n;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    Vector2 delta;
    if (cb.width > vb.width) delta.x = (vb.x - position.x * (cb.width - vb.width)) - cb.x;
    if (cb.height > vb.height) delta.y = (vb.y - position.y * (cb.height - vb.height)) - cb.y;
    StopMovement();
    MoveContent(delta);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    SceneObject* c = content.Get();
    if (!c) return;
    // From the press, so the content follows the finger from where it went down;
    // a drag already under way goes on from the pointer's present place.
    pointerStart_ = dragging_ && seenDrag_ ? lastPointer_ : WorldToLocal(*View(), e.pressPosition);
    if (!dragging_) velocity_ = {};
    dragging_ = true;
    contentStart_ = lastContentPos_ = c->Transform().anchoredPosition;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    SceneObject* c = content.Get();
    if (!c || !dragging_) return;
    lastPointer_ = WorldToLocal(*View(), e.position);
    seenDrag_ = true;
    Vector2 target = contentStart_ + (lastPointer_ - pointerStart_);
    if (!horizontal) target.x = c->Transform().anchoredPosition.x;
    if (!vertical) target.y = c->Transform().anchoredPosition.y;
    if (movementType == ScrollMovement::Elastic) target = RubberBand(target);
    MoveContent(target - c->Transform().anchoredPosition);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    seenDrag_ = false;
}

void ScrollView::OnScroll(const PointerEvent& e) {
    StopMovement();
    Vector2 d = e.scrollDelta * scrollSensitivity;
    // A vertical-only view scrolls with the wheel's vertical steps; likewise horizontal.
    if (!vertical && horizontal && d.x == 0) d.x = d.y;
    MoveContent({-d.x, -d.y});
}

void ScrollView::LateUpdate() {
    SceneObject* c = content.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    Vector2 pos = c->Transform().anchoredPosition;
    if (dragging_) {
        // Smoothed drag speed, taken over by inertia when the drag ends.
        Vector2 v = (pos - lastContentPos_) * (1 / dt);
        velocity_ = velocity_ * 0.5f + v * 0.5f;
    } else {
        Vector2 back = movementType == ScrollMovement::Elastic ? Overshoot({}) : Vector2{};
        if (back.x != 0 || back.y != 0) {
            // Past an end: spring back, critically damped, over about `elasticity` seconds.
            auto damp = [this, dt](float o, float& v) {
                float omega = 2 / std::fmax(elasticity, 1e-3f);
                float x = omega * dt;
                float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
                float temp = (v - omega * o) * dt;
                v = (v - omega * temp) * decay;
                float left = (temp - o) * decay;  // offset still to go after this step
                return std::fabs(left) < 0.01f ? o : o + left;
            };
            Vector2 step{back.x != 0 ? damp(back.x, springVelocity_.x) : 0,
                         back.y != 0 ? damp(back.y, springVelocity_.y) : 0};
            velocity_ = {};
            MoveContent(step);
        } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
            springVelocity_ = {};
            velocity_ = velocity_ * std::pow(decelerationRate, dt);
            if (velocity_.Length() < 1) velocity_ = {};
            Vector2 before = pos;
            MoveContent(velocity_ * dt);
            Vector2 after = c->Transform().anchoredPosition;
            // Stopped at an end: no more speed along that axis.
            if (std::fabs(after.x - before.x) < 1e-4f) velocity_.x = 0;
            if (std::fabs(after.y - before.y) < 1e-4f) velocity_.y = 0;
        } else {
            springVelocity_ = {};
            if (!inertia) velocity_ = {};
        }
    }
    Vector2 now = c->Transform().anchoredPosition;
    // A move made from outside (a tween, a list view) is reported too.
    if (now.x != notified_.x || now.y != notified_.y) Notify();
    lastContentPos_ = now;
}

Component* ScrollView::CopyTo(SceneObject& copy) const {
    auto* s = copy.AddComponent<ScrollView>();
    s->content = content;
    s->viewport = viewport;
    s->horizontal = horizontal;
    s->vertical = vertical;
    s->movementType = movementType;
    s->inertia = inertia;
    s->decelerationRate = decelerationRate;
    s->elasticity = elasticity;
    s->scrollSensitivity = scrollSensitivity;
    return s;
}

void ScrollView::RemapCopy(const CopyMap& map) {
    content = map.Map(content.Get());
    viewport = map.Map(viewport.Get());
}

}  // namespace engine::ui

/*
 * Turns a RectTransform's anchors, pivot, size, rotation and scale into a local rectangle and a
 * transform to canvas space, and clips convex polygons against each other. GeometryOf climbs to
 * the root and composes ChildGeometry on the way back down, starting from CanvasGeometry. Nothing
 * is cached, so a changed transform shows in the next call, and the cost grows with the depth of
 * the node. A node's local origin is its pivot; the position setters rely on this and work back
 * through Place.
 */
#include "engine/ui/Geometry.h"

#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace engine::ui {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Parent-space facts of a transform inside a parent rectangle.
struct Placement {
    Vector2 size;
    Vector2 anchorReference;  // where anchoredPosition is measured from
};

// In a 200 x 100 parent at (0, 0), a node with anchors (0, 0) to (1, 1), sizeDelta (-20, -10) and
// a centred pivot gets size (180, 90) and reference (100, 50). With both anchors equal, the size
// is sizeDelta alone.
Placement Place(const Rect& parent, const RectTransform& t) {
    Vector2 parentSize{parent.width, parent.height};
    Vector2 span = t.anchorMax - t.anchorMin;
    Placement p;
    p.size = Mul(parentSize, span) + t.sizeDelta;
    Vector2 anchor = t.anchorMin + Mul(span, t.pivot);
    p.anchorReference = Vector2{parent.x, parent.y} + Mul(parentSize, anchor);
    return p;
}

Rect ParentRect(const SceneObject& object) {
    return object.Parent() ? GeometryOf(*object.Parent()).local : CanvasGeometry().local;
}

NodeGeometry ParentGeometry(const SceneObject& object) {
    return object.Parent() ? GeometryOf(*object.Parent()) : CanvasGeometry();
}

}  // namespace

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis makes det 0, and dividing by it would spread infinities; a
    // default Affine is returned instead.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine::RotationDegrees() const {
    return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>;
}

Vector2 Affine::ScaleFactors() const {
    // Lengths carry no sign, so a mirrored axis with scale -1 reads as 1.
    return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)};
}

NodeGeometry CanvasGeometry() {
    float w = 1080, h = 1920;
    if (Runtime* rt = Runtime::Current()) {
        w = static_cast<float>(rt->Def().screenWidth);
        h = static_cast<float>(rt->Def().screenHeight);
    }
    return {Affine{}, Rect{0, 0, w, h}};
}

NodeGeometry ChildGeometry(const NodeGeometry& parent, const RectTransform& t) {
    Placement p = Place(parent.local, t);
    Vector2 pos = p.anchorReference + t.anchoredPosition;
    float rad = t.localRotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Scales first, then turns, then moves. With scale (2, 1), a 90 degree turn and pos (10, 0),
    // the local point (1, 0) lands on (10, 2) in the parent.
    Affine local{cs * t.localScale.x,
                 sn * t.localScale.x,
                 -sn * t.localScale.y,
                 cs * t.localScale.y,
                 pos.x,
                 pos.y};
    NodeGeometry g;
    g.toWorld = parent.toWorld * local;
    // Puts the pivot at the origin: size 100 x 40 with pivot (0.5, 0.5) gives a rectangle from
    // (-50, -20) to (50, 20).
    g.local = Rect{-t.pivot.x * p.size.x, -t.pivot.y * p.size.y, p.size.x, p.size.y};
    return g;
}

NodeGeometry GeometryOf(const SceneObject& object) {
    return ChildGeometry(ParentGeometry(object), object.Transform());
}

void WorldCorners(const SceneObject& object, Vector2 out[4]) {
    NodeGeometry g = GeometryOf(object);
    const Rect& r = g.local;
    out[0] = g.toWorld.Apply({r.x, r.y});
    out[1] = g.toWorld.Apply({r.x + r.width, r.y});
    out[2] = g.toWorld.Apply({r.x + r.width, r.y + r.height});
    out[3] = g.toWorld.Apply({r.x, r.y + r.height});
}

Rect WorldRect(const SceneObject& object) {
    Vector2 c[4];
    WorldCorners(object, c);
    return BoundsOf(c);
}

Rect BoundsOf(const Vector2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::fmin(x0, c[i].x);
        x1 = std::fmax(x1, c[i].x);
        y0 = std::fmin(y0, c[i].y);
        y1 = std::fmax(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectSize(const SceneObject& object) {
    return Place(ParentRect(object), object.Transform()).size;
}

bool ContainsWorldPoint(const SceneObject& object, Vector2 world) {
    NodeGeometry g = GeometryOf(object);
    // Tested in local space, so a turned node is hit by its real shape, not by the larger box
    // WorldRect gives.
    return g.local.Contains(g.toWorld.Inverse().Apply(world));
}

Vector2 WorldToLocal(const SceneObject& object, Vector2 world) {
    return GeometryOf(object).toWorld.Inverse().Apply(world);
}

Vector2 LocalPosition(const SceneObject& object) {
    const RectTransform& t = object.Transform();
    return Place(ParentRect(object), t).anchorReference + t.anchoredPosition;
}

void SetLocalPosition(SceneObject& object, Vector2 local) {
    RectTransform& t = object.Transform();
    t.anchoredPosition = local - Place(ParentRect(object), t).anchorReference;
}

Vector2 WorldPosition(const SceneObject& object) {
    return GeometryOf(object).toWorld.Apply({0, 0});
}

void SetWorldPosition(SceneObject& object, Vector2 world) {
    NodeGeometry parent = ParentGeometry(object);
    SetLocalPosition(object, parent.toWorld.Inverse().Apply(world));
}

void SetRectSize(SceneObject& object, Vector2 size) {
    Rect parent = ParentRect(object);
    RectTransform& t = object.Transform();
    Vector2 span = t.anchorMax - t.anchorMin;
    // Takes off the part the anchors already supply: in a parent 200 wide with a span of 0.5, a
    // width of 150 needs a sizeDelta of 50. The pivot stays put and the edges move around it.
    t.sizeDelta = size - Mul(Vector2{parent.width, parent.height}, span);
}

void SetPivotKeepingPlace(SceneObject& object, Vector2 pivot) {
    RectTransform& t = object.Transform();
    // Size and position are read before the pivot changes, because with stretched anchors the
    // reference point depends on the pivot.
    Vector2 size = RectSize(object);
    Vector2 before = LocalPosition(object);
    // The pivot moves in the node's own space, so its scale and rotation apply.
    Vector2 shift = Mul(pivot - t.pivot, size);
    float rad = t.localRotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vector2 scaled{shift.x * t.localScale.x, shift.y * t.localScale.y};
    Vector2 moved{cs * scaled.x - sn * scaled.y, sn * scaled.x + cs * scaled.y};
    t.pivot = pivot;
    // An unturned, unscaled node 100 wide whose pivot goes from 0 to 0.5 moves by 50, while its
    // local rectangle now starts at -50, so its left edge stays.
    SetLocalPosition(object, before + moved);
}

void SetAnchorKeepingPlace(SceneObject& object, Vector2 anchor) {
    Vector2 size = RectSize(object);
    Vector2 place = LocalPosition(object);
    RectTransform& t = object.Transform();
    t.anchorMin = t.anchorMax = anchor;
    // With both anchors on one point the parent adds nothing, so sizeDelta must hold the full size
    // read above. From then on the node no longer stretches with its parent.
    t.sizeDelta = size;
    SetLocalPosition(object, place);
}

}  // namespace engine::ui

namespace engine::ui {

namespace {

// Positive when `b` lies left of the line from `o` to `a`, negative when right, zero on it.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

ClipPolygon ClipPolygon::OfCorners(const Vector2 corners[4]) {
    ClipPolygon p;
    p.count = 4;
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    // A mirrored node turns its corners clockwise; keep the polygon counter-clockwise.
    for (int i = 0; i < 4; ++i) p.points[i] = area >= 0 ? corners[i] : corners[3 - i];
    return p;
}

// Cuts this polygon by one edge of `other` after another, keeping what lies on the left. This
// needs `other` to be convex and counter-clockwise, as OfCorners arranges.
ClipPolygon ClipPolygon::Intersect(const ClipPolygon& other) const {
    ClipPolygon result = *this;
    for (int e = 0; e < other.count && result.count > 0; ++e) {
        const Vector2 a = other.points[e], b = other.points[(e + 1) % other.count];
        ClipPolygon next;
        for (int i = 0; i < result.count; ++i) {
            const Vector2 p = result.points[i], q = result.points[(i + 1) % result.count];
            const float dp = Cross(a, b, p), dq = Cross(a, b, q);
            if (dp >= 0 && next.count < kMaxPoints) next.points[next.count++] = p;
            if ((dp >= 0) != (dq >= 0) && next.count < kMaxPoints) {
                // The signs differ here, so the divisor is never zero. With dp = 3 and dq = -1, t
                // is 0.75, three quarters of the way from p to q.
                const float t = dp / (dp - dq);
                next.points[next.count++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
            }
        }
        result = next;
    }
    // A leftover point or line has no area and counts as empty.
    if (result.count < 3) result.count = 0;
    return result;
}

bool ClipPolygon::Contains(Vector2 p) const {
    if (count < 3) return false;
    for (int i = 0; i < count; ++i)
        if (Cross(points[i], points[(i + 1) % count], p) < 0) return false;
    return true;
}

Rect ClipPolygon::Bounds() const {
    if (count == 0) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::fmin(x0, points[i].x);
        x1 = std::fmax(x1, points[i].x);
        y0 = std::fmin(y0, points[i].y);
        y1 = std::fmax(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ClipPolygon::IsAxisAligned() const {
    // An empty polygon counts as aligned; otherwise four corners are required, each on a vertical
    // and a horizontal side of the bounds. A diamond fails, as its lowest corner lies midway
    // between the vertical sides.
    if (count != 4) return count == 0;
    const Rect b = Bounds();
    constexpr float kTolerance = 1e-3f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = points[i];
        const bool onX =
            std::fabs(p.x - b.x) < kTolerance || std::fabs(p.x - (b.x + b.width)) < kTolerance;
        const bool onY =
            std::fabs(p.y - b.y) < kTolerance || std::fabs(p.y - (b.y + b.height)) < kTolerance;
        if (!onX || !onY) return false;
    }
    return true;
}

}  // namespace engine::ui

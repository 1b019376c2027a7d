#pragma once
// Where a UI node is: world placement from the anchors, pivots, positions,
// sizes, scales and rotations of its parent chain.
//
// Units are reference units of the canvas (RuntimeDef screen size, 1080 x 1920
// by default), origin bottom-left, y up. A node's own space has its pivot at the
// origin; its rectangle there is (-pivot * size, size).

#include "engine/Math.h"

namespace engine {
class SceneObject;
struct RectTransform;
}  // namespace engine

namespace engine::ui {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    constexpr Vector2 ApplyVector(Vector2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The inverse; the identity when the matrix is singular (a zero scale).
    Affine Inverse() const;
    // Counter-clockwise rotation in degrees of the x axis.
    float RotationDegrees() const;
    // Lengths of the transformed unit axes.
    Vector2 ScaleFactors() const;
};

// A node's placement: its own space to world, and its rectangle in its own space.
struct NodeGeometry {
    Affine toWorld;
    Rect local;
};

// The space roots are placed in: the whole canvas.
NodeGeometry CanvasGeometry();
// Geometry of a child with transform `t` inside a parent of geometry `parent`.
NodeGeometry ChildGeometry(const NodeGeometry& parent, const RectTransform& t);
// Geometry of `object`, from the canvas down its parent chain.
NodeGeometry GeometryOf(const SceneObject& object);

// The four world corners: bottom-left, bottom-right, top-right, top-left.
void WorldCorners(const SceneObject& object, Vector2 out[4]);
// Axis-aligned bounds of the world corners (exactly the rectangle when nothing is rotated).
Rect WorldRect(const SceneObject& object);
// The axis-aligned bounds of four corners.
Rect BoundsOf(const Vector2 corners[4]);
// Width and height of the node's rectangle (before scale).
Vector2 RectSize(const SceneObject& object);
// True when the world point lies inside the node's (possibly rotated) rectangle.
bool ContainsWorldPoint(const SceneObject& object, Vector2 world);
// A world point in the node's own space (pivot at the origin).
Vector2 WorldToLocal(const SceneObject& object, Vector2 world);

// A convex clip region in world units: a mask's (possibly rotated) rectangle,
// or the overlap of nested masks. Points run counter-clockwise.
struct ClipPolygon {
    static constexpr int kMaxPoints = 16;
    int count = 0;
    Vector2 points[kMaxPoints];

    // The rectangle of four world corners (bottom-left, bottom-right, top-right, top-left).
    static ClipPolygon OfCorners(const Vector2 corners[4]);
    // The part of this polygon that also lies in `other` (both convex).
    ClipPolygon Intersect(const ClipPolygon& other) const;
    bool Contains(Vector2 p) const;
    Rect Bounds() const;
    // True when the polygon is exactly its bounds (an unrotated rectangle).
    bool IsAxisAligned() const;
};

// The pivot's position in the parent's own space (origin at the parent's pivot).
Vector2 LocalPosition(const SceneObject& object);
void SetLocalPosition(SceneObject& object, Vector2 local);
// The pivot's position on the canvas.
Vector2 WorldPosition(const SceneObject& object);
void SetWorldPosition(SceneObject& object, Vector2 world);
// Sets sizeDelta so that the rectangle gets this size with the present anchors.
void SetRectSize(SceneObject& object, Vector2 size);
// Moves the pivot without moving the rectangle on the canvas.
void SetPivotKeepingPlace(SceneObject& object, Vector2 pivot);
// Puts both anchors on one point of the parent without moving or resizing the rectangle.
void SetAnchorKeepingPlace(SceneObject& object, Vector2 anchor);

}  // namespace engine::ui

#pragma once
// The visible part of a filled image as triangles, in the unit square of its
// rectangle (0,0 bottom-left, 1,1 top-right): horizontal and vertical fills cut
// the rectangle, radial fills sweep around a corner, an edge's middle or the
// centre, clockwise or not, from their fill origin.

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

namespace engine::render {

// Appends triangles (three points each) to `out`; the whole square when not filled.
void FillTriangles(ui::FillMethod method, int origin, float amount, bool clockwise,
                   std::vector<Vector2>& out);

}  // namespace engine::render

namespace engine::render {

// The rectangle `rect` less the disc of `radius` around `centre` (all in one
// space), as triangles appended to `out`: a dark layer with a clear circle. The
// whole rectangle when the centre lies outside it or the radius is not positive.
void HoleTriangles(Rect rect, Vector2 centre, float radius, std::vector<Vector2>& out);

// A point of textured geometry: world position and texture coordinate.
struct TexPoint {
    Vector2 position;
    Vector2 uv;
};

// Cuts the triangles of `triangles` (three points each) to the convex `clip`,
// interpolating texture coordinates; the result, again as triangles, goes to `out`
// (cleared first).
void ClipTriangles(const std::vector<TexPoint>& triangles, const ui::ClipPolygon& clip,
                   std::vector<TexPoint>& out);

}  // namespace engine::render

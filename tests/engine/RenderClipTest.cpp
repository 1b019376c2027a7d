/*
 * Checks the geometry behind masks: cutting textured triangles to a convex polygon, intersecting
 * such polygons, and filling a rectangle around a circular hole. Results are judged by their
 * summed area, not by their exact triangles, so the way a shape is split may change freely.
 * Rotated builds the turned masks, and Square supplies triangles whose texture coordinates can be
 * worked out from the position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Fill.h"
#include "engine/ui/Geometry.h"

using engine::Vector2;
using engine::render::TexPoint;
using engine::ui::ClipPolygon;

namespace {

ClipPolygon Rotated(Vector2 centre, float halfW, float halfH, float degrees) {
    const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
    Vector2 k[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    // Turns the corner about the origin, then moves it to the centre. Both new coordinates are
    // computed from the old p before it is assigned, so the turn does not mix old and new values.
    for (Vector2& p : k) p = {centre.x + p.x * c - p.y * s, centre.y + p.x * s + p.y * c};
    return ClipPolygon::OfCorners(k);
}

float Area(const std::vector<TexPoint>& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 p = t[i].position, q = t[i + 1].position, r = t[i + 2].position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant,
        // but overlapping triangles count twice and so show as too much area.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return a;
}

// A 10 x 10 square as two triangles whose texture runs with the position.
std::vector<TexPoint> Square() {
    auto p = [](float x, float y) { return TexPoint{{x, y}, {x / 10, y / 10}}; };
    return {p(0, 0), p(10, 0), p(10, 10), p(0, 0), p(10, 10), p(0, 10)};
}

}  // namespace

TEST(RenderClip, TrianglesAreCutToATurnedMaskKeepingTheirTexture) {
    // The diamond has sides of 6 and lies wholly inside, hence 36. The strip is 2 wide along a
    // diagonal and leaves two corner triangles with legs of 10 - sqrt(2), which together make the
    // square that is subtracted.
    struct Case {
        const char* what;
        ClipPolygon clip;
        float area;
    } cases[] = {
        {"mask around the square", Rotated({5, 5}, 20, 20, 30), 100},
        {"unrotated half", Rotated({0, 5}, 5, 20, 0), 50},
        {"diamond inside", Rotated({5, 5}, 3, 3, 45), 36},
        {"turned strip through the centre", Rotated({5, 5}, 1, 50, 45),
         100 - (10 - std::sqrt(2.0f)) * (10 - std::sqrt(2.0f))},
        {"mask elsewhere", Rotated({50, 50}, 5, 5, 20), 0},
    };
    // Shared by the cases, so ClipTriangles must replace its contents; if it appended, the second
    // case would measure 150, not 50.
    std::vector<TexPoint> out;
    for (const Case& c : cases) {
        engine::render::ClipTriangles(Square(), c.clip, out);
        EXPECT_NEAR(Area(out), c.area, 0.05f) << c.what;
        for (const TexPoint& p : out) {
            // Corners made by a cut must get interpolated texture coordinates, or the picture
            // would shift at the mask's edge.
            EXPECT_NEAR(p.uv.x, p.position.x / 10, 1e-4f) << c.what;
            EXPECT_NEAR(p.uv.y, p.position.y / 10, 1e-4f) << c.what;
            const float slack = 1e-3f;
            EXPECT_GE(p.position.x, -slack) << c.what;
            EXPECT_LE(p.position.x, 10 + slack) << c.what;
        }
    }
}

TEST(RenderClip, NestedMasksOverlapAndHitTestsFollowTheTurn) {
    const ClipPolygon square = Rotated({0, 0}, 10, 10, 0);
    const ClipPolygon diamond = Rotated({0, 0}, 10, 10, 45);
    const ClipPolygon both = square.Intersect(diamond);
    EXPECT_EQ(both.count, 8) << "a square and its turned copy overlap in an octagon";
    EXPECT_TRUE(both.Contains({0, 0}));
    // Turned by 45 degrees, the diamond holds points with |x| + |y| up to about 14.1; here the sum
    // is 19.
    EXPECT_FALSE(both.Contains({9.5f, 9.5f})) << "a corner of the square, cut by the diamond";
    EXPECT_FALSE(diamond.IsAxisAligned());
    EXPECT_TRUE(square.IsAxisAligned());
    EXPECT_EQ(square.Intersect(Rotated({100, 0}, 1, 1, 10)).count, 0);
    // A mirrored node's corners come clockwise; the polygon still contains its inside.
    Vector2 mirrored[4] = {{10, 0}, {0, 0}, {0, 10}, {10, 10}};
    EXPECT_TRUE(ClipPolygon::OfCorners(mirrored).Contains({5, 5}));
}

TEST(RenderClip, AGuideMaskIsItsRectangleLessAClearCircle) {
    struct Case {
        const char* what;
        Vector2 centre;
        float radius, area;
    } cases[] = {
        {"circle inside", {50, 50}, 20, 100 * 100 - 3.14159f * 400},
        {"circle cut by the edge", {0.5f, 50}, 0, 100 * 100},
        {"circle past every corner", {50, 50}, 200, 0},
        {"centre outside: all dark", {150, 50}, 20, 100 * 100},
    };
    for (const Case& c : cases) {
        std::vector<Vector2> tris;
        // A radius of 200 passes the corners, about 70.7 away, so nothing stays dark. From x =
        // 150, a radius of 20 reaches only 130 and misses the rectangle.
        engine::render::HoleTriangles({0, 0, 100, 100}, c.centre, c.radius, tris);
        float a = 0;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector2 p = tris[i], q = tris[i + 1], r = tris[i + 2];
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
        }
        // The round edge is made of straight pieces, so half a per cent is allowed; the added 1
        // leaves room when the expected area is zero.
        EXPECT_NEAR(a, c.area, c.area * 0.005f + 1) << c.what;
    }
}

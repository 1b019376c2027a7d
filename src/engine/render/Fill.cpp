#include "engine/render/Fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// From the top-left corner (y grows upwards): the software renderer draws a quad
// that starts at its bottom-left as a turned copy, which repeats its middle column.
void Quad(float x0, float y0, float x1, float y1, std::vector<Vector2>& out) {
    out.push_back({x0, y1});
    out.push_back({x1, y1});
    out.push_back({x1, y0});
    out.push_back({x0, y1});
    out.push_back({x1, y0});
    out.push_back({x0, y0});
}

// Where a ray from `p` (inside the unit square) in direction `angle` leaves it.
Vector2 Exit(Vector2 p, float angle) {
    float dx = std::cos(angle * kDeg), dy = std::sin(angle * kDeg);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - p.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -p.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - p.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -p.y / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(p.x + dx * t, 0.0f, 1.0f), std::clamp(p.y + dy * t, 0.0f, 1.0f)};
}

// Fan around `centre` from `start` degrees, `sweep` degrees (negative: clockwise).
void Fan(Vector2 centre, float start, float sweep, std::vector<Vector2>& out) {
    if (std::fabs(sweep) < 1e-4f) return;
    // Steps small enough to follow the square's edges; corners are added exactly.
    std::vector<float> angles{start};
    float end = start + sweep;
    int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(sweep) / 5.0f)));
    for (int i = 1; i <= steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    // Exact corners, so the edge between two samples never cuts a corner off.
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& c : corners) {
        Vector2 d = c - centre;
        if (d.Length() < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) / kDeg;
        // Bring the corner's angle into the swept interval when it lies there.
        float lo = std::min(start, end), hi = std::max(start, end);
        for (int turn = -2; turn <= 2; ++turn) {
            float v = a + 360.0f * static_cast<float>(turn);
            if (v > lo && v < hi) angles.push_back(v);
        }
    }
    std::sort(angles.begin(), angles.end());
    if (sweep < 0) std::reverse(angles.begin(), angles.end());
    Vector2 prev = Exit(centre, angles[0]);
    for (size_t i = 1; i < angles.size(); ++i) {
        Vector2 next = Exit(centre, angles[i]);
        out.push_back(centre);
        out.push_back(prev);
        out.push_back(next);
        prev = next;
    }
}

}  // namespace

void FillTriangles(ui::FillMethod method, int origin, float amount, bool clockwise,
                   std::vector<Vector2>& out) {
    float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0) return;
    switch (method) {
        case ui::FillMethod::Horizontal:
            if (origin == 1)
                Quad(1 - a, 0, 1, 1, out);
            else
                Quad(0, 0, a, 1, out);
            return;
        case ui::FillMethod::Vertical:
            if (origin == 1)
                Quad(0, 1 - a, 1, 1, out);
            else
                Quad(0, 0, 1, a, out);
            return;
        default:
            break;
    }
    if (a >= 1) {
        Quad(0, 0, 1, 1, out);
        return;
    }
    // Centre of the sweep and, for a clockwise fill, the direction it starts in.
    Vector2 centre;
    float start = 0, span = 360;
    int o = std::clamp(origin, 0, 3);
    if (method == ui::FillMethod::Radial90) {
        const Vector2 c[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float s[4] = {90, 0, -90, 180};
        centre = c[o];
        start = s[o];
        span = 90;
    } else if (method == ui::FillMethod::Radial180) {
        const Vector2 c[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float s[4] = {180, 90, 0, -90};
        centre = c[o];
        start = s[o];
        span = 180;
    } else {
        const float s[4] = {-90, 0, 90, 180};
        centre = {0.5f, 0.5f};
        start = s[o];
        span = 360;
    }
    float sweep = span * a;
    if (clockwise) {
        Fan(centre, start, -sweep, out);
    } else {
        // Counter-clockwise fills begin at the other end of the span.
        float ccwStart = span >= 360 ? start : start - span;
        Fan(centre, ccwStart, sweep, out);
    }
}

}  // namespace engine::render

namespace engine::render {

void ClipTriangles(const std::vector<TexPoint>& triangles, const ui::ClipPolygon& clip,
                   std::vector<TexPoint>& out) {
    out.clear();
    if (clip.count < 3) return;
    // Each triangle is cut edge by edge; a convex cut stays within this bound.
    constexpr int kMax = 3 + ui::ClipPolygon::kMaxPoints;
    TexPoint a[kMax], b[kMax];
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int n = 3;
        for (int i = 0; i < 3; ++i) a[i] = triangles[t + static_cast<size_t>(i)];
        for (int e = 0; e < clip.count && n > 0; ++e) {
            const Vector2 p0 = clip.points[e], p1 = clip.points[(e + 1) % clip.count];
            auto side = [&](Vector2 q) {
                return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
            };
            int m = 0;
            for (int i = 0; i < n; ++i) {
                const TexPoint& p = a[i];
                const TexPoint& q = a[(i + 1) % n];
                const float dp = side(p.position), dq = side(q.position);
                if (dp >= 0 && m < kMax) b[m++] = p;
                if ((dp >= 0) != (dq >= 0) && m < kMax) {
                    const float k = dp / (dp - dq);
                    b[m++] = {{p.position.x + (q.position.x - p.position.x) * k,
                               p.position.y + (q.position.y - p.position.y) * k},
                              {p.uv.x + (q.uv.x - p.uv.x) * k, p.uv.y + (q.uv.y - p.uv.y) * k}};
                }
            }
            n = m;
            std::copy_n(b, n, a);
        }
        for (int i = 1; i + 1 < n; ++i) {
            out.push_back(a[0]);
            out.push_back(a[i]);
            out.push_back(a[i + 1]);
        }
    }
}

}  // namespace engine::render

namespace engine::render {

void HoleTriangles(Rect rect, Vector2 centre, float radius, std::vector<Vector2>& out) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const bool inside = centre.x > x0 && centre.x < x1 && centre.y > y0 && centre.y < y1;
    if (!inside || radius <= 0) {
        Quad(x0, y0, x1, y1, out);
        return;
    }
    // The ring around the circle fills the circle's square, cut to the
    // rectangle; the rest of the rectangle is up to four blocks, so that a small
    // circle does not send long slivers across the whole rectangle. Each block
    // is four triangles around its middle: a renderer that draws a two-triangle
    // quad as a rectangle of whole pixels would leave seams beside the ring.
    const float bx0 = std::max(x0, centre.x - radius), bx1 = std::min(x1, centre.x + radius);
    const float by0 = std::max(y0, centre.y - radius), by1 = std::min(y1, centre.y + radius);
    auto block = [&out](float l, float b, float r, float t) {
        const Vector2 m{(l + r) / 2, (b + t) / 2};
        out.insert(out.end(), {m, Vector2{l, b}, Vector2{r, b}, m, Vector2{r, b}, Vector2{r, t}, m,
                               Vector2{r, t}, Vector2{l, t}, m, Vector2{l, t}, Vector2{l, b}});
    };
    if (by0 > y0) block(x0, y0, x1, by0);
    if (by1 < y1) block(x0, by1, x1, y1);
    if (bx0 > x0) block(x0, by0, bx0, by1);
    if (bx1 < x1) block(bx1, by0, x1, by1);
    // Where the ray from the centre at `angle` leaves the square, placed on its
    // edge exactly so that the ring meets the quads without a seam; and how far.
    auto exit = [&](float angle) {
        const float dx = std::cos(angle * kDeg), dy = std::sin(angle * kDeg);
        float t = 1e9f;
        int side = -1;
        const float limits[4] = {
            dx > 1e-6f ? (bx1 - centre.x) / dx : 1e9f, dx < -1e-6f ? (bx0 - centre.x) / dx : 1e9f,
            dy > 1e-6f ? (by1 - centre.y) / dy : 1e9f, dy < -1e-6f ? (by0 - centre.y) / dy : 1e9f};
        for (int k = 0; k < 4; ++k)
            if (limits[k] < t) {
                t = limits[k];
                side = k;
            }
        Vector2 edge{centre.x + dx * t, centre.y + dy * t};
        if (side == 0) edge.x = bx1;
        if (side == 1) edge.x = bx0;
        if (side == 2) edge.y = by1;
        if (side == 3) edge.y = by0;
        edge = {std::clamp(edge.x, bx0, bx1), std::clamp(edge.y, by0, by1)};
        return std::pair{edge, t};
    };
    constexpr int kSteps = 96;
    float angles[kSteps + 4];
    int n = 0;
    for (int i = 0; i < kSteps; ++i) angles[n++] = 360.0f * static_cast<float>(i) / kSteps;
    // The square's corners exactly, so that the ring's outline follows its edges.
    for (Vector2 c : {Vector2{bx0, by0}, Vector2{bx1, by0}, Vector2{bx1, by1}, Vector2{bx0, by1}}) {
        const float a = std::atan2(c.y - centre.y, c.x - centre.x) / kDeg;
        angles[n++] = a < 0 ? a + 360 : a;
    }
    std::sort(angles, angles + n);
    auto ring = [&](float angle) {
        auto [edge, t] = exit(angle);
        const float r = std::min(radius, t);
        return std::pair{
            Vector2{centre.x + std::cos(angle * kDeg) * r, centre.y + std::sin(angle * kDeg) * r},
            edge};
    };
    const auto [innerFirst, outerFirst] = ring(angles[0]);
    Vector2 inner0 = innerFirst, outer0 = outerFirst;
    // Once round, closing on the very first points: no seam where the ring meets itself.
    for (int i = 1; i <= n; ++i) {
        auto [inner1, outer1] = i < n ? ring(angles[i]) : std::pair{innerFirst, outerFirst};
        out.insert(out.end(), {inner0, outer0, outer1, inner0, outer1, inner1});
        inner0 = inner1;
        outer0 = outer1;
    }
}

}  // namespace engine::render

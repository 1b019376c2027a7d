/*
 * Samples a curve through the way points into a polyline and stores the running length at each
 * sample, all in the constructor. At then turns a share of the whole length into a point by a
 * binary search and a linear blend. Equal steps of t therefore cover equal lengths, however
 * unevenly the curve spaced its samples.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {

float Distance(Vector3 a, Vector3 b) {
    const Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

Vector3 Path::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

Path::Path(std::vector<Vector3> waypoints, int subdivisions) {
    const int pieces = std::max(1, subdivisions);
    if (waypoints.empty()) waypoints.push_back({});
    const size_t n = waypoints.size();
    points_.reserve((n - 1) * static_cast<size_t>(pieces) + 1);
    points_.push_back(waypoints.front());
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector3 p1 = waypoints[i], p2 = waypoints[i + 1];
        // The first stretch has no way point before it, so p2 is mirrored about p1: for a stretch
        // from 0 to 4 the outer point is -4.
        const Vector3 p0 = i > 0 ? waypoints[i - 1] : p1 * 2 - p2;
        const Vector3 p3 = i + 2 < n ? waypoints[i + 2] : p2 * 2 - p1;
        for (int k = 1; k <= pieces; ++k)
            points_.push_back(k == pieces
                                  ? p2
                                  : CatmullRom(p0, p1, p2, p3,
                                               static_cast<float>(k) / static_cast<float>(pieces)));
    }
    distance_.reserve(points_.size());
    distance_.push_back(0);
    for (size_t i = 1; i < points_.size(); ++i)
        distance_.push_back(distance_.back() + Distance(points_[i - 1], points_[i]));
    length_ = distance_.back();
}

Vector3 Path::At(float t) const {
    if (points_.size() == 1 || length_ <= 0) return t < 1 ? points_.front() : points_.back();
    const float at = std::clamp(t, 0.0f, 1.0f) * length_;
    // distance_ starts at 0, so the first entry above `at` has index 1 or more and lo is valid.
    // With lengths 0, 2, 6 and t = 0.5, at is 3, hi is 2 and f is 0.25.
    const auto it = std::upper_bound(distance_.begin(), distance_.end(), at);
    if (it == distance_.end()) return points_.back();
    const size_t hi = static_cast<size_t>(it - distance_.begin());
    const size_t lo = hi - 1;
    const float span = distance_[hi] - distance_[lo];
    const float f = span > 0 ? (at - distance_[lo]) / span : 0;
    return points_[lo] + (points_[hi] - points_[lo]) * f;
}

}  // namespace engine::tween

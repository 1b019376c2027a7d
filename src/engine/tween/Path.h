#pragma once
// A path through way points: a Catmull-Rom curve sampled into a polyline and
// walked at an even speed, as the path moves of the tween engine use it.

#include <vector>

#include "engine/Math.h"

namespace engine::tween {

class Path {
  public:
    static constexpr int DefaultSubdivisions = 10;

    // The curve passes through every way point in order; each stretch between
    // two of them is cut into `subdivisions` straight pieces. The ends take a
    // mirrored neighbour as their outer control point. One way point gives a
    // path that stays there; none gives a path at the origin.
    explicit Path(std::vector<Vector3> waypoints, int subdivisions = DefaultSubdivisions);

    // The point at `t` of the whole length (0 the first way point, 1 the last).
    Vector3 At(float t) const;
    // The sampled polyline, first and last way points included.
    const std::vector<Vector3>& Points() const { return points_; }
    float Length() const { return length_; }

    // Uniform Catmull-Rom between p1 (u = 0) and p2 (u = 1).
    static Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u);

  private:
    std::vector<Vector3> points_;
    std::vector<float> distance_;  // running length at each point
    float length_ = 0;
};

}  // namespace engine::tween

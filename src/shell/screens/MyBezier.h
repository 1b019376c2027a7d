#pragma once
// Points along a quadratic or cubic Bezier curve, sampled once for a flying
// reward icon: a count of n gives the n points at t = 0, 1/n, ... (n - 1)/n;
// the end point is left to the caller.

#include <vector>

#include "engine/Math.h"

class MyBezier {
  public:
    using Point = engine::Vector3;

    // Quadratic: start p0, control p1, end p2.
    MyBezier(Point p0, Point p1, Point p2, float vertexCount);
    // Cubic: start p0, controls p1 and p2, end p3.
    MyBezier(Point p0, Point p1, Point p2, Point p3, float vertexCount);

    static Point GetPoint(Point p0, Point p1, Point p2, float t);
    static Point GetPoint(Point p0, Point p1, Point p2, Point p3, float t);

    // The samples, filled by the constructor (empty for a count of 0 or less).
    std::vector<Point> vertexs;

  private:
    template <class Curve>
    void Sample(float vertexCount, Curve curve);
};

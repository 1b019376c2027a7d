/*
 * Evaluates Bezier curves by their polynomial weights and stores evenly spaced samples in
 * `vertexs`.
 */
#include "shell/screens/MyBezier.h"

template <class Curve>
void MyBezier::Sample(float vertexCount, Curve curve) {
    vertexs.clear();
    // Written as a negated comparison so that NaN also leaves the list empty.
    if (!(vertexCount > 0)) return;
    // A count of 4 gives t = 0, 0.25, 0.5, 0.75; 2.5 gives 0, 0.4, 0.8.
    const float d = 1.0f / vertexCount;
    // A fractional count takes one more sample than its whole part.
    for (int i = 0; static_cast<float>(i) < vertexCount; ++i)
        vertexs.push_back(curve(d * static_cast<float>(i)));
}

MyBezier::MyBezier(Point p0, Point p1, Point p2, float vertexCount) {
    Sample(vertexCount, [&](float t) { return GetPoint(p0, p1, p2, t); });
}

MyBezier::MyBezier(Point p0, Point p1, Point p2, Point p3, float vertexCount) {
    Sample(vertexCount, [&](float t) { return GetPoint(p0, p1, p2, p3, t); });
}

MyBezier::Point MyBezier::GetPoint(Point p0, Point p1, Point p2, float t) {
    // The weights sum to 1; t = 0.5 gives 0.25, 0.5, 0.25.
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

MyBezier::Point MyBezier::GetPoint(Point p0, Point p1, Point p2, Point p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

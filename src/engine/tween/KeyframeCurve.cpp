/*
 * Sorts the keys once at construction, then finds the two keys around a time by binary search and
 * blends them with a cubic, which AsEase offers to tweens as a function of 0..1 progress.
 */
#include "engine/tween/KeyframeCurve.h"

#include <algorithm>

namespace engine::tween {

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

KeyframeCurve KeyframeCurve::Linear01() {
    return KeyframeCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

KeyframeCurve KeyframeCurve::EaseInOut01() {
    return KeyframeCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

float KeyframeCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0..1, so they are multiplied by span. For
    // EaseInOut01 at 0.25 the tangents drop out and h01 gives 0.15625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

std::function<float(float)> KeyframeCurve::AsEase() const {
    KeyframeCurve copy = *this;
    const float start = keys_.empty() ? 0 : keys_.front().time;
    const float end = keys_.empty() ? 1 : keys_.back().time;
    // The lambda holds its own copy of the keys, so the ease stays valid after this curve is gone.
    return [copy, start, end](float t) { return copy.Evaluate(start + (end - start) * t); };
}

}  // namespace engine::tween

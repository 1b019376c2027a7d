#pragma once
// A designer-made curve of keyframes (time, value, in and out tangents),
// evaluated as cubic Hermite segments between neighbouring keys and held at
// the end keys outside them. Used as a tween's ease (SetEase(curve.AsEase()))
// where a screen's motion comes from its layout rather than a named ease.

#include <functional>
#include <vector>

namespace engine::tween {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class KeyframeCurve {
  public:
    KeyframeCurve() = default;
    // Keys in any order; they are sorted by time (keys at one time keep their order).
    explicit KeyframeCurve(std::vector<Keyframe> keys);
    // The linear 0 -> 1 curve over 0..1, as an editor's default.
    static KeyframeCurve Linear01();
    // Keys at (0, 0) and (1, 1) with flat ends: a smooth start and stop.
    static KeyframeCurve EaseInOut01();

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    // The curve as an ease: progress 0..1 mapped through the keys' time span.
    std::function<float(float)> AsEase() const;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine::tween

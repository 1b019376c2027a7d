/*
 * Maps linear progress to eased progress with closed formulas, and moves a value toward a target
 * one frame at a time. The curves keep no state: the same ease and progress give the same result,
 * and the bounce cases share one helper that they flip or halve. The spring step is separate from
 * the curves, and its only memory is the velocity the caller passes back in each frame.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own lowest point. They meet at height 1,
// where the bounces touch: at t = 1/d the first gives 1, and the second gives 0.25 + 0.75 = 1.
// Expects t within 0..1.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are returned exactly because some formulas miss them: InExpo at 0 would give 2^-10,
    // about 0.001. Clamping also keeps the square roots of the Circ curves from going negative.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        // In-out curves run the in shape at double speed and half height, then its mirror. Both
        // halves give 0.5 at t = 0.5, so there is no jump; here t = 0.75 gives 1 - 0.25 / 2 =
        // 0.875.
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InElastic: {
            const float c = 2 * kPi / 3;
            // The 10.75 offset puts the sine at -1 when t = 1, so the swing ends on 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case Ease::OutElastic: {
            const float c = 2 * kPi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            // The longer period goes with the 11.125 offset: at t = 0.5 the sine is -1 and both
            // halves give 0.5. Change them together.
            const float c = 2 * kPi / 4.5f;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                       : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
        }
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // Each half is scaled to half height, so the overshoot is enlarged to keep the dip
            // near 0.1.
            const float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        // Without a flash count the flash curves are plain moves: even, speeding
        // up, slowing down, or both.
        case Ease::Flash:
            return t;
        case Ease::InFlash:
            return t * t;
        case Ease::OutFlash:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutFlash:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

// For the swapped pairs, the result at 1 - t is one minus the original at t: InQuad at 0.25 is
// 0.0625, OutQuad at 0.75 is 0.9375.
Ease ReverseEase(Ease ease) {
    switch (ease) {
        case Ease::InSine:
            return Ease::OutSine;
        case Ease::OutSine:
            return Ease::InSine;
        case Ease::InQuad:
            return Ease::OutQuad;
        case Ease::OutQuad:
            return Ease::InQuad;
        case Ease::InCubic:
            return Ease::OutCubic;
        case Ease::OutCubic:
            return Ease::InCubic;
        case Ease::InQuart:
            return Ease::OutQuart;
        case Ease::OutQuart:
            return Ease::InQuart;
        case Ease::InQuint:
            return Ease::OutQuint;
        case Ease::OutQuint:
            return Ease::InQuint;
        case Ease::InExpo:
            return Ease::OutExpo;
        case Ease::OutExpo:
            return Ease::InExpo;
        case Ease::InCirc:
            return Ease::OutCirc;
        case Ease::OutCirc:
            return Ease::InCirc;
        case Ease::InElastic:
            return Ease::OutElastic;
        case Ease::OutElastic:
            return Ease::InElastic;
        case Ease::InBack:
            return Ease::OutBack;
        case Ease::OutBack:
            return Ease::InBack;
        case Ease::InBounce:
            return Ease::OutBounce;
        case Ease::OutBounce:
            return Ease::InBounce;
        case Ease::InFlash:
            return Ease::OutFlash;
        case Ease::OutFlash:
            return Ease::InFlash;
        // A new one-sided curve without its own cases would land here and come back unmirrored.
        default:
            return ease;
    }
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float settled) {
    // Keeps the division below finite when the smooth time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    // Uses the old velocity through temp, so the order matters. From 0 to 100 with smoothTime 0.2
    // and dt 0.02, temp is -20, velocity becomes about 164 and next about 1.7.
    velocity = (velocity - omega * temp) * decay;
    const float next = target + (change + temp) * decay;
    // The first test catches a step that crosses the target from either side. The second is in the
    // value's own units, so a 0..1 value needs a smaller settled than the default 0.5, or it jumps
    // over the last half.
    if ((target - current > 0) == (next > target) || std::fabs(next - target) < settled) {
        velocity = 0;
        return target;
    }
    return next;
}

}  // namespace engine::tween

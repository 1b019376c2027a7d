#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 -> 0, 1 -> 1; Back
// and Elastic overshoot on the way).

namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// The mirrored curve: an in curve becomes the out curve of its family and back;
// linear, the plain flash and the in-out curves stay.
Ease ReverseEase(Ease ease);

float Evaluate(Ease ease, float t);

// Within this many canvas units a smoothed placement has reached its target:
// less than a pixel wherever the canvas is shown at up to twice its own size.
inline constexpr float kSettledUnits = 0.5f;

// One frame of `dt` of a critically damped spring carrying `current` toward
// `target` in about `smoothTime` seconds, with no speed limit; `velocity`
// carries over from frame to frame. It never passes the target, and within
// `settled` of it takes the target and stops (`velocity` 0): a spring alone
// only ever comes nearer.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float settled = kSettledUnits);

}  // namespace engine::tween

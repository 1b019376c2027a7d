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

}  // namespace engine::tween

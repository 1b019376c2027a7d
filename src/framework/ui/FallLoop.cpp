/*
 * Derives the height each frame from the start height, recorded at the first enable, and the
 * distance fallen, so rounding does not build up in the position.
 */
#include "framework/ui/FallLoop.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace GameFrameWork {

void FallLoop::OnEnable() {
    if (placed_) return;
    placed_ = true;
    startY_ = Owner()->Transform().anchoredPosition.y;
}

void FallLoop::Update() {
    if (!placed_ || span <= 0) return;
    fallen_ = std::fmod(fallen_ + speed * engine::Time::DeltaTime(), span);
    // fmod keeps the sign, so a negative speed can give -30, which becomes 1890 with a span of
    // 1920.
    if (fallen_ < 0) fallen_ += span;
    Owner()->Transform().anchoredPosition.y = startY_ - fallen_;
}

engine::Component* FallLoop::CopyTo(engine::SceneObject& copy) const {
    auto* c = copy.AddComponent<FallLoop>();
    c->speed = speed;
    c->span = span;
    return c;
}

}  // namespace GameFrameWork

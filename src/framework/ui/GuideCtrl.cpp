/*
 * Toggles a round spotlight on a target and shrinks it from the whole canvas down to that target.
 * OpenCircleGuide measures the target in canvas coordinates and sets the centre, the start radius
 * and the final radius; Update then moves the shown radius towards the final one and copies it to
 * _Silder.
 */
#include "framework/ui/GuideCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Geometry.h"
#include "framework/ui/SceneObjectHelper.h"

namespace GameFrameWork {

namespace tw = engine::tween;
using engine::Vector2;

namespace {

// The scene root that holds `o`.
engine::SceneObject* RootOf(engine::SceneObject* o) {
    while (o && o->Parent()) o = o->Parent();
    return o;
}

}  // namespace

void GuideCtrl::OpenCircleGuide(engine::SceneObject* target) {
    if (!target) return;
    engine::SceneObject* self = Owner();
    if (self->ActiveSelf()) {
        // The endless pulse must stop before the scale is reset, or it would go on writing to it.
        tw::Kill(target);
        target->Transform().localScale = {1, 1, 1};
        self->SetActive(false);
        if (FingerAni) FingerAni->SetActive(false);
        return;
    }
    const engine::Vector3 s = self->Transform().localScale;
    tw::ScaleTo(target, engine::Vector3{s.x + 0.1f, s.y + 0.1f, s.z + 0.1f}, 1)
        .SetLoops(-1, tw::LoopType::Yoyo);
    self->SetActive(true);
    if (FingerAni) FingerAni->SetActive(true);
    engine::Log::Info(target->Name());

    engine::SceneObject* canvas = SceneObjectHelper::FindTheChildNode(RootOf(self), "CenterArea");
    if (!canvas) canvas = RootOf(self);
    auto toCanvas = [canvas](Vector2 world) { return engine::ui::WorldToLocal(*canvas, world); };
    engine::ui::WorldCorners(*target, corners);
    // Corners: bottom-left, bottom-right, top-right, top-left.
    const Vector2 a = toCanvas(corners[0]), c2 = toCanvas(corners[2]);
    // Half the target's diagonal plus a margin of 10, so a 300 by 400 target gives 260.
    diameter = 10 + (c2 - a).Length() / 2;
    const Vector2 centreWorld{corners[0].x + (corners[1].x - corners[0].x) / 2,
                              corners[0].y + (corners[3].y - corners[0].y) / 2};
    const Vector2 c = toCanvas(centreWorld);
    engine::Log::Info("center" + std::to_string(c.x) + "," + std::to_string(c.y));
    _Center = c;
    if (FingerAni) engine::ui::SetLocalPosition(*FingerAni, {c.x, c.y - 1.5f * diameter});
    Vector2 canvasCorners[4];
    engine::ui::WorldCorners(*canvas, canvasCorners);
    // The farthest canvas corner sets the start, so the circle covers everything: about 1101 for a
    // centred target on 1080 by 1920. A larger current value is kept.
    for (const Vector2& k : canvasCorners) current = std::max(current, (toCanvas(k) - c).Length());
    engine::Log::Info("current" + std::to_string(current));
    _Silder = current;
    // Speed left from an earlier run would distort the start of this one.
    yVelocity = 0;
}

void GuideCtrl::Update() {
    const float dt = engine::Time::DeltaTime();
    if (dt <= 0) return;
    // Critically damped smoothing towards the target's radius (0.3 s), settled
    // once within a pixel of it.
    const float value = tw::SmoothDamp(current, diameter, yVelocity, 0.3f, dt);
    // Changes too small to see are not written.
    if (std::fabs(value - current) > 1e-6f) {
        current = value;
        _Silder = value;
    }
}

}  // namespace GameFrameWork

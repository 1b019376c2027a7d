/*
 * Builds tweens that read and write one property of a scene object or UI element. Most go through
 * Targeted, which pairs a getter and a setter with an end value and ties the tween to the object.
 * The getter runs when the tween starts, not when the shortcut is called, so a delayed tween sets
 * out from the value it finds then. LocalPath and PunchScale use Virtual instead and compute the
 * property from progress alone.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/SceneObject.h"
#include "engine/tween/Path.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

namespace engine::tween {

namespace {

// The setters use raw pointers: the tween checks its target before every move.
template <class Get, class Set, class T>
Tween Targeted(const Object* target, Get get, Set set, T to, float duration) {
    // Returns before any getter or setter can be called on a null pointer; the empty handle
    // ignores later settings.
    if (!target) return {};
    return To(get, set, to, duration).SetTarget(target);
}

}  // namespace

Tween AnchorPos(SceneObject* o, Vector2 to, float d) {
    return Targeted(
        o, [o] { return o->Transform().anchoredPosition; },
        [o](Vector2 v) { o->Transform().anchoredPosition = v; }, to, d);
}
Tween AnchorPosX(SceneObject* o, float to, float d) {
    // Reads and writes x alone, so a tween of y can run on the same object at the same time.
    return Targeted(
        o, [o] { return o->Transform().anchoredPosition.x; },
        [o](float v) { o->Transform().anchoredPosition.x = v; }, to, d);
}
Tween AnchorPosY(SceneObject* o, float to, float d) {
    return Targeted(
        o, [o] { return o->Transform().anchoredPosition.y; },
        [o](float v) { o->Transform().anchoredPosition.y = v; }, to, d);
}

Tween LocalMove(SceneObject* o, Vector2 to, float d) {
    return Targeted(
        o, [o] { return ui::LocalPosition(*o); }, [o](Vector2 v) { ui::SetLocalPosition(*o, v); },
        to, d);
}
Tween LocalMoveX(SceneObject* o, float to, float d) {
    return Targeted(
        o, [o] { return ui::LocalPosition(*o).x; },
        [o](float v) {
            // The other axis is read again at each write, so movement along y by something else
            // during the tween is kept.
            ui::SetLocalPosition(*o, {v, ui::LocalPosition(*o).y});
        },
        to, d);
}
Tween LocalMoveY(SceneObject* o, float to, float d) {
    return Targeted(
        o, [o] { return ui::LocalPosition(*o).y; },
        [o](float v) {
            ui::SetLocalPosition(*o, {ui::LocalPosition(*o).x, v});
        },
        to, d);
}

Tween Move(SceneObject* o, Vector2 to, float d) {
    return Targeted(
        o, [o] { return ui::WorldPosition(*o); }, [o](Vector2 v) { ui::SetWorldPosition(*o, v); },
        to, d);
}
Tween MoveX(SceneObject* o, float to, float d) {
    return Targeted(
        o, [o] { return ui::WorldPosition(*o).x; },
        [o](float v) {
            ui::SetWorldPosition(*o, {v, ui::WorldPosition(*o).y});
        },
        to, d);
}
Tween MoveY(SceneObject* o, float to, float d) {
    return Targeted(
        o, [o] { return ui::WorldPosition(*o).y; },
        [o](float v) {
            ui::SetWorldPosition(*o, {ui::WorldPosition(*o).x, v});
        },
        to, d);
}

Tween LocalPath(SceneObject* o, std::vector<Vector3> waypoints, float d) {
    if (!o) return {};
    // The tween engine stores callbacks as copyable functions; sharing the path lets those copies
    // use one set of sampled points.
    auto path = std::make_shared<const Path>(std::move(waypoints));
    return Virtual(0, 1, d,
                   [o, path](float t) {
                       // The tween's ease still shapes t before it gets here. At clamps t, so an
                       // ease that overshoots 0..1 rests at an end of the path.
                       const Vector3 p = path->At(t);
                       ui::SetLocalPosition(*o, {p.x, p.y});
                   })
        .SetTarget(o);
}

Tween ScaleTo(SceneObject* o, Vector3 to, float d) {
    return Targeted(
        o, [o] { return o->Transform().localScale; },
        [o](Vector3 v) { o->Transform().localScale = v; }, to, d);
}
Tween ScaleTo(SceneObject* o, float to, float d) {
    return ScaleTo(o, Vector3{to, to, to}, d);
}

Tween Rotate(SceneObject* o, float degrees, float d) {
    // Degrees are blended as plain numbers, with no search for the shorter way round: from 350 to
    // 10 the object turns back through 340 degrees.
    return Targeted(
        o, [o] { return o->Transform().localRotation; },
        [o](float v) { o->Transform().localRotation = v; }, degrees, d);
}

Tween SizeTo(SceneObject* o, Vector2 to, float d) {
    return Targeted(
        o, [o] { return ui::RectSize(*o); }, [o](Vector2 v) { ui::SetRectSize(*o, v); }, to, d);
}

Tween PunchScale(SceneObject* o, Vector3 punch, float d, int vibrato, float elasticity) {
    if (!o) return {};
    // The resting scale is read at the call, not at the start of the tween. A punch made while
    // another scale tween is running returns to the scale of that moment.
    Vector3 rest = o->Transform().localScale;
    float waves = static_cast<float>(std::max(1, vibrato));
    float decay = std::max(0.0f, elasticity);
    return Virtual(0, 1, d,
                   [o, rest, punch, waves, decay](float u) {
                       // The sine makes `waves` half swings, alternating in sign, under a falling
                       // envelope; a larger elasticity makes them fade sooner. With 10 waves and
                       // elasticity 1, u = 0.05 gives 0.95 squared times 1, about 0.9 of the
                       // punch. At u = 1 the envelope is 0, so the scale ends at rest.
                       float amp = std::pow(1 - u, 1 + decay) *
                                   std::sin(u * waves * std::numbers::pi_v<float>);
                       o->Transform().localScale = rest + punch * amp;
                   })
        .SetEase(Ease::Linear)
        .SetTarget(o);
}

Tween ColorTo(ui::Graphic* g, Color to, float d) {
    return Targeted(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, d);
}
// Writes alpha alone, but ColorTo writes alpha as well, so when both run on one graphic the later
// write of a frame wins.
Tween Fade(ui::Graphic* g, float alpha, float d) {
    return Targeted(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, d);
}
Tween FillTo(ui::Image* i, float amount, float d) {
    return Targeted(
        i, [i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, amount, d);
}
Tween Fade(ui::CanvasGroup* g, float alpha, float d) {
    return Targeted(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, d);
}

}  // namespace engine::tween

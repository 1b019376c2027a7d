#pragma once
// Ready-made tweens of scene objects and UI elements. Each one has its object
// (or component) as target: killed with Kill(target), dead with it. A null
// object gives an inactive handle.

#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
}  // namespace engine::ui

namespace engine::tween {

// RectTransform.anchoredPosition.
Tween AnchorPos(SceneObject* object, Vector2 to, float duration);
Tween AnchorPosX(SceneObject* object, float to, float duration);
Tween AnchorPosY(SceneObject* object, float to, float duration);
// The pivot in the parent's own space (ui::LocalPosition).
Tween LocalMove(SceneObject* object, Vector2 to, float duration);
Tween LocalMoveX(SceneObject* object, float to, float duration);
Tween LocalMoveY(SceneObject* object, float to, float duration);
// The pivot on the canvas (ui::WorldPosition).
Tween Move(SceneObject* object, Vector2 to, float duration);
Tween MoveX(SceneObject* object, float to, float duration);
Tween MoveY(SceneObject* object, float to, float duration);
// The pivot in the parent's own space along a Catmull-Rom curve through the
// way points (10 pieces per stretch), at an even speed; it starts at the first.
Tween LocalPath(SceneObject* object, std::vector<Vector3> waypoints, float duration);
Tween ScaleTo(SceneObject* object, Vector3 to, float duration);
Tween ScaleTo(SceneObject* object, float to, float duration);
// localRotation, degrees counter-clockwise.
Tween Rotate(SceneObject* object, float degrees, float duration);
Tween SizeTo(SceneObject* object, Vector2 to, float duration);
// Springs the scale by `punch` and back to where it was.
Tween PunchScale(SceneObject* object, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);

Tween ColorTo(ui::Graphic* graphic, Color to, float duration);
Tween Fade(ui::Graphic* graphic, float alpha, float duration);
Tween FillTo(ui::Image* image, float amount, float duration);
Tween Fade(ui::CanvasGroup* group, float alpha, float duration);

}  // namespace engine::tween

/*
 * Adds each event's delta, times the scale in force, to the owner's anchored position: a delta of
 * 10 at scale 1.5 moves it 15.
 */
#include "framework/ui/CustomDrag.h"

#include "engine/SceneObject.h"

namespace GameFrameWork {

void CustomDrag::OnDrag(const engine::ui::PointerEvent& eventData) {
    const float scale = FullScreenScale ? FullScreenScale() : 1.0f;
    engine::Vector2& at = Owner()->Transform().anchoredPosition;
    at = at + eventData.delta * scale;
}

}  // namespace GameFrameWork

#pragma once
// An element the player drags around: it follows the pointer's movement,
// scaled by the screen's fit factor, which the game supplies.

#include <functional>

#include "engine/Component.h"
#include "engine/ui/Events.h"

namespace GameFrameWork {

class CustomDrag : public engine::Component, public engine::ui::DragHandler {
  public:
    // The game's full-screen scale (1 until the game sets it).
    static inline std::function<float()> FullScreenScale;

    void OnDrag(const engine::ui::PointerEvent& eventData) override;
};

}  // namespace GameFrameWork

#pragma once
// One droplet of the infinite mode's refill: one unit of a colour that flies
// into a bottle and falls to its lowest empty slot.

#include "engine/Component.h"
#include "engine/ui/Clone.h"

namespace puzzle {

class WaterDroplet : public engine::Component, public engine::ui::Copyable {
  public:
    int ColorIndex = 0;

    // Colours the droplet's image with the water colour of `colorIndex` (when it
    // has an image), resets its scale and keeps the index.
    void Init(int colorIndex);
    engine::Component* CopyTo(engine::SceneObject& copy) const override;
};

}  // namespace puzzle

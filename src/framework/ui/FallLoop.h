#pragma once
// Moves its object down at a steady speed and puts it back up by one span each
// time it has fallen that far: a picture with a copy of itself one span above
// falls without end (the level end's confetti).

#include "engine/Component.h"
#include "engine/ui/Clone.h"

namespace GameFrameWork {

class FallLoop : public engine::Component, public engine::ui::Copyable {
  public:
    float speed = 100;  // units a second
    float span = 1920;  // units fallen before it is put back

    void OnEnable() override;
    void Update() override;
    Component* CopyTo(engine::SceneObject& copy) const override;
    // How far it has fallen within the span, from where it was laid out.
    float Fallen() const { return fallen_; }

  private:
    bool placed_ = false;
    float startY_ = 0;
    float fallen_ = 0;
};

}  // namespace GameFrameWork

#pragma once
// A circular spotlight on a target element: the cut-out starts as large as the
// canvas and shrinks onto the target, whose scale pulses meanwhile. The cut-out
// itself is drawn by the guide's art from "_Center" and "_Silder".

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SceneObject;
}

namespace GameFrameWork {

class GuideCtrl : public engine::Component {
  public:
    float diameter = 0;  // the radius the spotlight shrinks to
    float current = 0;   // the radius shown now
    engine::Handle<engine::SceneObject> FingerAni;
    engine::Vector2 corners[4];
    float yVelocity = 0;
    // The spotlight's shader properties.
    engine::Vector2 _Center;
    float _Silder = 0;

    // Shows the spotlight on `target` (hidden: shows it; shown: hides it and
    // stops the pulse). The canvas is the object named "CenterArea".
    void OpenCircleGuide(engine::SceneObject* target);
    void Update() override;

  private:
    engine::Handle<engine::SceneObject> pulsing_;
};

}  // namespace GameFrameWork

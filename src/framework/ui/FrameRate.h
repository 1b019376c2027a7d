#pragma once
// A frame-rate label in the top-left corner, for developers.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace GameFrameWork {

class FrameRate : public engine::Component {
  public:
    double m_LastUpdateShowTime = 0;
    float m_UpdateShowDeltaTime = 0.02f;  // seconds between two measures
    int m_FrameUpdate = 0;
    float m_FPS = 0;

    // Asks for 60 frames a second and makes the label (font size 50).
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    engine::ui::Text* Label() const { return label_.Get(); }

  private:
    engine::Handle<engine::ui::Text> label_;
    engine::Handle<engine::SceneObject> canvas_;  // a scene root, destroyed with this
};

}  // namespace GameFrameWork

#pragma once
// The grey look of a screen element: SetGray swaps its graphic's look for the
// grey one and back. The renderer has no materials, so the grey "material" is a
// tint applied to the graphic's own brightness; the graphic's colour is kept
// and restored when the grey look is taken off.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Graphic;
}

namespace GameFrameWork {

class UIGray : public engine::Component {
  public:
    // The grey look: the graphic's brightness times this colour.
    engine::Color grayMaterial{0.78f, 0.78f, 0.78f, 1};

    // Grey on or off; nothing without a graphic on the same object.
    void SetGray(bool gray);
    bool IsGray() const { return gray_; }

    // Teaches layouts the component type "UIGray" (field "grayMaterial", a colour).
    static void RegisterLayoutType();

  protected:
    void OnCreate() override;

  private:
    engine::Handle<engine::ui::Graphic> _graphic;
    engine::Color normal_{};
    bool gray_ = false;
};

}  // namespace GameFrameWork

#pragma once
// Passes the taps an element receives on to another element: the copy of a
// highlighted button above a guide mask acts as the button itself. With no
// target the element takes the taps and nothing happens.

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"

namespace GameFrameWork::UIHelper {

class EventPermeate : public engine::Component,
                      public engine::ui::PointerDownHandler,
                      public engine::ui::PointerUpHandler,
                      public engine::ui::PointerClickHandler {
  public:
    engine::Handle<engine::SceneObject> target;
    // Runs after a click was passed on to the target.
    std::function<void()> onPassed;

    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;
    void OnPointerClick(const engine::ui::PointerEvent& e) override;
};

}  // namespace GameFrameWork::UIHelper

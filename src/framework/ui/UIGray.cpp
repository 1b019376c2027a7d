#include "framework/ui/UIGray.h"

#include "engine/SceneObject.h"

namespace GameFrameWork {

void UIGray::OnCreate() {
    _graphic = Owner()->GetComponent<engine::ui::Graphic>();
}

void UIGray::SetGray(bool gray) {
    if (!_graphic) _graphic = Owner()->GetComponent<engine::ui::Graphic>();
    if (engine::ui::Graphic* g = _graphic.Get()) g->material = gray ? grayMaterial : std::string();
}

}  // namespace GameFrameWork

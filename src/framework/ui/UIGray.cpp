#include "framework/ui/UIGray.h"

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace GameFrameWork {

void UIGray::OnCreate() {
    engine::SceneObject* owner = Owner();
    if (!owner) return;
    if (auto* image = owner->GetComponent<engine::ui::Image>())
        _graphic = image;
    else if (auto* text = owner->GetComponent<engine::ui::Text>())
        _graphic = text;
}

void UIGray::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "UIGray", [](engine::SceneObject& o, const engine::ui::LayoutFields& f) {
            if (auto* gray = o.AddComponent<UIGray>())
                gray->grayMaterial = f.ColorValue("grayMaterial", gray->grayMaterial);
        });
}

void UIGray::SetGray(bool gray) {
    engine::ui::Graphic* graphic = _graphic.Get();
    if (!graphic || gray == gray_) return;
    gray_ = gray;
    if (gray) {
        normal_ = graphic->color;
        const engine::Color c = normal_;
        const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        graphic->color = {luma * grayMaterial.r, luma * grayMaterial.g, luma * grayMaterial.b,
                          c.a * grayMaterial.a};
    } else {
        graphic->color = normal_;
    }
}

}  // namespace GameFrameWork

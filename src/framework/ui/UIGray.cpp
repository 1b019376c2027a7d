/*
 * Swaps the graphic's material pointer to turn grey on or off and reads the state back from that
 * pointer, so there is no separate flag to keep in step.
 */
#include "framework/ui/UIGray.h"

#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"

namespace GameFrameWork {

void UIGray::OnCreate() {
    _graphic = Owner()->GetComponent<engine::ui::Graphic>();
}

void UIGray::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "UIGray", [](engine::SceneObject& o, const engine::ui::LayoutFields& f) {
            if (auto* gray = o.AddComponent<UIGray>())
                if (std::string shader = f.String("grayMaterial"); !shader.empty())
                    gray->grayMaterial = std::make_shared<engine::ui::Material>(std::move(shader));
        });
}

void UIGray::SetGray(bool gray) {
    // Looks again in case the graphic was added after OnCreate.
    if (!_graphic) _graphic = Owner()->GetComponent<engine::ui::Graphic>();
    if (engine::ui::Graphic* g = _graphic.Get()) g->material = gray ? grayMaterial : nullptr;
}

bool UIGray::IsGray() const {
    const engine::ui::Graphic* g = _graphic.Get();
    // Compares pointers, so another material with the same shader does not count as grey. The null
    // test keeps a missing grayMaterial from matching the default null.
    return g && g->material && g->material == grayMaterial;
}

}  // namespace GameFrameWork

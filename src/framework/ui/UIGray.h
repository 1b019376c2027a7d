#pragma once
// Greys its object's graphic (an image or a text) through the grey material.

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

namespace GameFrameWork {

class UIGray : public engine::Component {
  public:
    std::shared_ptr<engine::ui::Material> grayMaterial =
        std::make_shared<engine::ui::Material>(engine::ui::kGrayShader);

    void OnCreate() override;
    // The grey material when `gray`, the default one otherwise; nothing without a graphic.
    void SetGray(bool gray);
    // Whether the graphic is drawn with the grey material now.
    bool IsGray() const;

    // Teaches layouts the component type "UIGray" (field "grayMaterial", a material name).
    static void RegisterLayoutType();

  private:
    engine::Handle<engine::ui::Graphic> _graphic;
};

}  // namespace GameFrameWork

/*
 * Colours a droplet's image by colour index through the bottle controller's neighbours and carries
 * that index over to a cloned scene object.
 */
#include "puzzle/view/WaterDroplet.h"

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "puzzle/view/BottleCtrl.h"

namespace puzzle {

void WaterDroplet::Init(int colorIndex) {
    if (auto* image = Owner()->GetComponent<engine::ui::Image>()) {
        image->color = BottleCtrl::Neighbours().WaterColorByIndex(colorIndex);
        Owner()->Transform().localScale = engine::Vector3::One();
    }
    // Kept outside the image test, so a droplet without an image still knows its colour.
    ColorIndex = colorIndex;
}

engine::Component* WaterDroplet::CopyTo(engine::SceneObject& copy) const {
    auto* d = copy.AddComponent<WaterDroplet>();
    d->ColorIndex = ColorIndex;
    return d;
}

}  // namespace puzzle

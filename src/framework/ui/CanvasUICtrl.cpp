/*
 * Writes the layer and order to the canvas at the first enable only, so later changes to either
 * field do not reach it from here.
 */
#include "framework/ui/CanvasUICtrl.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace GameFrameWork::UIHelper {

void CanvasUICtrl::OnEnable() {
    if (!_ifFirst) return;
    _ifFirst = false;
    CtrlCanvas = Owner()->GetComponent<engine::ui::Canvas>();
    if (engine::ui::Canvas* canvas = CtrlCanvas.Get()) {
        canvas->sortingLayer = static_cast<int>(CLayerPriority);
        canvas->sortingOrder = OrderInLayer;
    }
}

}  // namespace GameFrameWork::UIHelper

#pragma once
// Fixes the sorting of a nested canvas inside a layout: the first time it is
// enabled it takes its object's canvas and gives it its own layer and order.

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/ui/UIDefine.h"

namespace engine::ui {
class Canvas;
}

namespace GameFrameWork::UIHelper {

class CanvasUICtrl : public engine::Component {
  public:
    engine::Handle<engine::ui::Canvas> CtrlCanvas;
    UIHelper::LayerPriority CLayerPriority = UIHelper::LayerPriority::Default_0;
    int OrderInLayer = 0;

    void OnEnable() override;

  private:
    bool _ifFirst = true;
};

}  // namespace GameFrameWork::UIHelper

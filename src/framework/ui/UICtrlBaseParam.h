#pragma once
// Layer settings for a layout whose root carries no controller: the view adds
// the controller named after the layout and copies these into it.

#include "framework/ui/UIDefine.h"

namespace GameFrameWork::UIHelper {

class UICtrlBaseParam {
  public:
    UIHelper::LayerPriority CLayerPriority = UIHelper::LayerPriority::Default_0;
    bool AlwaysShow = false;
    bool HideOtherLayerWhenThisOnTop = false;
    bool HideOtherLayerWhenThisOnTopByForce = false;
    bool IsFixed = false;
    bool IsCanKeyBack = false;
    UIHelper::LayerState LayerState = UIHelper::LayerState::Show;
    UIHelper::LayerType LayerStyle = UIHelper::LayerType::Def;
};

}  // namespace GameFrameWork::UIHelper

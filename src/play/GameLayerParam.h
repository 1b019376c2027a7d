#pragma once
// The play screen's open parameter: carries nothing.

#include "framework/ui/UIOpenViewParamsBase.h"

class GameLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

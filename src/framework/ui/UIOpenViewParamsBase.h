#pragma once
// Base of every screen's open parameter ("<Screen>Param"). The framework
// reads nothing of it; a screen casts it to its own class.

namespace GameFrameWork::UIHelper {

class UIOpenViewParamsBase {
  public:
    virtual ~UIOpenViewParamsBase() = default;
};

}  // namespace GameFrameWork::UIHelper

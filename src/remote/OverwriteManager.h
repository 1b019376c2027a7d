#pragma once
// One-time migrations after an update overwrote an older installation.

#include <string>

#include "framework/MonoSingleton.h"

class OverwriteManager : public GameFrameWork::MonoSingleton<OverwriteManager> {
  public:
    // Reads the stored flags "IsSwitchVersion" and "IsSecondLoad".
    void Init() override;

    bool IsSwitchVersion = false;
    bool IsSecondLoad = false;
    // The name of the level table in use; set by the level manager.
    std::string TestLevelFile;
};

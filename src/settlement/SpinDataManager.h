#pragma once
// The spin wheel's saved data. It has no Init; its creation sets its defaults.

#include <string>

#include "framework/MonoSingleton.h"

class SpinDataManager : public GameFrameWork::MonoSingleton<SpinDataManager> {
  public:
    // Saved state, restored by the player data bootstrap.
    std::string SpinData;
    std::string OtherSpinData;
    std::string UnCollectSpinRewardData;
    std::string PlayerData;
    int PalyerSpinLockState = 0;  // 1 unlocked

    // A new spin day, the same spin day, a locked wheel.
    void FirstInit() {}
    void ReInit() {}
    void ErrorInit() {}
};

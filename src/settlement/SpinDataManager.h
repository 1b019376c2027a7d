#pragma once
// The spin wheel's saved data. It has no Init; its creation sets its defaults.

#include <string>

#include "engine/DateTime.h"

#include "framework/MonoSingleton.h"

class SpinDataManager : public GameFrameWork::MonoSingleton<SpinDataManager> {
  public:
    // Saved state, restored by the player data bootstrap.
    std::string SpinData;
    std::string OtherSpinData;
    std::string UnCollectSpinRewardData;
    std::string PlayerData;
    int PalyerSpinLockState = 0;  // 1 unlocked
    // Spins left today.
    int Spinchance = 0;

    // The wheel is switched on (remote tuning).
    static inline bool Switch = true;
    // Until the next local midnight; kept by the broadcast layer.
    engine::TimeSpan ReflashTime;
    // The player was told of today's refresh.
    bool IsNotifiedPlayer = false;
    int IsPlayerReflashReward = 0;
    // The daily refresh: the next midnight becomes the day's end. Least form of
    // the wheel's day change, which comes with the wheel.
    void ReflashSpinData();

    // A new spin day, the same spin day, a locked wheel.
    void FirstInit() {}
    void ReInit() {}
    void ErrorInit() {}
};

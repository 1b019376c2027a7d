#pragma once
// The daily-challenge calendar's manager; holds what other subsystems read of it so far.

#include "framework/MonoSingleton.h"

class DailyChallengeManager : public GameFrameWork::MonoSingleton<DailyChallengeManager> {
public:
    // The daily challenge is showing as a pop-up.
    static inline bool IsPopWindowMode = false;
};

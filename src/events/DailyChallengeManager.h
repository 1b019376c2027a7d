#pragma once
// The daily-challenge calendar's manager; holds what other subsystems read of it so far.

#include "framework/MonoSingleton.h"

class DailyChallengeManager : public GameFrameWork::MonoSingleton<DailyChallengeManager> {
public:
    // The daily challenge is showing as a pop-up.
    static inline bool IsPopWindowMode = false;
    // The date the calendar shows (local); 0 until its data is built.
    int YearIndex = 0;
    int MonthIndex = 0;
    int DayIndex = 0;
    // Rebuilds the guide records for the current date.
    void InitGuideData() {}
};

#pragma once
// The daily-challenge calendar's manager; holds what other subsystems read of it so far.

#include <string>

#include "engine/DateTime.h"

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
    // Until the next local midnight; kept by the broadcast layer.
    engine::TimeSpan ReflashTime;

    // A daily-challenge level is being played.
    bool IsOpenDaliyLevel = false;
    // 0, 1 (easy) or 2 (hard): the daily levels come from the pools or the generator.
    int LevelConfigMode = 0;
    // Daily levels get the second fog mode.
    bool IsNewLabel = false;
    // The selected day as year * 10000 + month * 100 + day.
    std::string DailyLevelKey;
    // Coming home should lead the player to the calendar page once.
    bool IsNeedGuideToPage2 = false;
    std::string DaliyLevelDataKey() const { return DailyLevelKey + "level"; }
};

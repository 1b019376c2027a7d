#pragma once
// The daily-challenge calendar's manager; holds what other subsystems read of it so far.

#include <string>
#include <vector>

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
    // The selected day of the shown month; 0 = none.
    int SelectIndex = 0;
    // Rebuilds the guide records for the current date.
    void InitGuideData() {}
    // Until the next local midnight; kept by the broadcast layer.
    engine::TimeSpan ReflashTime;

    // The highest level from which the daily challenge is offered (set by the
    // monetisation switches at start-up).
    int UnlockLevel = 0;
    // A daily-challenge level is being played.
    bool IsOpenDaliyLevel = false;
    // 0, 1 (easy) or 2 (hard): the daily levels come from the pools or the generator.
    int LevelConfigMode = 0;
    // Daily levels get the second fog mode.
    bool IsNewLabel = false;
    // The selected day as year * 10000 + month * 100 + day.
    std::string DailyLevelKey;
    std::string DaliyLevelDataKey() const { return DailyLevelKey + "level"; }

    // Writes every month record (clear record, reward marker, video record) from
    // January 2021 through the current month again, with the mirror on, so that
    // the one-time rewrite of an old save brings them into the mirror.
    void StorageDailyChallengesData();

    // The month reward waiting to be shown (granted when it was set): names and
    // counts of equal length, their number, and its step of the month (1 to 3;
    // 0 when none waits). The reward box shows it and clears the step.
    std::vector<std::string> RewardNameArr;
    std::vector<std::string> RewardNumArr;
    int RewardStyleNum = 0;
    int IsNeedRewardAnime = 0;
};

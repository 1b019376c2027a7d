#pragma once
// The daily-challenge calendar's manager; holds what other subsystems read of it so far.

#include <functional>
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
    // The selected day of the month shown; 0 when none is left to play.
    int SelectIndex = 0;
    // Rebuilds the guide records for the current date.
    void InitGuideData() {}
    // Until the next local midnight; kept by the broadcast layer.
    engine::TimeSpan ReflashTime;

    // The calendar opens from this level on (set by the monetisation switches
    // at start-up).
    int UnlockLevel = 0;
    // A daily-challenge level is being played.
    bool IsOpenDaliyLevel = false;
    // 0, 1 (easy) or 2 (hard): the daily levels come from the pools or the generator.
    int LevelConfigMode = 0;
    // Daily levels get the second fog mode.
    bool IsNewLabel = false;
    // The selected day as year * 10000 + month * 100 + day.
    std::string DailyLevelKey;
    // The month's days: the weekday column of day 1 (0 Sunday) and its length.
    int StartOfMonth = 0;
    int EndOfMonth = 30;
    // Days cleared in the month shown.
    int ClearDaySum = 0;
    // The milestone the last win reached: 0 none, 1 three days, 2 ten, 3 the month.
    int IsNeedRewardAnime = 0;
    int isLoadOneRound_mon = 0;

    // The month's day numbers for YearIndex and MonthIndex (the current month
    // when none is set yet); the selected day is today on the current month.
    void ReflashMonthData();
    // Moves a month forward or back (wrapping the year), reloads it, then `done`.
    void SwitchNextMonth(const std::function<void()>& done);
    void SwitchLastMonth(const std::function<void()>& done);
    // The reward bar's fill for `cleared` days (-1: ClearDaySum).
    float GetRewardProgress(int cleared) const;
    // The video state of `day` (-1: the selected day): 3 none, 2 today, 1 free.
    int IsNeedWatchVideo(int day) const;
    // Records of the calendar's guide and watched videos; kept by the calendar's own issue.
    void SaveGuideData(char) {}
    void SaveWatchVideoData(int) {}

    // Coming home should lead the player to the calendar page once.
    bool IsNeedGuideToPage2 = false;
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
};

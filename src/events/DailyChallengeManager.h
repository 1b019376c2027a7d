#pragma once
// The daily challenge: one level per local calendar day, a month calendar with
// its cleared days, days unlocked by a rewarded video, month rewards after 3,
// 10 and all days, and three small guide records (DailyChallengeManagerGuide.cpp).
// Everything lives in the player store, on the device's local calendar.
//
// Month records, one entry per day of the month, each followed by "^":
//   "<yyyymm>"        "1" cleared, "0" not
//   "<yyyymm>video"   "1" unlocked by a rewarded video
//   "<yyyymm>reward"  0, 1, 11, 111: the month tiers granted
//
// Main thread only.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Object.h"
#include "framework/MonoSingleton.h"

namespace engine {
class SceneObject;
}

class DailyChallengeManager : public GameFrameWork::MonoSingleton<DailyChallengeManager> {
  public:
    enum class GuideType : int {
        None = 0,
        COMMING_SOON = 1,
        NO_NEED_GUIDE = 2,
        GUIDE_TMP_OFF = 3,
        GUIDE_WAIT_1 = 4,
        GUIDE_DONE_1 = 5,
        GUIDE_WAIT_2 = 6,
        GUIDE_DONE_2 = 7,
    };

    DailyChallengeManager();
    void Init() override;

    // ---- Calendar and month.
    std::vector<std::string> DaysArr;
    std::vector<std::string> VideoArr;
    // Month tier names and counts by month * 10 + tier.
    std::map<int, std::string> DcMonthRewardName;
    std::map<int, std::string> DcMonthRewardNum;
    int YearIndex = 0;
    int MonthIndex = 0;
    // Today in the current month; the month's length in any other month.
    int DayIndex = 0;
    // The selected day of the month shown; 0 when none is left to play.
    int SelectIndex = 0;
    // Weekday of the 1st (Sunday 0) and the month's length; -1 until computed.
    int StartOfMonth = -1;
    int EndOfMonth = -1;
    // The records of the month shown; nullopt stands for a store that had none.
    std::optional<std::string> MonthClearData = std::string();
    int MonthRewardData = 0;
    std::optional<std::string> MonthVideoData = std::string();
    std::string MonthClearDataKey, MonthRewardDataKey, MonthVideoDataKey;
    // The selected day as year * 10000 + month * 100 + day.
    std::string DailyLevelKey;
    std::string DaliyLevelDataKey() const { return DailyLevelKey + "level"; }
    int ClearDaySum = 0;

    int ReturnWeeks(int day) const;
    void ReflashMonthData(const std::function<void()>& ReflashDone = {});
    void SwitchLastMonth(const std::function<void()>& ReflashAction = {});
    void SwitchNextMonth(const std::function<void()>& ReflashAction = {});
    // After a cloud download: the month shown is read again.
    void RefreshDailyChallengesData();
    // Cleared days of the month shown; 0 for a record of another length; -1 without one.
    int GetClearDaysCounter() const;
    // A calendar cell index, or 0 to select the latest open day.
    void SwitchSelectDay(int ItemIndex);
    // 1 cleared, 0 not (or beyond the record), -1 without a record.
    int IsDcClearLevel(int dayIndex) const;
    // Compares the month numbers only, as the calendar always has.
    bool IsDcUnlockLevel(int dayIndex) const;
    // The day (-1: the selected day): 3 none selected, 2 today, 1 unlocked by
    // video, 0 needs a video, -1 without a record.
    int IsNeedWatchVideo(int dayIndex) const;
    // The reward bar's fill for `cleared` days (-1: ClearDaySum).
    float GetRewardProgress(int cleared) const;
    // Cleared days of every month of the year, January first.
    std::array<int, 12> GetYearCompleteNum(int year) const;

    // ---- Playing a day.
    // "e" easy, "h" hard, anything else no daily table.
    void SetLevelConfigMode(const std::string& value, bool isNewLabel);
    // A daily level is won (the play screen after its end-of-level steps).
    void DcLevelCompelte();
    // Records the won day and grants month rewards.
    void BeforeCompleteEvent();
    // Analytics of a finished daily level.
    void OnLevelCompleted();
    void SaveLevelClearData(int dayIndex);
    // -1: the selected day.
    void SaveWatchVideoData(int dayIndex);
    void SaveRewardData();
    void SetPopWindowMode(bool flag) { IsPopWindowMode = flag; }

    // ---- Save-data maintenance.
    // Writes every month record again with the mirror on.
    void StorageDailyChallengesData();
    void SetDailyChallengesData(int year, int month, int day);
    void ClearEditedDate(int year, int month, int day);
    // Removes the saved daily levels of cleared days.
    void ClearLevelConfig();
    // Reads the month reward table.
    void InitRewardDataFromCSV();
    void ReadRewardRows(const std::string& content);

    // ---- Guide records.
    void InitGuideData();
    void RefreshGuideData();
    void SaveGuideData(char mark);
    void GetGuideData(char mark);

    int IsNeedRewardAnime = 0;  // the month tier just granted and not yet shown
    std::vector<std::string> RewardNameArr;
    std::vector<std::string> RewardNumArr;
    int RewardStyleNum = 0;
    bool IsOpenDaliyLevel = false;
    int guide_year = 0, guide_month = 0, guide_day = 0;
    engine::TimeSpan ReflashTime;  // until local midnight; kept by the broadcast layer
    int isShowPanelOne_mon = 0, isClearOneRound_mon = 0, isLoadOneRound_mon = 0;
    int isShowPanelTow_day = 0, clearLevelRound_day = 0;
    GuideType guideType_day = GuideType::None;
    int loginLevel_day = 0;
    int clearDCLevelRound_day = 0, isShowPanelOne_day = 0;
    int loginDays = 0;
    int UnlockLevel = 36;
    bool SyncIsCompleteLevel = false;
    std::string GuideKeepData, MonthGuideKeepData, DayGuideKeepData;
    std::vector<std::string> GuideDataArr, MonGuideDataArr, DayGuideDataArr;
    // Coming home should lead the player to the calendar page once.
    bool IsNeedGuideToPage2 = false;
    // The calendar is to fly the star to StarDay when it opens.
    bool playNewCompleteAnim = false;
    // The day whose star is still to fly (recorded already); 0 for none.
    int StarDay = 0;
    engine::Handle<engine::SceneObject> SelectObj;
    bool InNewDailyChallenge = false;
    // The calendar is the pop-up screen rather than the home page.
    static inline bool IsPopWindowMode = true;
    int LevelConfigMode = 1;
    bool IsNewLabel = true;

  private:
    void LoadMonth();
    std::string MonthKey() const;
    // Writes `day` as "1" into a month record of EndOfMonth entries.
    std::string MarkDay(const std::optional<std::string>& record, int day, bool& fresh) const;
};

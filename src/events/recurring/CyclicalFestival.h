#pragma once
// One occurrence (a week) of the recurring festival, its status, the window
// rows of its time table, the loop steps that extend its reward path, and the
// stored text of an occurrence ("&&&&" between fields, no escaping).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/GameMode.h"

enum class CFStatus : std::int32_t { None = 0, Before = 1, Preheat = 2, InProgress = 3, After = 4 };
const char* CFStatusName(CFStatus status);

// A chest: kinds and counts in the order the table lists them.
using CFRewards = std::vector<std::pair<puzzle::PropType, int>>;

// One week row of "TimeConfig"; times are seconds since 1970 UTC.
struct CFTimeConfig {
    std::int32_t ID = 0;
    std::string Name;
    std::int64_t PreheatTime = 0;
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    std::int64_t MinDuration = 0;  // seconds
};

// A season row of "TimeConfig".
struct GFTimeConfig {
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
};

// `Loop` levels (at least 1) with the chest `Rewards` on the last of them.
struct LoopRewards {
    std::int32_t Loop = 1;
    CFRewards Rewards;
};

class CyclicalFestival {
  public:
    CyclicalFestival() = default;
    explicit CyclicalFestival(const CFTimeConfig& config);
    // Parses a stored text; missing pieces keep their defaults, a number that
    // does not parse reads 0, a bool is true only for "1". Never fails.
    static CyclicalFestival FromString(const std::string& text);
    std::string DataToString() const;
    // Logs the three times (local) and the status.
    void Show() const;

    std::int32_t ID = 0;
    std::string Name;
    CFStatus Status = CFStatus::None;  // never stored
    bool PreheatShowed = false;
    bool InProgressShowed = false;
    std::int64_t PreheatTime = 0;
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    std::int64_t MinDurationTime = 0;
    std::int32_t CurLevel = 1;  // the next level; those below it are cleared
    bool CreateByRule = false;
    std::vector<std::string> RuleList;  // rules not yet drawn this week
    std::int32_t SpriteAtlasIndex = 0;
    bool NotificationShowed = false;
    std::int32_t NotificationID = 520;
    bool ShouldSkip = false;
};

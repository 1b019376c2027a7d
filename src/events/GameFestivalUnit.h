#pragma once
// One seasonal festival's state.

#include <optional>
#include <string>
#include <vector>

#include "economy/Product.h"
#include "engine/DateTime.h"

class GameFestivalUnit {
  public:
    explicit GameFestivalUnit(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // The current issue's end time; read once from the player data store
    // ("CUR_Festival_ISSUE_END_TIME" + name, as ticks) when not yet known.
    engine::DateTime EndTime();
    void SetEndTime(engine::DateTime end) { endTime_ = end; }

    // The festival's own texts: one list per text index, one entry per language index.
    std::vector<std::vector<std::string>> FestivaLanguageList;

    // One target of the issue: its reward bundle's ten counts, and whether it
    // has been collected.
    struct FestivalInfo {
        std::vector<int> RewardCountList;
        bool Collected = false;
    };
    std::vector<FestivalInfo> FestivalInfoList;
    // The target whose reward is collected next.
    int curGetRewardIndex = 0;
    // The missed rewards gathered for the error gift.
    Product needReward;
    // What the unit has granted so far (the shop's grant takes it over).
    Product Granted;

    // Marks target `index` collected and moves on to the next target.
    void TempGetReward(int index);
    // Grants the bundle of the target before `index` (the one just marked).
    void ApplyGetReward(int index);

  private:
    std::string name_;
    std::optional<engine::DateTime> endTime_;
};

#pragma once
// One seasonal festival's state.

#include <optional>
#include <string>
#include <vector>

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

  private:
    std::string name_;
    std::optional<engine::DateTime> endTime_;
};

#pragma once
// The seasonal festivals: one unit per configured festival id, with a clock
// routine that ticks once per second.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

class GameFestivalUnit;

class GameFestivalManager : public GameFrameWork::MonoSingleton<GameFestivalManager> {
  public:
    // Start-up calls this explicitly after the framework's managers.
    void Init() override;
    void Init_Sync() { Init(); }
    int ClockTicks() const { return clockTicks_; }
    // Loads the downloaded festival bundle at the path (replacing an earlier one);
    // `freshlyUpdated` when it was swapped in at this start. Nothing yet.
    void LoadForRemot(const std::string& /*bundlePath*/, bool /*freshlyUpdated*/) {}

    // Festival ids to their units, and the first of them (empty when none).
    std::map<std::string, std::shared_ptr<GameFestivalUnit>> GameFestivalList;
    std::string FocusFestivalID;

  private:
    int clockTicks_ = 0;
    engine::RoutineId clock_;
};

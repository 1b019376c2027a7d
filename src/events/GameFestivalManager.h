#pragma once
// The seasonal festivals: one unit per configured festival id, with a clock
// routine that ticks once per second.

#include <memory>
#include <vector>

#include "framework/MonoSingleton.h"

class GameFestivalManager : public GameFrameWork::MonoSingleton<GameFestivalManager> {
public:
    // Start-up calls this explicitly after the framework's managers.
    void Init() override;
    void Init_Sync() { Init(); }
    int ClockTicks() const { return clockTicks_; }

private:
    int clockTicks_ = 0;
    engine::RoutineId clock_;
};

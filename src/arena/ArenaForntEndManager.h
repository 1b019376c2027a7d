#pragma once
// The arena's front end: the short time-left text that the arena rank screen,
// the arena entry button and the rank icon show. No state.

#include <cstdint>
#include <string>

#include "framework/MonoSingleton.h"

class ArenaForntEndManager : public GameFrameWork::MonoSingleton<ArenaForntEndManager> {
  public:
    // "--:--:--" for a negative count; under a day "HH:mm:ss" with two digits
    // each; from a day on the days, "D", the hours and "H" ("1D1H").
    static std::string GetLeftTime(std::int64_t lefttime);
};

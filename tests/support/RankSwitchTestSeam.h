#pragma once
// Tests only: turns the leaderboard event's master switch on for the seam's
// lifetime, so the dormant operations, heads and screens can be driven.

#include "arena/DataController.h"

namespace MyLeaderboard {

class RankSwitchTestSeam {
  public:
    RankSwitchTestSeam() { DataController::rankSwitchTestSeam_ = true; }
    ~RankSwitchTestSeam() { DataController::rankSwitchTestSeam_ = false; }
    RankSwitchTestSeam(const RankSwitchTestSeam&) = delete;
    RankSwitchTestSeam& operator=(const RankSwitchTestSeam&) = delete;
};

}  // namespace MyLeaderboard

#pragma once
// The sanity check of a built level: every colour fills whole bottles and the
// empty slots, with the slots short bottles lack, make whole bottles too.

namespace puzzle {

class Level;

class LevelCheck {
  public:
    // Every non-zero value occurs a multiple of 4 times, and the empty slots
    // plus the slots missing from short bottles are a multiple of 4.
    static bool CheckLevel(const Level& level);
};

}  // namespace puzzle

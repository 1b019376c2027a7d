#pragma once
// The level generator the level pools draw from: a solvable level of the
// asked shape with its seed and point. The same seed gives the same level.
//
// Level types: 0 easy, 1 hard (hard levels of the progression, easy daily
// levels), 2 harder (hard daily levels). Difficulty is measured by the
// background solver's search effort, which is also the level's point.
// Safe to call from a background task: every call has its own generator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace puzzle {

struct LevelData {
    std::string Seed;   // decimal, never holds "_" or "::"
    int Point = 0;      // search effort of the background solver
    std::string Level;  // the slots part of a level text
};

class LevelDataGenerator {
  public:
    // Candidates tried per call before the best one found is answered.
    static constexpr int MaxAttempts = 24;

    // Draws a fresh seed. None when the shape cannot make a level (capacity
    // other than 4, no empty bottle, more colours than the palette).
    static std::optional<LevelData> GenerateLevelData(int levelType, int bottleCount, int capacity,
                                                      int colorCount);
    // Repeatable: the same seed text and shape give the same level.
    static std::optional<LevelData> GenerateLevelData(int levelType, int bottleCount, int capacity,
                                                      int colorCount, std::string_view seed);

    // The effort a level of this type should reach (type 0: at most).
    static int TargetEffort(int levelType);
};

// The game's call.
std::optional<LevelData> GenerateLevelData(int levelType, int bottleCount, int capacity,
                                           int colorCount);

}  // namespace puzzle

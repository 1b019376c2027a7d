#pragma once
// The one-line level text: slots "::" [fog "::"] seed "_" point. The writer is
// Level::LevelDataToString; the three readers below differ only in what they
// take from the parts after the slots.

#include <memory>
#include <string_view>

namespace puzzle {

class Level;

enum class LevelTextReader {
    PlayedLevel,  // fog (when the second part has no "_"), seed and point; -2 marks dynamic
    PooledLevel,  // fog from the second part; flag 7 marks dynamic
    Solver,       // slots only; flag 7 marks dynamic
};

class LevelText {
  public:
    // More bottles than this is not a level but bad input.
    static constexpr int MaxBottles = 256;

    // A new level, or null when no bottle can be read (empty text, no slot
    // token, or more than MaxBottles). Never throws on malformed text: bad
    // numbers read as empty slots and missing tokens are filled with "0".
    static std::unique_ptr<Level> Read(std::string_view text, LevelTextReader reader);
};

}  // namespace puzzle

#pragma once
// The infinite mode's board rules without the manager: the starting board,
// the snapshot and stored-game texts, the placement of one droplet batch, the
// end-of-game test and the bottle added to every snapshot of the history.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

namespace puzzle {

class Level;

class InfiniteModeBoard {
  public:
    static constexpr std::string_view SnapshotSeparator = "_infinite_";
    static constexpr int StepsPerRefill = 5;
    static constexpr int MaxDropletTries = 100;

    // Ten bottles: eight holding 15 units (colours 1 to 7 twice, one more
    // drawn), padded on top with empty slots, then two empty bottles.
    static std::string NewBoardString(engine::Random& random);

    // Level text, "_infinite_", score, "_", step (5 written as 0), "_", colours.
    static std::string MakeSnapshot(const std::string& levelText, int score, int step,
                                    const std::vector<int>& colors);
    // The snapshot, "_", the extra-bottle count, "_", 1 or 0 for a new best.
    static std::string MakeStoredGame(const std::string& snapshot, int addCount, bool newBestScore);

    // What a stored game or snapshot holds; absent pieces stay unset.
    struct Parsed {
        std::string board;
        std::optional<int> score;
        std::optional<int> step;
        std::optional<std::vector<int>> colors;  // only when every piece is a number
        int addCount = 0;
        bool newBestScore = false;
        bool hasData = false;  // a part after the separator
    };
    static Parsed Parse(std::string_view text);

    // Droplet placement: bottle index to the droplet indices it receives, or
    // empty when no try is accepted or the board lacks room. `slots` is every
    // bottle's content, top first; `colors` the batch. Logs the tries.
    static std::map<int, std::vector<int>> PlaceWaterDroplets(
        const std::vector<std::vector<int>>& slots, const std::vector<int>& colors,
        engine::Random& random);
    // Fills each listed bottle's empty slots, lowest first, with its droplets' colours.
    static void ApplyWaterDroplets(Level& level, const std::map<int, std::vector<int>>& placement,
                                   const std::vector<int>& colors);

    // No move is left: no completed bottle and no pour between two bottles.
    static bool IsFailed(const Level* level);

    // The snapshot with a bottle at `index` that has `capacity` usable slots.
    static std::string AddEmptyBottleToSnapshot(const std::string& snapshot, int index,
                                                int capacity);

    // The 4-row slot grid of the droplet log.
    static std::string Grid(const std::vector<std::vector<int>>& slots);
};

}  // namespace puzzle

#include "puzzle/LevelCheck.h"

#include <map>

#include "puzzle/Level.h"

namespace puzzle {

bool LevelCheck::CheckLevel(const Level& level) {
    std::map<int, int> counts;
    int emptySlots = 0;
    int missingSlots = 0;
    for (const auto& bottle : level.BottleList) {
        if (bottle == nullptr) continue;
        const auto& content = bottle->GetContent();
        for (int value : content) {
            if (value == 0)
                ++emptySlots;
            else
                ++counts[value];
        }
        // The level's CapacityCount is a mode marker (2 for two or more short
        // bottles), not a slot count, so the missing slots are counted here.
        missingSlots += static_cast<int>((4 - content.size() % 4) % 4);
    }
    for (const auto& [value, count] : counts)
        if (count % 4 != 0) return false;
    return (emptySlots + missingSlots) % 4 == 0;
}

}  // namespace puzzle

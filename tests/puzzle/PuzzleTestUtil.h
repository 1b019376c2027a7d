#pragma once
// Small builders shared by the puzzle tests.

#include <memory>
#include <string>
#include <vector>

#include "puzzle/Level.h"
#include "puzzle/LevelText.h"

namespace puzzletest {

// A level from a text, read as the played level; fails the test when unreadable.
inline std::unique_ptr<puzzle::Level> LevelFrom(const std::string& text) {
    return puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
}

// A level whose bottles are the given slot lists (top first) without flags.
inline std::unique_ptr<puzzle::Level> LevelOf(const std::vector<std::vector<int>>& bottles,
                                              int colorCount = 0) {
    puzzle::BottleListType list;
    for (const auto& content : bottles) {
        list.push_back(
            std::make_unique<puzzle::Bottle>(nullptr, static_cast<int>(list.size()), 4, &content));
    }
    return std::make_unique<puzzle::Level>(static_cast<int>(bottles.size()), colorCount, &list,
                                           nullptr, false, false);
}

inline std::vector<std::vector<int>> Contents(const puzzle::Level& level) {
    return level.GetContentCopy();
}

}  // namespace puzzletest

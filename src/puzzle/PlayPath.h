#pragma once
// One recorded move: its kind, the board before it, source, target, count and
// colour. The default value is the no-move value.

#include <vector>

#include "puzzle/GameMode.h"

namespace puzzle {

class PlayPath {
  public:
    PathType Type = PathType::Normal;
    // Every bottle's slots before the move, one list per bottle in bottle order.
    std::vector<std::vector<int>> Content;
    int OutIndex = -1;
    int IntoIndex = -1;
    int Count = 0;
    int ColorIndex = 0;
    bool IsEmpty = true;

    // The no-move value.
    PlayPath() = default;
    // A real move.
    PlayPath(PathType type, std::vector<std::vector<int>> content, int outIndex, int intoIndex,
             int count, int colorIndex)
        : Type(type),
          Content(std::move(content)),
          OutIndex(outIndex),
          IntoIndex(intoIndex),
          Count(count),
          ColorIndex(colorIndex),
          IsEmpty(false) {}
    // A copy of basePath, or the no-move value when basePath is null.
    explicit PlayPath(const PlayPath* basePath) {
        if (basePath != nullptr) *this = *basePath;
    }

    PlayPath GetCopy() const { return PlayPath(this); }
};

}  // namespace puzzle

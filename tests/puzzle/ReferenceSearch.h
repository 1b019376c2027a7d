#pragma once
// The solver's search written the plain way, on Level objects: one child
// level per tried move, no memory of positions, no depth bound. Slow, and it
// may run for ever, so it stops after a number of steps. The tests compare the
// compact search with it wherever it ends.

#include <cstdint>

#include "puzzle/Level.h"
#include "puzzle/PlayPath.h"

namespace puzzletest {

struct ReferenceResult {
    bool Ended = false;  // false: the step cap was reached first
    bool Solved = false;
    puzzle::PlayPath Move;
    int DOFCoeIndex = 0;
    int BacktrackTimes = 0;
    std::int64_t Steps = 0;
};

ReferenceResult ReferenceSolve(const puzzle::Level& level, int backtrackRestrict,
                               std::int64_t maxSteps);

}  // namespace puzzletest

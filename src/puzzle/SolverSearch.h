#pragma once
// The solvers' depth-first search in compact form.
//
// It follows the level search exactly: bottles ordered by degree of freedom,
// targets with the empty bottles last, whole-run pours, the split move of two
// matching top units, the first child explored first and the other children in
// list order, a backtrack budget per weighting and restarts under the next of
// the four weightings. What it adds is memory of positions, so that it ends:
//  - a position whose subtree was searched to the end is not searched again;
//    its recorded backtrack count is charged instead, which is exactly what
//    searching it again would have cost;
//  - a position that comes back on the current line of play would repeat the
//    same line for ever: when the line cost backtracks, the budget would run
//    out, so the weighting is exhausted at once; when it cost none, the search
//    would never end, and the repeat is treated as a dead end instead.
// So wherever the plain search ends, this one ends with the same first move;
// where the plain search would run for ever, this one ends too.
//
// Positions are bytes (one per slot) plus a mask of bottles whose fog pour
// limit still holds; children are kept as moves, not copies, and nothing is
// allocated per tried move once the buffers have grown.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/PlayPath.h"

namespace puzzle {

class Level;

class SolverSearch {
  public:
    enum class Status { Running, Solved, Failed };

    static constexpr int DOFCoe[4][4] = {{1, 2, 3, 4}, {1, 1, 1, 1}, {4, 3, 2, 1}, {1, 3, 1, 2}};
    static constexpr int MaxBottles = 64;
    static constexpr int MaxSlotsPerBottle = 32;
    static constexpr int MaxColours = 63;
    // Longer lines of play are cut like a repeat (no level needs them).
    static constexpr int MaxDepth = 20000;

    struct Stats {
        std::int64_t Steps = 0;     // search steps (node expansions and their backtracks)
        std::int64_t Expanded = 0;  // positions whose moves were listed
        std::int64_t MemoHits = 0;  // searched positions met again
        std::int64_t Cuts = 0;      // repeats on the line of play treated as dead ends
        std::int64_t Splits = 0;    // positions whose only moves were split moves
        std::int64_t TotalBacktracks = 0;
        int MaxDepthReached = 0;
        // True once a cut was made: from then on the plain search would not have ended.
        bool Diverged = false;
    };

    SolverSearch();
    ~SolverSearch();
    SolverSearch(const SolverSearch&) = delete;
    SolverSearch& operator=(const SolverSearch&) = delete;

    // Starts a solve of `start` (its bottles, flags and pour limits; history and
    // parent are not followed). Failed at once when the level is already
    // solved or too large for the compact form (the reason is in FailReason).
    Status Reset(const Level& start, int backtrackRestrict);
    // One search step: lists the moves of the current position and goes down,
    // or backtracks.
    Status Step();
    // Steps until the solve ends.
    Status Run();

    Status GetStatus() const { return status_; }
    int BacktrackTimes() const { return backtrackTimes_; }
    int BacktrackRestrict() const { return backtrackRestrict_; }
    int DOFCoeIndex() const { return dofCoeIndex_; }
    const Stats& GetStats() const { return stats_; }
    const std::string& FailReason() const { return failReason_; }
    // The last Reset refused the level for its size (more than MaxBottles
    // bottles, MaxSlotsPerBottle slots in a bottle or MaxColours colours).
    bool TooLarge() const { return tooLarge_; }
    // First move of the solution (the no-move value unless Solved), with the
    // board before it as the level would have recorded it.
    PlayPath FirstMove() const;
    // Slots of the solved position (bottle by bottle), for tests and tools.
    std::vector<std::vector<int>> CurrentContent() const;
    // Moves from the start to the solved position: source, target, count, colour.
    struct Move {
        int Out, Into, Count, Colour;
    };
    std::vector<Move> SolutionLine() const;
    // The board after each move of SolutionLine (bottle by bottle, top first).
    std::vector<std::vector<std::vector<int>>> SolutionPositions() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Status status_ = Status::Failed;
    int backtrackTimes_ = 0;
    int backtrackRestrict_ = 0;
    int dofCoeIndex_ = 0;
    Stats stats_;
    std::string failReason_;
    bool tooLarge_ = false;
};

}  // namespace puzzle

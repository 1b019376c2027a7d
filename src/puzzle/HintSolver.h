#pragma once
// The level manager's synchronous solver: the whole solve on the calling
// thread, 60000 backtracks per weighting. Answers hints and the idle guide,
// vets rule-generated levels and levels generated on the spot.
//
// It keeps the line of its last solve: asked again once that line's next move
// has been made (by a hint or by the player), it answers the move after it
// without searching. A search from every position anew can lead back to one
// already played and so in circles; a kept line always ends in the win. A
// position off the line is searched afresh.

#include <cstddef>
#include <vector>

#include "puzzle/PlayPath.h"
#include "puzzle/SolverSearch.h"

namespace puzzle {

class Level;

class HintSolver {
  public:
    static constexpr int DefaultBacktrackRestrict = 60000;

    int BacktrackRestrict = DefaultBacktrackRestrict;

    // First move of the solution found from the level's bottles, or the
    // no-move value; on the kept line, its next move. The level is not changed;
    // its history is read only to see whether the line's move was made, so the
    // answer is always a move of this level.
    PlayPath GetResolvePlayPath(const Level& level);
    // Drops the kept line (a new level).
    void ForgetLine();

    // The parts of the solve, for callers that drive it themselves.
    void ResetResolveData(const Level& level);
    // One search step; false once the search cannot go on.
    bool ResolveLevelNormal();

    int DOFCoeIndex() const { return search_.DOFCoeIndex(); }
    int BacktrackTimes() const { return search_.BacktrackTimes(); }
    const SolverSearch& Search() const { return search_; }

  private:
    // The kept line's move for this position, or the no-move value.
    PlayPath NextOnLine(const Level& level);

    SolverSearch search_;
    std::vector<SolverSearch::Move> line_;
    std::vector<std::vector<std::vector<int>>> positions_;  // the board after each move
    std::size_t next_ = 0;                                  // the line's move the last answer was
    std::vector<std::vector<int>> answeredFrom_;            // the position it was answered from
};

// "[1,2,3,4]"-style text of a weighting, as the solvers' log lines write it.
std::string WeightsText(int dofCoeIndex);
// The success line of both solvers' logs.
std::string SolvedLogText(int budget, int backtracks, int dofCoeIndex, const PlayPath& move);

}  // namespace puzzle

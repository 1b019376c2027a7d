#pragma once
// The level manager's synchronous solver: the whole solve on the calling
// thread, 60000 backtracks per weighting. Answers hints and the idle guide,
// vets rule-generated levels and levels generated on the spot.

#include "puzzle/PlayPath.h"
#include "puzzle/SolverSearch.h"

namespace puzzle {

class Level;

class HintSolver {
  public:
    static constexpr int DefaultBacktrackRestrict = 60000;

    int BacktrackRestrict = DefaultBacktrackRestrict;

    // First move of the solution found from the level's bottles, or the
    // no-move value. The level is not changed; its parent and history are not
    // followed, so the answer is always a move of this level.
    PlayPath GetResolvePlayPath(const Level& level);

    // The parts of the solve, for callers that drive it themselves.
    void ResetResolveData(const Level& level);
    // One search step; false once the search cannot go on.
    bool ResolveLevelNormal();

    int DOFCoeIndex() const { return search_.DOFCoeIndex(); }
    int BacktrackTimes() const { return search_.BacktrackTimes(); }
    const SolverSearch& Search() const { return search_; }

  private:
    SolverSearch search_;
};

// "[1,2,3,4]"-style text of a weighting, as the solvers' log lines write it.
std::string WeightsText(int dofCoeIndex);
// The success line of both solvers' logs.
std::string SolvedLogText(int budget, int backtracks, int dofCoeIndex, const PlayPath& move);

}  // namespace puzzle

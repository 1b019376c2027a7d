/*
 * Answers a hint request with the next move of a solved line, and searches again only when play
 * has left that line. GetResolvePlayPath asks NextOnLine first, then clears the old line, resets
 * the search, runs it and stores the result. line_, positions_, next_ and answeredFrom_ describe
 * one solution together and must change together.
 */
#include "puzzle/HintSolver.h"

#include <string>

#include "framework/Mydebug.h"
#include "puzzle/Level.h"

namespace puzzle {

std::string WeightsText(int dofCoeIndex) {
    // The weight table is read only for rows 0 to 3; any other index prints empty brackets.
    if (dofCoeIndex < 0 || dofCoeIndex > 3) return "[]";
    std::string text = "[";
    for (int k = 0; k < 4; ++k) {
        if (k > 0) text += ',';
        text += std::to_string(SolverSearch::DOFCoe[dofCoeIndex][k]);
    }
    return text + "]";
}

std::string SolvedLogText(int budget, int backtracks, int dofCoeIndex, const PlayPath& move) {
    return "求解完成：回溯限制：" + std::to_string(budget) + ",\n回溯次数：" +
           std::to_string(backtracks) + ",\n当前使用：" + WeightsText(dofCoeIndex) +
           "\n移动步骤：" + std::to_string(move.OutIndex + 1) + "号瓶移动" +
           std::to_string(move.Count) + "个" + std::to_string(move.ColorIndex + 1) + "号颜色到" +
           std::to_string(move.IntoIndex + 1) + "号瓶\n";
}

void HintSolver::ResetResolveData(const Level& level) {
    search_.Reset(level, BacktrackRestrict);
}

// Advances the search by one step. True means only that it has not failed, not that a solution was
// found.
bool HintSolver::ResolveLevelNormal() {
    return search_.Step() != SolverSearch::Status::Failed;
}

void HintSolver::ForgetLine() {
    line_.clear();
    positions_.clear();
    next_ = 0;
    answeredFrom_.clear();
}

PlayPath HintSolver::NextOnLine(const Level& level) {
    if (next_ >= line_.size()) return PlayPath();
    std::vector<std::vector<int>> here = level.GetContentCopy();
    // An unchanged board skips this block, so asking twice gives the same move.
    if (here != answeredFrom_) {
        // Only the answered move, made from the answered position and landing
        // where the line goes, stays on the line.
        if (level.PlayPathList.empty() || next_ >= positions_.size()) return PlayPath();
        const PlayPath& last = level.PlayPathList.back();
        const SolverSearch::Move& answered = line_[next_];
        // positions_[next_] is the board after line_[next_], so this checks the start, the two
        // bottles and the result of the last move.
        if (last.Type != PathType::Normal || last.Content != answeredFrom_ ||
            last.OutIndex != answered.Out || last.IntoIndex != answered.Into ||
            here != positions_[next_])
            return PlayPath();
        // Once the first answered move is played, next_ goes from 0 to 1 and line_[1] becomes the
        // hint.
        ++next_;
        // Must be a copy, since here is moved into the returned path below.
        answeredFrom_ = here;
        if (next_ >= line_.size()) return PlayPath();
    }
    const SolverSearch::Move& m = line_[next_];
    // A line step that the board does not allow (the search's split moves) ends the line.
    if (!level.CanPour(m.Out, m.Into, false)) return PlayPath();
    return PlayPath(PathType::Normal, std::move(here), m.Out, m.Into, m.Count, m.Colour);
}

PlayPath HintSolver::GetResolvePlayPath(const Level& level) {
    if (PlayPath kept = NextOnLine(level); !kept.IsEmpty) return kept;
    // Cleared before searching, so a search that finds nothing leaves no old line behind.
    ForgetLine();
    ResetResolveData(level);
    const SolverSearch::Status status = search_.Run();
    if (status != SolverSearch::Status::Solved) return PlayPath();
    PlayPath move = search_.FirstMove();
    line_ = search_.SolutionLine();
    positions_ = search_.SolutionPositions();
    // Marks the board this answer belongs to; NextOnLine compares against it on the next request.
    answeredFrom_ = level.GetContentCopy();
    // The text is built only when logging is on.
    if (GameFrameWork::Mydebug::EnableLog) {
        GameFrameWork::Mydebug::Log(SolvedLogText(BacktrackRestrict, search_.BacktrackTimes(),
                                                  search_.DOFCoeIndex(), move));
    }
    return move;
}

}  // namespace puzzle

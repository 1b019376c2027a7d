#include "puzzle/HintSolver.h"

#include <string>

#include "framework/Mydebug.h"
#include "puzzle/Level.h"

namespace puzzle {

std::string WeightsText(int dofCoeIndex) {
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

bool HintSolver::ResolveLevelNormal() {
    return search_.Step() != SolverSearch::Status::Failed;
}

PlayPath HintSolver::GetResolvePlayPath(const Level& level) {
    ResetResolveData(level);
    const SolverSearch::Status status = search_.Run();
    if (status != SolverSearch::Status::Solved) return PlayPath();
    PlayPath move = search_.FirstMove();
    if (GameFrameWork::Mydebug::EnableLog) {
        GameFrameWork::Mydebug::Log(SolvedLogText(BacktrackRestrict, search_.BacktrackTimes(),
                                                  search_.DOFCoeIndex(), move));
    }
    return move;
}

}  // namespace puzzle

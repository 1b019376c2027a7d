#pragma once
// The rule-driven level generator: fills the bottles one placement at a time
// with a randomised depth-first search over levels, decorates the finished
// level with the rule's modes and keeps it only when the hint solver finds a
// solution.
//
// One generator instance runs one generation at a time; instances are
// independent, so a background task may own one. The same seed and rule give
// the same level. Every level of the search tree is owned by the generator
// until the next generation; the level handed out is the caller's.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "puzzle/GeneratorRule.h"
#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"

namespace puzzle {

class LevelGenerator {
  public:
    explicit LevelGenerator(std::uint32_t seed = 0) : Random(seed) {}
    ~LevelGenerator() { ClearArena(); }
    LevelGenerator(const LevelGenerator&) = delete;
    LevelGenerator& operator=(const LevelGenerator&) = delete;

    engine::Random Random;
    HintSolver Solver;
    // The level manager's switch, passed on to the label placement.
    bool TwoLabelsInOneBottle = false;
    // The search gives up after this many steps (a rule that cannot be
    // filled would otherwise try every branch).
    int MaxSearchSteps = 100000;

    std::vector<Rule> RuleList;
    int ColorTotalCount = 0;
    std::vector<int> ColorPool;
    std::vector<int> AutoColorPool;
    Level* CurLevel = nullptr;  // owned by the generator
    std::vector<Level*> ResultList;
    bool Generatoring = false;

    // A finished, decorated, solvable level, or null.
    std::unique_ptr<Level> GeneratorAuto(const GeneratorRule& rule);
    void InitData(const std::vector<int>& capacityList, const std::vector<int>& colorList,
                  const std::vector<RuleGroup>& rules);
    // Runs the search to its end; true when every unit was placed.
    bool GeneratorByIterationAuto();
    // Step-wise variant: prepares when there is no current node, then one step.
    Level* GeneratorNormal(const std::vector<int>& capacityList, const std::vector<int>& colorList,
                           const std::vector<RuleGroup>& rules);
    bool GeneratorByIterationNormal();
    std::vector<Level*> GeneratorLevelsByRule(const Rule& rule, Level& level);
    bool Backtrack();
    // Decorates and vets the candidates in order; the first solvable one.
    std::unique_ptr<Level> PickOutLevel(std::vector<Level*> levels, const GeneratorRule& rule);
    // Debug dump of a search tree to the game log.
    void ShowChildren(const Level& level, int depthLimit = 4) const;

  private:
    std::unique_ptr<Level> TakeOut(Level* level);
    // Children go before their parents.
    void ClearArena() {
        while (!arena_.empty()) arena_.pop_back();
    }

    std::vector<std::unique_ptr<Level>> arena_;
    int steps_ = 0;
};

}  // namespace puzzle

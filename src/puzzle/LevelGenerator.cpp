/*
 * Searches for a complete filling by growing a tree of levels, one rule group or one pooled colour
 * per step, and backtracking from dead ends. InitData builds the root and the plan, and each step
 * expands CurLevel, stores the new positions in ResultList and moves to a random one. When all
 * units are placed, PickOutLevel decorates the last step's positions in turn and hands over the
 * first that the solver can finish. The arena owns the nodes while CurLevel, ResultList and the
 * tree links merely point into it, so they must be reset or unlinked whenever a node leaves.
 */
#include "puzzle/LevelGenerator.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"
#include "framework/Mydebug.h"
#include "framework/Tool.h"

namespace puzzle {

using GameFrameWork::Mydebug;

// Generatoring rejects a nested call, which would otherwise clear the arena under the running
// search. PickOutLevel receives ResultList, the siblings from the final step, so an unsolvable
// first choice can be replaced without searching again.
std::unique_ptr<Level> LevelGenerator::GeneratorAuto(const GeneratorRule& rule) {
    if (Generatoring) return nullptr;
    Generatoring = true;
    InitData(rule.CapacityList, rule.ColorList, rule.Rule);
    std::unique_ptr<Level> result;
    // A rule without colours gives no level (nothing to place).
    if (ColorTotalCount > 0 && GeneratorByIterationAuto()) result = PickOutLevel(ResultList, rule);
    Generatoring = false;
    return result;
}

// Destroys all levels still in the arena, so pointers obtained from the previous search become
// invalid. Random is not reseeded: a second run on the same instance continues its number
// sequence.
void LevelGenerator::InitData(const std::vector<int>& capacityList,
                              const std::vector<int>& colorList,
                              const std::vector<RuleGroup>& rules) {
    ResultList.clear();
    CurLevel = nullptr;
    ClearArena();
    steps_ = 0;
    BottleListType bottles;
    for (int capacity : capacityList) {
        bottles.push_back(
            std::make_unique<Bottle>(nullptr, static_cast<int>(bottles.size()), capacity, nullptr));
    }
    ColorPool.clear();
    std::set<int> distinct;
    for (int c : colorList) {
        if (c == 0) continue;
        ColorPool.push_back(c);
        distinct.insert(c);
    }
    // Taken before the rules claim their units, because the search compares it with all units on
    // the board. With four units each of colours 1 and 2 and a condition placing two of colour 1,
    // the total stays 8 while the pool shrinks to 6.
    ColorTotalCount = static_cast<int>(ColorPool.size());
    RuleList.clear();
    for (const auto& group : rules) {
        RuleList.emplace_back(group, nullptr);
        for (const auto& condition : group) {
            if (condition.size() < 2) continue;
            // Removes one pool entry per unit the condition will place, so the automatic fill does
            // not place it twice. Units the pool lacks are passed over.
            for (int n = 0; n < condition[0]; ++n) {
                auto it = std::find(ColorPool.begin(), ColorPool.end(), condition[1]);
                if (it != ColorPool.end()) ColorPool.erase(it);
            }
        }
    }
    arena_.push_back(std::make_unique<Level>(static_cast<int>(bottles.size()),
                                             static_cast<int>(distinct.size()), &bottles, nullptr,
                                             false, false));
    CurLevel = arena_.back().get();
    CurLevel->Iteration = 0;
}

// One search step. True means the search can go on, either deeper or from another branch after a
// dead end; false leaves CurLevel null, which is how the loop in GeneratorByIterationAuto ends on
// failure.
bool LevelGenerator::GeneratorByIterationNormal() {
    if (CurLevel == nullptr) return false;
    if (++steps_ > MaxSearchSteps) {
        engine::Log::Warning("LevelGenerator: no level after " + std::to_string(MaxSearchSteps) +
                             " search steps");
        CurLevel = nullptr;
        return false;
    }
    // Iteration indexes the plan, rule groups first and pool entries after them. With 2 groups and
    // 6 pooled units, 0 and 1 select groups and 2 to 7 select ColorPool[0] to ColorPool[5].
    const int k = CurLevel->Iteration;
    const int groups = static_cast<int>(RuleList.size());
    std::vector<Level*> positions;
    if (k < groups) {
        positions = GeneratorLevelsByRule(RuleList[static_cast<std::size_t>(k)], *CurLevel);
    } else if (k - groups < static_cast<int>(ColorPool.size())) {
        positions = CurLevel->AutoFill(ColorPool[static_cast<std::size_t>(k - groups)], arena_);
    }
    // Overwritten at each step, also with an empty list at a dead end, so it describes the latest
    // step and not the whole search.
    ResultList = positions;
    if (!positions.empty()) {
        CurLevel = positions[static_cast<std::size_t>(
            Random.Range(0, static_cast<int>(positions.size())))];
        return true;
    }
    if (!Backtrack()) {
        CurLevel = nullptr;
        return false;
    }
    return true;
}

bool LevelGenerator::GeneratorByIterationAuto() {
    while (CurLevel != nullptr && CurLevel->CurColorCount() < ColorTotalCount) {
        GeneratorByIterationNormal();
    }
    return CurLevel != nullptr;
}

// The arguments matter only while CurLevel is null; during a running search they are ignored. A
// failed search leaves CurLevel null, so the next call starts afresh.
Level* LevelGenerator::GeneratorNormal(const std::vector<int>& capacityList,
                                       const std::vector<int>& colorList,
                                       const std::vector<RuleGroup>& rules) {
    if (CurLevel == nullptr) InitData(capacityList, colorList, rules);
    if (CurLevel != nullptr && CurLevel->CurColorCount() < ColorTotalCount)
        GeneratorByIterationNormal();
    return CurLevel;
}

// Applies a whole rule group to one bottle at a time. Each condition expands the partial levels
// left by the previous one, so later conditions see the slots already taken, and a bottle where a
// condition finds no room contributes nothing.
std::vector<Level*> LevelGenerator::GeneratorLevelsByRule(const Rule& rule, Level& level) {
    std::vector<Level*> result;
    for (int b : level.GetIndexListOfDifferentBottles(true)) {
        std::vector<Level*> list{&level};
        for (const auto& condition : rule.GetConditionList()) {
            if (condition.size() < 4) continue;
            const int units = condition[0], colour = condition[1];
            std::vector<Level*> next;
            for (Level* p : list) {
                const std::vector<int> allowed =
                    p->BottleList[static_cast<std::size_t>(b)]->GetEmptyIndexList(
                        condition[2], condition[3], colour);
                if (static_cast<int>(allowed.size()) < units) continue;
                for (const auto& choice :
                     GameFrameWork::Tool::BallInBox(units, static_cast<int>(allowed.size()))) {
                    // Contents are copied from the partial level p, but the parent is the node
                    // being expanded, because the group counts as one search step however many
                    // conditions it has.
                    arena_.push_back(std::make_unique<Level>(p->BottleCount, p->ColorCount,
                                                             &p->BottleList, &level, p->IsAllDF,
                                                             p->IsDF));
                    Level* child = arena_.back().get();
                    bool ok = true;
                    for (std::size_t i = 0; i < choice.size() && ok; ++i) {
                        // A non-zero choice[i] puts one unit into slot allowed[i]: choice {1,0,1}
                        // over allowed {0,2,3} fills slots 0 and 3.
                        if (choice[i] != 0) ok = child->FillColor(b, 1, 0, colour, allowed[i]);
                    }
                    if (ok) next.push_back(child);
                }
            }
            list = std::move(next);
        }
        for (Level* p : list) {
            // With no usable condition the list still holds the node itself; letting it through
            // would make the node its own child.
            if (p != &level) result.push_back(p);
        }
    }
    // The node's children are exactly this step's positions.
    for (Level* child : level.Children) {
        // Partial levels were created with this node as parent but are no longer listed as its
        // children. Clearing their Parent keeps both directions of the links consistent; the arena
        // still owns them.
        if (std::find(result.begin(), result.end(), child) == result.end()) child->Parent = nullptr;
    }
    level.Children = result;
    for (Level* child : result) child->Parent = &level;
    return result;
}

// Level::Backtrack has unlinked the failed branch, so the random pick is among branches not yet
// given up. False means the tree is exhausted.
bool LevelGenerator::Backtrack() {
    if (CurLevel == nullptr) return false;
    Level* ancestor = CurLevel->Backtrack();
    if (ancestor == nullptr || ancestor->Children.empty()) return false;
    CurLevel = ancestor->Children[static_cast<std::size_t>(
        Random.Range(0, static_cast<int>(ancestor->Children.size())))];
    return true;
}

// The list is a by-value copy, so erasing rejects leaves ResultList alone. Solving comes after all
// decorations, since the verdict must hold for the level as handed out. Several decorations draw
// from Random, so changing their order changes the level a seed gives.
std::unique_ptr<Level> LevelGenerator::PickOutLevel(std::vector<Level*> levels,
                                                    const GeneratorRule& rule) {
    const auto& modes = rule.GameModeDic;
    auto count = [&](GameMode mode) {
        const auto it = modes.find(mode);
        return it == modes.end() ? 0 : it->second;
    };
    while (!levels.empty()) {
        Level* candidate = levels.front();
        // Presence in the dictionary triggers a mode, even when its count is 0.
        if (modes.count(GameMode::Label) > 0)
            candidate->AddLabel(count(GameMode::Label), Random, TwoLabelsInOneBottle);
        if (modes.count(GameMode::Capacity) > 0)
            candidate->ReduceCapacity(count(GameMode::Capacity));
        if (modes.count(GameMode::Oil) > 0) candidate->AddOil(count(GameMode::Oil), Random);
        if (modes.count(GameMode::Rise) > 0) candidate->AddRise(count(GameMode::Rise), Random);
        if (modes.count(GameMode::Sink) > 0) candidate->AddSink(count(GameMode::Sink), Random);
        if (modes.count(GameMode::Label1) > 0) candidate->AddLabel1();
        if (modes.count(GameMode::Label2) > 0) candidate->AddLabel2();
        if (!Solver.GetResolvePlayPath(*candidate).IsEmpty) return TakeOut(candidate);
        levels.erase(levels.begin());
    }
    return nullptr;
}

// Passes ownership from the arena to the caller. All links to and from the remaining nodes are
// cut, because the level and the arena are now destroyed independently and neither may reach into
// the other afterwards.
std::unique_ptr<Level> LevelGenerator::TakeOut(Level* level) {
    auto it = std::find_if(arena_.begin(), arena_.end(), [&](const std::unique_ptr<Level>& owned) {
        return owned.get() == level;
    });
    if (it == arena_.end()) return nullptr;
    std::unique_ptr<Level> taken = std::move(*it);
    arena_.erase(it);
    if (taken->Parent != nullptr) {
        auto& siblings = taken->Parent->Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), level), siblings.end());
        taken->Parent = nullptr;
    }
    for (Level* child : taken->Children) child->Parent = nullptr;
    taken->Children.clear();
    // The caller may destroy the level at any time, so the generator drops its own pointers to it
    // here and in ResultList.
    if (CurLevel == level) CurLevel = nullptr;
    ResultList.erase(std::remove(ResultList.begin(), ResultList.end(), level), ResultList.end());
    return taken;
}

// Logs one entry per parent and child pair, so a node with three children appears three times as
// parent. The limit drops by one per generation and a limit of 0 prints nothing.
void LevelGenerator::ShowChildren(const Level& level, int depthLimit) const {
    if (depthLimit <= 0) return;
    for (const Level* child : level.Children) {
        Mydebug::Log("\n" + std::to_string(level.Iteration) + "----" + level.LevelDataToString() +
                     "\n" + std::to_string(child->Iteration) + "----" + child->LevelDataToString());
        ShowChildren(*child, depthLimit - 1);
    }
}

}  // namespace puzzle

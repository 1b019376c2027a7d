/*
 * Searches for a solution by building a tree of Level objects, one child for each tried pour, and
 * going down the first child. When a position offers neither a pour nor a split, Backtrack frees
 * it and turns to a sibling or climbs. Too many backtracks drop the whole tree and start again
 * with the next of four weightings. Run drives this one Step at a time until the level is solved,
 * the search gives up or the step cap is reached.
 */
#include "ReferenceSearch.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "puzzle/SolverSearch.h"

namespace puzzletest {

namespace {

using puzzle::Level;

// Holds one search. The tree's nodes are owned by owned_, while current_ and the Parent and
// Children links are plain pointers, so a node has to leave through Destroy and no pointer to it
// may be used afterwards.
class Reference {
  public:
    Reference(const Level& level, int budget) : budget_(budget) {
        // start_ is never played on; it stays as the position from which each restart builds a new
        // root.
        start_ = std::make_unique<Level>(level.BottleCount, level.ColorCount, &level.BottleList,
                                         nullptr, false, false);
        current_ = Make(nullptr, *start_);
    }

    ReferenceResult Run(std::int64_t maxSteps) {
        ReferenceResult result;
        for (;;) {
            // Stopping at the cap leaves Move, DOFCoeIndex and BacktrackTimes at their defaults,
            // so they mean something only when Ended is true.
            if (result.Steps >= maxSteps) return result;
            ++result.Steps;
            // Step also returns false on a start that is already complete, which gives Ended
            // without Solved and an empty move.
            if (current_ == nullptr || !Step()) {
                result.Ended = true;
                break;
            }
            if (current_->IsCompleted()) {
                result.Ended = true;
                result.Solved = true;
                result.Move = current_->GetPlayPathByIndex(0);
                break;
            }
        }
        result.DOFCoeIndex = index_;
        result.BacktrackTimes = backtracks_;
        return result;
    }

  private:
    Level* Make(Level* parent, const Level& from) {
        auto level = std::make_unique<Level>(from.BottleCount, from.ColorCount, &from.BottleList,
                                             parent, false, false);
        // Only the first recorded move is ever read; dropping the rest keeps
        // deep lines from copying ever longer histories.
        if (level->PlayPathList.size() > 1) level->PlayPathList.resize(1);
        Level* raw = level.get();
        owned_[raw] = std::move(level);
        return raw;
    }

    void Destroy(Level* level) {
        // The list is copied because a destroyed child unlinks itself from level->Children, which
        // would upset a loop over the original.
        const std::vector<Level*> children = level->Children;
        for (Level* child : children) Destroy(child);
        owned_.erase(level);
    }

    bool Step() {
        Level* node = current_;
        if (node == nullptr || node->IsCompleted()) return false;
        const auto sources = node->GetBottleListByDOF(puzzle::SolverSearch::DOFCoe[index_]);
        const auto targets = node->SortBottleListByEmpty();
        std::vector<Level*> collected;
        Level* solved = nullptr;
        for (const puzzle::Bottle* s : sources) {
            // The sources run from high DOF to low, so the first zero ends the useful ones.
            if (s->DOF == 0 || solved != nullptr) break;
            for (const puzzle::Bottle* t : targets) {
                if (solved != nullptr) break;
                if (!node->CanPourOutFirstTier(s->Index, t->Index)) continue;
                Level* child = Make(node, *node);
                int count = 0;
                if (child->SimulatePourColor(s->Index, t->Index, false, count)) {
                    collected.push_back(child);
                    // A solving child ends both loops and is taken even when other children were
                    // collected before it.
                    if (child->IsCompleted()) solved = child;
                }
            }
        }
        if (solved != nullptr) {
            current_ = solved;
            return true;
        }
        if (!collected.empty()) {
            // The first child in sort order is followed; its siblings stay linked under the node
            // until Backtrack reaches them.
            current_ = collected.front();
            return true;
        }
        const auto splits = Get211Res(node);
        if (!splits.empty()) {
            current_ = splits.front();
            return true;
        }
        return Backtrack();
    }

    // Handles a bottle with two equal units on top and exactly two others that can each take one.
    // With 1 1 2 2, 0 1 3 3 and 0 1 4 4, the first candidate shares the 1s and gives 0 0 2 2, 1 1
    // 3 3 and 1 1 4 4. The other two pour one target into the other, in both directions.
    std::vector<Level*> Get211Res(Level* node) {
        std::vector<Level*> result;
        const int n = static_cast<int>(node->BottleList.size());
        for (int i = 0; i < n; ++i) {
            const auto& c = node->BottleList[static_cast<std::size_t>(i)]->Content;
            if (c.size() < 2 || c[0] == 0 || c[0] != c[1]) continue;
            const int x = c[0];
            std::vector<int> found;
            for (int j = 0; j < n; ++j) {
                if (j == i) continue;
                const auto& o = node->BottleList[static_cast<std::size_t>(j)]->Content;
                bool match = false;
                // A single empty slot has nothing beneath it to match, so it takes any colour.
                if (o.size() == 1) match = o[0] == 0;
                if (o.size() == 2) match = o[0] == 0 && o[1] == x;
                if (o.size() >= 3) match = o[0] == 0 && o[1] == x && o[2] != x;
                if (match) found.push_back(j);
            }
            if (found.size() != 2) continue;
            const int a = found[0], b = found[1];
            int count = 0;
            // The first half is poured on a copy without a parent, so the half-done position never
            // becomes a child of node.
            Level detached(node->BottleCount, node->ColorCount, &node->BottleList, nullptr, false,
                           false);
            if (detached.SimulatePourColor(i, a, false, count)) {
                Level* child = Make(node, detached);
                if (child->SimulatePourColor(i, b, false, count)) result.push_back(child);
            }
            Level* second = Make(node, *node);
            if (second->SimulatePourColor(a, b, false, count)) result.push_back(second);
            Level* third = Make(node, *node);
            if (third->SimulatePourColor(b, a, false, count)) result.push_back(third);
        }
        return result;
    }

    // Leaves a dead end: frees current_ and moves to the parent's next child, or climbs when none
    // is left. Returns false at the root or once all four weightings are used up.
    bool Backtrack() {
        for (;;) {
            if (current_ == nullptr || current_->Parent == nullptr) return false;
            // Each freed node counts, also those passed while climbing. With a budget of 3, three
            // are allowed and the fourth brings the restart.
            if (++backtracks_ > budget_) {
                ++index_;
                backtracks_ = 0;
                // Everything of the old tree is dropped.
                Level* root = current_;
                while (root->Parent != nullptr) root = root->Parent;
                Destroy(root);
                if (index_ < 4) {
                    current_ = Make(nullptr, *start_);
                    return true;
                }
                // Destroy(root) has freed the node current_ pointed to, so it is cleared before
                // Run can look at it again.
                current_ = nullptr;
                return false;
            }
            // The parent is read first, since current_ is gone after Destroy.
            Level* parent = current_->Parent;
            if (parent->Children.empty()) return false;
            Destroy(current_);  // unlinks itself from the parent
            if (!parent->Children.empty()) {
                current_ = parent->Children.front();
                return true;
            }
            current_ = parent;
        }
    }

    int budget_;
    int index_ = 0;
    int backtracks_ = 0;
    std::unique_ptr<Level> start_;
    Level* current_ = nullptr;
    std::unordered_map<Level*, std::unique_ptr<Level>> owned_;
};

}  // namespace

ReferenceResult ReferenceSolve(const puzzle::Level& level, int backtrackRestrict,
                               std::int64_t maxSteps) {
    Reference reference(level, backtrackRestrict);
    return reference.Run(maxSteps);
}

}  // namespace puzzletest

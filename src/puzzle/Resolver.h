#pragma once
// The background solver: reads a level text, searches it on the calling
// thread and tells its callback the first move of a solution, or the no-move
// value, exactly once. Used to vet generated levels before they enter the
// level pools; budget 600 backtracks per weighting.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "puzzle/Level.h"
#include "puzzle/PlayPath.h"
#include "puzzle/SolverSearch.h"

namespace puzzle {

using delResolverCallback = std::function<void(const puzzle::PlayPath&)>;

class Resolver {
  public:
    static constexpr int StepsPerUpdate = 500;
    static constexpr int DefaultBacktrackRestrict = 600;

    // The level when it can be read (the solver's reader: no fog, no seed).
    static std::unique_ptr<Level> GetLevelByString(std::string_view text);
    // The position this solver searches for `level`: its bottles without its
    // fog, as the level's text reads for it.
    static std::unique_ptr<Level> StartOf(const Level& level);

    // An empty or unreadable text calls `callback` at once with the no-move value.
    Resolver(std::string_view levelConfigString, delResolverCallback callback);

    // Runs the whole solve on the calling thread.
    void RunResolve();
    // At most StepsPerUpdate search steps.
    void ResolveUpdate();

    // The untouched start position (null for an unreadable text).
    std::unique_ptr<Level> ResolveCurLevel;
    int BottleCount = 0;
    int ColorCount = 0;
    puzzle::PlayPath PlayPath;
    delResolverCallback Callback;
    int BacktrackRestrict = DefaultBacktrackRestrict;
    bool IsCompleted = false;
    std::string str;

    int DOFCoeIndex() const { return search_.DOFCoeIndex(); }
    int BacktrackTimes() const { return search_.BacktrackTimes(); }
    const SolverSearch& Search() const { return search_; }

  private:
    void Start(const Level& read, delResolverCallback callback);
    void Finish();

    SolverSearch search_;
};

}  // namespace puzzle

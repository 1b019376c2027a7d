// Solver benchmarks: the background solver (600 backtracks per weighting) and
// the hint solver (60000) on generated levels of 9 to 14 bottles with two
// empty bottles, on the game's own pool level (type 1, 13 bottles, capacity 4,
// 11 colours), and on unsolvable levels (one empty bottle, budget spent).
// Counters: per-solve median and worst time, solved share, peak memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelText.h"
#include "puzzle/Resolver.h"
#include "puzzle/SolverSearch.h"

namespace {

using puzzle::Level;
using puzzle::SolverSearch;

constexpr int kLevelsPerSet = 120;

// Generates a level of capacity-4 bottles holding four units of each colour, then writes it out as
// text and reads it back with the solver's reader. Returns null when the generator finds no level
// for this seed, and the caller moves on to the next one.
std::unique_ptr<Level> Fill(std::uint32_t seed, int bottles, int colours) {
    std::vector<int> capacities(static_cast<std::size_t>(bottles), 4), palette;
    for (int c = 1; c <= colours; ++c) palette.insert(palette.end(), 4, c);
    puzzle::LevelGenerator generator(seed);
    generator.InitData(capacities, palette, {});
    if (!generator.GeneratorByIterationAuto()) return nullptr;
    return puzzle::LevelText::Read(generator.CurLevel->LevelDataToString(),
                                   puzzle::LevelTextReader::Solver);
}

enum class Kind { Random, Unsolvable, GamePool };

// Builds a set on its first request and keeps it for the rest of the process. Background and hint
// benchmarks of the same kind and bottle count therefore solve identical levels, and their times
// can be compared. The returned reference stays valid while other sets are added, because a
// std::map does not move its elements.
const std::vector<std::unique_ptr<Level>>& Levels(Kind kind, int bottles) {
    static std::map<std::pair<int, int>, std::vector<std::unique_ptr<Level>>> sets;
    auto& set = sets[{static_cast<int>(kind), bottles}];
    if (!set.empty()) return set;
    // Seeds depend only on the bottle count, so each process builds the same sets; for 9 bottles
    // the first seed tried is 9001.
    std::uint32_t seed = 1000u * static_cast<std::uint32_t>(bottles);
    while (static_cast<int>(set.size()) < kLevelsPerSet) {
        ++seed;
        // The level shape is fixed here and the bottle count serves only as map key and seed base,
        // which is why these benchmarks are registered with 13 alone.
        if (kind == Kind::GamePool) {
            auto data =
                puzzle::LevelDataGenerator::GenerateLevelData(1, 13, 4, 11, std::to_string(seed));
            if (data)
                set.push_back(
                    puzzle::LevelText::Read(data->Level, puzzle::LevelTextReader::Solver));
            continue;
        }
        // With 13 bottles this is 12 colours for the unsolvable kind, leaving one bottle's worth
        // of space, and 11 for the random kind, leaving two.
        const int colours = kind == Kind::Unsolvable ? bottles - 1 : bottles - 2;
        auto level = Fill(seed, bottles, colours);
        if (level == nullptr) continue;
        if (kind == Kind::Unsolvable) {
            SolverSearch check;
            check.Reset(*level, puzzle::HintSolver::DefaultBacktrackRestrict);
            // Unsolvable here means not solved within the hint solver's budget; it is not a proof
            // that no solution exists.
            if (check.Run() == SolverSearch::Status::Solved) continue;
            // Keep the ones that spend budget, not those with no move at all.
            if (check.GetStats().Steps < 50) continue;
        }
        set.push_back(std::move(level));
    }
    return set;
}

// On Linux ru_maxrss is in kilobytes. It is the peak of the whole process so far, level generation
// included, so the figure never falls from one benchmark to the next and is best compared by
// running a benchmark alone.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Times each solve itself, because the median and the worst case need individual samples, while
// the library reports a time per iteration averaged over the loop.
void Solve(benchmark::State& state, Kind kind, int budget) {
    const int bottles = static_cast<int>(state.range(0));
    const auto& levels = Levels(kind, bottles);
    SolverSearch search;
    std::vector<double> micros;
    std::size_t next = 0;
    int solved = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        // Cycles through the set: with 120 levels, the 121st iteration solves the first one again.
        const Level& level = *levels[next++ % levels.size()];
        const auto t0 = std::chrono::steady_clock::now();
        // Reset lies inside the measured span, so loading the level into the search counts towards
        // each sample; storing the sample below does not.
        search.Reset(level, budget);
        const auto status = search.Run();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(status);
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        solved += status == SolverSearch::Status::Solved ? 1 : 0;
        steps += search.GetStats().Steps;
    }
    std::sort(micros.begin(), micros.end());
    state.SetItemsProcessed(state.iterations());
    // For an even number of samples this is the upper of the two middle values: with 4 samples,
    // index 2, the third smallest.
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
    state.counters["solved_pct"] = 100.0 * solved / static_cast<double>(micros.size());
    state.counters["steps_per_solve"] =
        static_cast<double>(steps) / static_cast<double>(micros.size());
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_BackgroundSolver(benchmark::State& state) {
    Solve(state, Kind::Random, puzzle::Resolver::DefaultBacktrackRestrict);
}
void BM_HintSolver(benchmark::State& state) {
    Solve(state, Kind::Random, puzzle::HintSolver::DefaultBacktrackRestrict);
}
void BM_BackgroundSolverUnsolvable(benchmark::State& state) {
    Solve(state, Kind::Unsolvable, puzzle::Resolver::DefaultBacktrackRestrict);
}
void BM_HintSolverUnsolvable(benchmark::State& state) {
    Solve(state, Kind::Unsolvable, puzzle::HintSolver::DefaultBacktrackRestrict);
}
void BM_BackgroundSolverGamePool(benchmark::State& state) {
    Solve(state, Kind::GamePool, puzzle::Resolver::DefaultBacktrackRestrict);
}
void BM_HintSolverGamePool(benchmark::State& state) {
    Solve(state, Kind::GamePool, puzzle::HintSolver::DefaultBacktrackRestrict);
}

// The background solver as the pool task runs it: text in, callback out.
void BM_ResolverFromText(benchmark::State& state) {
    const auto& levels = Levels(Kind::Random, 13);
    // The texts are prepared before the loop, so only reading and solving them is timed, not
    // writing them.
    std::vector<std::string> texts;
    for (const auto& level : levels) texts.push_back(level->LevelDataToString());
    std::size_t next = 0;
    for (auto _ : state) {
        bool solved = false;
        // The callback writes to a local of this iteration, so the flag starts false each time and
        // stays false when the path comes back empty.
        puzzle::Resolver resolver(texts[next++ % texts.size()],
                                  [&](const puzzle::PlayPath& p) { solved = !p.IsEmpty; });
        resolver.RunResolve();
        benchmark::DoNotOptimize(solved);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_BackgroundSolver)->DenseRange(9, 14)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintSolver)->DenseRange(9, 14)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundSolverGamePool)->Arg(13)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintSolverGamePool)->Arg(13)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundSolverUnsolvable)->Arg(9)->Arg(11)->Arg(13)->Unit(benchmark::kMicrosecond);
// Reported in milliseconds, unlike its background counterpart, since this budget is far larger and
// these levels tend to use it up.
BENCHMARK(BM_HintSolverUnsolvable)->Arg(9)->Arg(11)->Arg(13)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolverFromText)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// Generator benchmarks: GenerateLevelData per level type for the game's
// shape (13 bottles, capacity 4, 11 colours), the plain fill of the
// rule-driven search, and every built-in generator rule (search, decoration
// and the hint solver's vetting).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "puzzle/BuiltInRules.h"
#include "puzzle/GeneratorRule.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelGenerator.h"

namespace {

// Flattens the three rule sources into one list: label rules, then capacity rules, then daily
// rules. BM_BuiltInRule picks a rule by its position here, so reordering these loops changes which
// rule a benchmark argument measures.
std::vector<std::string> AllRules() {
    std::vector<std::string> rules;
    for (const auto& [limit, list] : puzzle::BuiltInRules::LabelRuleDic())
        rules.insert(rules.end(), list.begin(), list.end());
    for (const auto& [limit, list] : puzzle::BuiltInRules::CapacityRuleDic())
        rules.insert(rules.end(), list.begin(), list.end());
    const auto& daily = puzzle::BuiltInRules::DailyLevelRuleList();
    rules.insert(rules.end(), daily.begin(), daily.end());
    return rules;
}

void BM_GenerateLevelData(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    std::uint32_t seed = 1;
    int made = 0;
    for (auto _ : state) {
        // The seed advances on each iteration and restarts at 1 on each run, so a run averages
        // over many levels yet repeats the same sequence of seeds.
        auto data =
            puzzle::LevelDataGenerator::GenerateLevelData(type, 13, 4, 11, std::to_string(seed++));
        made += data ? 1 : 0;
        benchmark::DoNotOptimize(data);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["made_pct"] = 100.0 * made / static_cast<double>(state.iterations());
}

void BM_Fill(benchmark::State& state) {
    const int bottles = static_cast<int>(state.range(0));
    std::vector<int> capacities(static_cast<std::size_t>(bottles), 4), palette;
    // Four units of each colour, two colours fewer than bottles: 9 bottles give 7 colours, so 28
    // units for 36 places.
    for (int c = 1; c <= bottles - 2; ++c) palette.insert(palette.end(), 4, c);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        puzzle::LevelGenerator generator(seed++);
        generator.InitData(capacities, palette, {});
        benchmark::DoNotOptimize(generator.GeneratorByIterationAuto());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BuiltInRule(benchmark::State& state) {
    static const std::vector<std::string> rules = AllRules();
    // The modulo keeps the argument inside the list: with 20 rules, argument 21 would measure rule
    // 1 again.
    const std::string& text = rules[static_cast<std::size_t>(state.range(0)) % rules.size()];
    // Built before the loop, so constructing the rule from its text is not timed.
    const puzzle::GeneratorRule rule(text);
    std::uint32_t seed = 1;
    int made = 0;
    for (auto _ : state) {
        puzzle::LevelGenerator generator(seed++);
        auto level = generator.GeneratorAuto(rule);
        made += level != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(level);
    }
    // The label is the rule text up to its second "::", so "a::b::c" gives "a::b"; a text with
    // fewer separators is shown whole.
    state.SetLabel(text.substr(0, text.find("::", text.find("::") + 2)));
    state.SetItemsProcessed(state.iterations());
    state.counters["made_pct"] = 100.0 * made / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_GenerateLevelData)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill)->DenseRange(9, 14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuiltInRule)->DenseRange(0, 21)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

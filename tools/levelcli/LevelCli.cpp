#include "LevelCli.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "puzzle/GeneratorRule.h"
#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelText.h"
#include "puzzle/Resolver.h"
#include "puzzle/SolverSearch.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LEVELCLI_CALLGRIND 1
#endif

namespace levelcli {

namespace {

using puzzle::Level;

constexpr const char* kUsage =
    "usage: levelcli COMMAND [options] [LEVEL]\n"
    "  show [LEVEL]              read a level text and print it back with its modes\n"
    "  check [LEVEL]             units in fours, solved or not, solvable by both solvers\n"
    "  solve [--background] [LEVEL]\n"
    "                            first move of a solution (hint solver unless --background)\n"
    "  generate [--type T] [--bottles B] [--capacity C] [--colors K] [--seed S] [--count N]\n"
    "                            levels as the level pools store them (defaults: 1 13 4 11)\n"
    "  rule RULE [--seed S]      a level from a generator rule text\n"
    "  bench [--background] [--count N] [--seed S] [--bottles B] [--colors K]\n"
    "                            solves N generated levels (or the lines of standard input with\n"
    "                            --stdin) and prints per-solve figures; under callgrind each "
    "solve\n"
    "                            is dumped on its own\n"
    "LEVEL is an argument, or read from standard input when absent or \"-\".\n";

const char* ModeName(puzzle::GameMode mode) {
    switch (mode) {
        case puzzle::GameMode::Normal:
            return "Normal";
        case puzzle::GameMode::Sink:
            return "Sink";
        case puzzle::GameMode::Rise:
            return "Rise";
        case puzzle::GameMode::Capacity:
            return "Capacity";
        case puzzle::GameMode::Label:
            return "Label";
        case puzzle::GameMode::Oil:
            return "Oil";
        case puzzle::GameMode::VeryHard:
            return "VeryHard";
        case puzzle::GameMode::Dynamic:
            return "Dynamic";
        case puzzle::GameMode::Label1:
            return "Label1";
        case puzzle::GameMode::Label2:
            return "Label2";
    }
    return "?";
}

struct Options {
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    std::vector<std::string> positional;
    bool Has(const std::string& flag) const {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
};

const char* const kValued[] = {"--type",   "--bottles", "--capacity",
                               "--colors", "--seed",    "--count"};

bool Parse(const std::vector<std::string>& args, Options& options, std::ostream& err) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (std::find(std::begin(kValued), std::end(kValued), a) != std::end(kValued)) {
            if (i + 1 >= args.size()) {
                err << "levelcli: " << a << " needs a value\n";
                return false;
            }
            options.values[a] = args[++i];
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            options.flags.push_back(a);
        } else {
            options.positional.push_back(a);
        }
    }
    return true;
}

bool IntOption(const Options& options, const std::string& name, long long low, long long high,
               long long& value, std::ostream& err) {
    auto it = options.values.find(name);
    if (it == options.values.end()) return true;
    try {
        std::size_t used = 0;
        const long long v = std::stoll(it->second, &used);
        if (used != it->second.size() || v < low || v > high) throw std::out_of_range(name);
        value = v;
        return true;
    } catch (const std::exception&) {
        err << "levelcli: " << name << " wants a whole number from " << low << " to " << high
            << ", got \"" << it->second << "\"\n";
        return false;
    }
}

std::string ReadLevelText(const Options& options, std::istream& in) {
    std::string text;
    if (!options.positional.empty() && options.positional.front() != "-") {
        text = options.positional.front();
    } else {
        std::getline(in, text);
    }
    // Blanks and line ends around the text are not part of it.
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The game reads any text leniently (bad numbers become empty slots); an
// author wants to hear about them. Answers the first bad token, or empty.
std::string FirstBadToken(const std::string& text) {
    const auto cut = text.find("::");
    const std::string slots = text.substr(0, cut);
    std::size_t start = 0;
    while (start <= slots.size()) {
        auto end = slots.find('^', start);
        if (end == std::string::npos) end = slots.size();
        const std::string token = slots.substr(start, end - start);
        if (!token.empty()) {
            std::size_t i = 0;
            bool ok = true;
            bool first = true;
            while (ok && i < token.size()) {
                if (!first) {
                    ok = token.compare(i, 2, "&&") == 0;
                    i += 2;
                }
                if (ok && first && i < token.size() && token[i] == '-') ++i;
                const std::size_t digits = i;
                while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i;
                ok = ok && i > digits && i - digits <= 9;
                first = false;
            }
            if (!ok) return token;
        }
        start = end + 1;
    }
    return {};
}

std::unique_ptr<Level> ReadLevel(const Options& options, std::istream& in, std::ostream& err) {
    const std::string text = ReadLevelText(options, in);
    const std::string bad = FirstBadToken(text);
    if (!bad.empty()) {
        err << "levelcli: bad slot token \"" << bad.substr(0, 40)
            << "\" (a slot is a number, -1 or -2, with optional &&flags)\n";
        return nullptr;
    }
    auto level = puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
    if (level == nullptr) {
        err << "levelcli: not a level text: \"" << text.substr(0, 200)
            << (text.size() > 200 ? "..." : "") << "\" (expected slot tokens joined by ^)\n";
    }
    return level;
}

std::string Modes(const Level& level) {
    if (level.GameModeList.empty()) return "Normal";
    std::string text;
    for (auto mode : level.GameModeList) {
        if (!text.empty()) text += ",";
        text += ModeName(mode);
    }
    return text;
}

std::string MoveText(const puzzle::PlayPath& move) {
    if (move.IsEmpty) return "no move";
    std::ostringstream s;
    s << "move " << move.OutIndex << " " << move.IntoIndex << " count " << move.Count << " colour "
      << move.ColorIndex;
    return s.str();
}

bool Balanced(const Level& level, std::string& why) {
    std::map<int, int> counts;
    for (const auto& b : level.BottleList) {
        for (int v : b->Content) ++counts[v];
    }
    for (const auto& [value, count] : counts) {
        if (value != 0 && count % 4 != 0) {
            why = "colour " + std::to_string(value) + " has " + std::to_string(count) + " units";
            return false;
        }
    }
    if ((counts[0] + level.CapacityCount) % 4 != 0) {
        why = "the empty slots do not make whole bottles";
        return false;
    }
    return true;
}

int Show(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    auto level = ReadLevel(options, in, err);
    if (level == nullptr) return 2;
    out << "text: " << level->LevelDataToString() << "\n";
    out << "modes: " << Modes(*level) << "\n";
    out << "bottles: " << level->BottleCount << "  colours: " << level->ColorCount
        << "  seed: " << level->Seed << "  point: " << level->Point << "\n";
    out << level->Show();
    return 0;
}

int Check(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    auto level = ReadLevel(options, in, err);
    if (level == nullptr) return 2;
    std::string why;
    const bool balanced = Balanced(*level, why);
    out << "balanced: " << (balanced ? "yes" : "no (" + why + ")") << "\n";
    out << "solved: " << (level->IsCompleted() ? "yes" : "no") << "\n";
    puzzle::HintSolver hint;
    const auto hintMove = hint.GetResolvePlayPath(*level);
    puzzle::SolverSearch background;
    background.Reset(*level, puzzle::Resolver::DefaultBacktrackRestrict);
    const bool backgroundSolves = background.Run() == puzzle::SolverSearch::Status::Solved;
    out << "hint solver: " << MoveText(hintMove) << "\n";
    out << "background solver: "
        << (backgroundSolves ? MoveText(background.FirstMove()) : "no move") << "\n";
    return balanced && !hintMove.IsEmpty && backgroundSolves ? 0 : 1;
}

int Solve(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    auto level = ReadLevel(options, in, err);
    if (level == nullptr) return 2;
    if (options.Has("--background")) {
        puzzle::PlayPath result;
        puzzle::Resolver resolver(level->LevelDataToString(),
                                  [&](const puzzle::PlayPath& p) { result = p; });
        resolver.RunResolve();
        out << MoveText(result) << "\n";
    } else {
        puzzle::HintSolver hint;
        out << MoveText(hint.GetResolvePlayPath(*level)) << "\n";
    }
    return 0;
}

int Generate(const Options& options, std::ostream& out, std::ostream& err) {
    long long type = 1, bottles = 13, capacity = 4, colours = 11, count = 1;
    if (!IntOption(options, "--type", 0, 100, type, err) ||
        !IntOption(options, "--bottles", 1, 64, bottles, err) ||
        !IntOption(options, "--capacity", 1, 32, capacity, err) ||
        !IntOption(options, "--colors", 1, 63, colours, err) ||
        !IntOption(options, "--count", 1, 100000, count, err)) {
        return 2;
    }
    const auto seedIt = options.values.find("--seed");
    long long produced = 0;
    for (long long i = 0; i < count; ++i) {
        std::optional<puzzle::LevelData> data;
        if (seedIt != options.values.end()) {
            // Numeric seeds count up; other texts get a suffix.
            std::string seed = seedIt->second;
            const bool numeric = !seed.empty() && seed.size() <= 9 &&
                                 std::all_of(seed.begin(), seed.end(),
                                             [](char ch) { return ch >= '0' && ch <= '9'; });
            if (i > 0 && numeric) {
                seed = std::to_string(std::stoll(seed) + i);
            } else if (i > 0) {
                seed += "." + std::to_string(i);
            }
            data = puzzle::LevelDataGenerator::GenerateLevelData(
                static_cast<int>(type), static_cast<int>(bottles), static_cast<int>(capacity),
                static_cast<int>(colours), seed);
        } else {
            data = puzzle::GenerateLevelData(static_cast<int>(type), static_cast<int>(bottles),
                                             static_cast<int>(capacity), static_cast<int>(colours));
        }
        if (!data) continue;
        out << data->Level << "::" << data->Seed << "_" << data->Point << "\n";
        ++produced;
    }
    if (produced == 0) {
        err << "levelcli: no level of that shape\n";
        return 1;
    }
    return 0;
}

int RuleCommand(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.empty()) {
        err << "levelcli: rule wants a rule text\n";
        return 2;
    }
    long long seed = 1;
    if (!IntOption(options, "--seed", 0, 0xFFFFFFFFll, seed, err)) return 2;
    puzzle::GeneratorRule rule(options.positional.front());
    if (rule.CapacityList.empty()) {
        err << "levelcli: not a rule text: \"" << options.positional.front() << "\"\n";
        return 2;
    }
    puzzle::LevelGenerator generator(static_cast<std::uint32_t>(seed));
    auto level = generator.GeneratorAuto(rule);
    if (level == nullptr) {
        err << "levelcli: the rule gave no solvable level with this seed\n";
        return 1;
    }
    out << level->LevelDataToString() << "\n";
    out << "modes: " << Modes(*level) << "\n";
    return 0;
}

// One solve, kept out of line so that callgrind can count it alone.
__attribute__((noinline)) puzzle::SolverSearch::Status SolveOne(puzzle::SolverSearch& search,
                                                                const Level& level, int budget) {
#ifdef LEVELCLI_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    search.Reset(level, budget);
    const auto status = search.Run();
#ifdef LEVELCLI_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS;
#endif
    return status;
}

int Bench(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    long long count = 100, bottles = 13, colours = 11, seed = 1;
    if (!IntOption(options, "--count", 1, 1000000, count, err) ||
        !IntOption(options, "--bottles", 2, 64, bottles, err) ||
        !IntOption(options, "--colors", 1, 63, colours, err) ||
        !IntOption(options, "--seed", 0, 0xFFFFFFFFll, seed, err)) {
        return 2;
    }
    std::vector<std::unique_ptr<Level>> levels;
    if (options.Has("--stdin")) {
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            auto level = puzzle::LevelText::Read(line, puzzle::LevelTextReader::Solver);
            if (level == nullptr) {
                err << "levelcli: skipping a line that is not a level\n";
                continue;
            }
            levels.push_back(std::move(level));
        }
    } else {
        std::vector<int> capacities(static_cast<std::size_t>(bottles), 4), palette;
        for (int c = 1; c <= colours; ++c) palette.insert(palette.end(), 4, c);
        for (long long i = 0; i < count; ++i) {
            puzzle::LevelGenerator generator(static_cast<std::uint32_t>(seed + i));
            generator.InitData(capacities, palette, {});
            if (!generator.GeneratorByIterationAuto()) continue;
            levels.push_back(puzzle::LevelText::Read(generator.CurLevel->LevelDataToString(),
                                                     puzzle::LevelTextReader::Solver));
        }
    }
    const int budget = options.Has("--background") ? puzzle::Resolver::DefaultBacktrackRestrict
                                                   : puzzle::HintSolver::DefaultBacktrackRestrict;
    puzzle::SolverSearch search;
    std::vector<double> micros;
    int solved = 0;
    for (const auto& level : levels) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto status = SolveOne(search, *level, budget);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (status == puzzle::SolverSearch::Status::Solved) ++solved;
        if (options.Has("--verbose")) {
            const auto& s = search.GetStats();
            out << (status == puzzle::SolverSearch::Status::Solved ? "solved" : "failed")
                << " steps " << s.Steps << " set " << search.DOFCoeIndex() << " memo " << s.MemoHits
                << " cuts " << s.Cuts << " us " << micros.back() << "\n";
        }
    }
    if (micros.empty()) {
        err << "levelcli: no level to solve\n";
        return 1;
    }
    std::sort(micros.begin(), micros.end());
    out << "levels " << micros.size() << " solved " << solved << " median_us "
        << micros[micros.size() / 2] << " max_us " << micros.back() << "\n";
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    Options options;
    if (!Parse(args, options, err)) return 2;
    const std::string& command = args[0];
    try {
        if (command == "show") return Show(options, in, out, err);
        if (command == "check") return Check(options, in, out, err);
        if (command == "solve") return Solve(options, in, out, err);
        if (command == "generate") return Generate(options, out, err);
        if (command == "rule") return RuleCommand(options, out, err);
        if (command == "bench") return Bench(options, in, out, err);
    } catch (const std::exception& e) {
        err << "levelcli: " << e.what() << "\n";
        return 2;
    }
    err << "levelcli: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
}

}  // namespace levelcli

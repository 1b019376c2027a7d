/*
 * Turns a command word and its options into calls on the puzzle library, writing answers to `out`,
 * complaints to `err` and returning an exit code. Run splits the arguments with Parse and picks
 * the command function by name. Commands that take a LEVEL get it through ReadLevel, which vets
 * the slot tokens before the library's lenient reader sees them. Solving goes through RunSolver,
 * whose Solve result the commands turn into text and a code. Nothing is kept between runs:
 * options, levels and searches are locals of the call that uses them.
 */
#include "LevelCli.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>

#include "puzzle/GeneratorRule.h"
#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"
#include "puzzle/LevelCheck.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelText.h"
#include "puzzle/Resolver.h"
#include "puzzle/SolverSearch.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Defined only where the valgrind header exists, so BenchSolve still compiles on machines without
// it.
#define LEVELCLI_CALLGRIND 1
#endif

// Sections: usage, options, reading a level, solving, commands, entry point.

namespace levelcli {

namespace {

using puzzle::Level;
using puzzle::SolverSearch;

// ---------------------------------------------------------------- usage

constexpr const char* kUsage =
    "usage: levelcli COMMAND [options] [LEVEL]\n"
    "  show [LEVEL]              read a level text and print it back with its modes\n"
    "  check [LEVEL]             units in fours, solved or not, solvable by both solvers\n"
    "  solve [--background] [--verbose] [LEVEL]\n"
    "                            first move of a solution (hint solver unless --background);\n"
    "                            --verbose also prints each weighting tried and its backtracks\n"
    "  pour LEVEL FROM TO [FROM TO ...] [--faucet]\n"
    "                            the pours in turn (bottles counted from 0), then the level\n"
    "                            text, or \"refused\"; --faucet pours with the faucet prop\n"
    "  play LEVEL STEP...        the player's road: STEP is FROM-TO (lift FROM, tap TO),\n"
    "                            fFROM-TO (the same with the faucet) or undo; fog lifts as\n"
    "                            in the game; then the level text, or \"refused\"\n"
    "  generate [--type T] [--bottles B] [--capacity C] [--colors K] [--seed S] [--count N]\n"
    "                            levels as the level pools store them (defaults: 1 13 4 11)\n"
    "  rule RULE [--seed S]      a level from a generator rule text\n"
    "  bench [--background] [--verbose] [--count N] [--seed S] [--bottles B] [--colors K]\n"
    "        [--stdin]           solves N generated levels (or the lines of standard input\n"
    "                            with --stdin) and prints the median and longest solve;\n"
    "                            --verbose prints one line per solve; under callgrind each\n"
    "                            solve is dumped on its own\n"
    "LEVEL is an argument, or the one level text on standard input when absent or \"-\".\n"
    "Exit codes: 0 done; 1 the answer is no (unbalanced, unsolvable, refused, nothing\n"
    "generated); 2 bad input or usage; 3 the level is too large (more than 1024 slot tokens,\n"
    "or past the solvers' 64 bottles, 32 slots a bottle, 63 colours).\n";

// The switch has no default, so a compiler with -Wswitch can point out an enumerator added later
// without a name here.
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
    // Reached for a value that matches none of the cases above.
    return "?";
}

// ---------------------------------------------------------------- options

struct Options {
    // Keyed by the option's full name, dashes included. When an option is repeated the last value
    // wins.
    std::map<std::string, std::string> values;
    // Words starting with "--" that take no value. Parse does not compare them with a list; a
    // command looks up the ones it knows.
    std::vector<std::string> flags;
    std::vector<std::string> positional;
    bool Has(const std::string& flag) const {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
};

// The options that consume the next argument. A new option with a value has to be added here as
// well as read by its command: otherwise its value would land among the positionals and IntOption
// would not find the name.
const char* const kValued[] = {"--type",   "--bottles", "--capacity",
                               "--colors", "--seed",    "--count"};

// Starts at 1 because args[0] is the command word. Returns false, with the message already
// written, only when a valued option is the last argument.
bool Parse(const std::vector<std::string>& args, Options& options, std::ostream& err) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (std::find(std::begin(kValued), std::end(kValued), a) != std::end(kValued)) {
            if (i + 1 >= args.size()) {
                err << "levelcli: " << a << " needs a value\n";
                return false;
            }
            // Takes the next argument whatever it looks like, so a negative number reaches the
            // range check instead of being sorted as a flag or a positional.
            options.values[a] = args[++i];
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            options.flags.push_back(a);
        } else {
            // "-" (standard input) and a level text that begins with a negative slot, such as
            // "-1^2", end up here, because a flag needs two dashes and at least one more
            // character.
            options.positional.push_back(a);
        }
    }
    return true;
}

// Strict decimal parsing: an optional minus, then digits, with no spaces and no plus sign. `value`
// is written only on success, so a caller's default survives a failure.
bool WholeNumber(std::string_view text, long long low, long long high, long long& value) {
    // Eighteen characters hold at most 999999999999999999, which fits a long long, so the
    // multiplication below cannot overflow.
    if (text.empty() || text.size() > 18) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    // A lone "-" has no digits.
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    if (text[0] == '-') v = -v;
    if (v < low || v > high) return false;
    value = v;
    return true;
}

// An absent option counts as success and leaves `value` at the default the caller put there. False
// means the text was not a number in range and the message has been written.
bool IntOption(const Options& options, const std::string& name, long long low, long long high,
               long long& value, std::ostream& err) {
    auto it = options.values.find(name);
    if (it == options.values.end()) return true;
    if (WholeNumber(it->second, low, high, value)) return true;
    err << "levelcli: " << name << " wants a whole number from " << low << " to " << high
        << ", got \"" << it->second << "\"\n";
    return false;
}

// ---------------------------------------------------------------- reading a level

std::string_view Trimmed(std::string_view text) {
    // The result is a view into the caller's text and must not outlive it, which is why
    // ReadLevelText copies it into a string. For "  ab " the first kept index is 2 and the last is
    // 3, giving a length of 2.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The level text: the first positional argument, or the one non-blank line of
// standard input.
bool ReadLevelText(const Options& options, std::istream& in, std::string& text, std::ostream& err) {
    // With a level argument the input stream is not touched.
    if (!options.positional.empty() && options.positional.front() != "-") {
        text = std::string(Trimmed(options.positional.front()));
        return true;
    }
    // Counts non-blank lines. Reading goes on after the first one so that a second level is
    // reported instead of silently dropped.
    int lines = 0;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty()) continue;
        if (++lines == 1) text = std::string(trimmed);
    }
    if (lines > 1) {
        err << "levelcli: standard input holds " << lines
            << " level texts; give one at a time (bench --stdin reads many)\n";
        return false;
    }
    // Empty input also ends here, with `text` left empty; CheckSlots then refuses it for having no
    // slot tokens.
    return true;
}

// The outcome of a check. The default code is kDone, so `return {}` means accepted, and `message`
// matters only with another code.
struct Refusal {
    int code = kDone;
    std::string message;
};

// Calls `piece` with each non-empty piece of `text` between `separator`s.
template <class F>
void ForEachPiece(std::string_view text, std::string_view separator, F&& piece) {
    // The pieces are views into `text`. Empty pieces are skipped, so "1^^2" gives "1" and "2". The
    // separator must not be empty, or `start` would never advance. After the last piece `end` is
    // the text's size, so adding the separator's length pushes `start` past it and ends the loop.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) piece(text.substr(start, end - start));
        start = end + separator.size();
    }
}

// Checks one number of a slot token. `value` is true for the token's first number, which may be -1
// or -2; the numbers after "&&" may not be negative. The separate test for '-' also turns away
// "-0" as a flag, which WholeNumber would read as 0. Reading number[0] is fine there because
// WholeNumber has already rejected an empty text.
Refusal CheckNumber(std::string_view token, std::string_view number, bool value) {
    long long parsed = 0;
    if (WholeNumber(number, value ? -2 : 0, INT_MAX, parsed) && (value || number[0] != '-'))
        return {};
    // From here on the number is refused and the rest only chooses the message. The token is cut
    // to 40 characters to keep the line readable.
    const std::string shown = "slot token \"" + std::string(token.substr(0, 40)) + "\"";
    // The sign is set aside only for a value. A flag such as "-5" keeps its minus, fails the
    // digits test and gets the "not a slot" message.
    const std::size_t sign = value && !number.empty() && number[0] == '-' ? 1 : 0;
    const bool digits = number.size() > sign &&
                        std::all_of(number.begin() + static_cast<std::ptrdiff_t>(sign),
                                    number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        return {kBadInput, shown + " is not a slot (a number, -1 or -2, with optional &&flags)"};
    // A value made of a minus and digits that was refused, such as -3.
    if (sign != 0)
        return {kBadInput, shown +
                               " is not a slot: the negative slots are -1 (no slot) and -2 "
                               "(no slot of a dynamic bottle)"};
    return {kBadInput, shown + " holds a number too large (at most 2147483647)"};
}

// The game reads any text leniently (a bad number reads as an empty slot);
// an author wants to hear about every such slot, and about a text too large.
Refusal CheckSlots(std::string_view text) {
    std::string_view slots;
    ForEachPiece(text, "::", [&](std::string_view part) {
        // ForEachPiece passes no empty pieces, so an empty `slots` means none has been seen yet.
        // This keeps the first part; the parts after the next "::" are not checked here.
        if (slots.empty()) slots = part;
    });
    if (slots.empty())
        return {kBadInput, "not a level text: no slot tokens (expected slot tokens joined by ^)"};
    std::size_t tokens = 0;
    Refusal bad;
    ForEachPiece(slots, "^", [&](std::string_view token) {
        // Counting goes on after a bad token, but the loop below is then skipped by its condition,
        // so the first bad token is the one reported.
        ++tokens;
        // A value, then "&&" and a flag any number of times.
        for (std::size_t at = 0, first = 1; bad.code == kDone; first = 0) {
            // For "5&&2&&1" the rounds check "5" as a value, then "2" from index 3 and "1" from
            // index 6 as flags. A trailing "&&" leaves an empty last number, which CheckNumber
            // refuses.
            std::size_t end = token.find("&&", at);
            if (end == std::string_view::npos) end = token.size();
            bad = CheckNumber(token, token.substr(at, end - at), first != 0);
            if (end == token.size()) break;
            at = end + 2;
        }
    });
    // A bad slot is reported ahead of the size, so a text with both problems gives kBadInput, not
    // kTooLarge.
    if (bad.code != kDone) return bad;
    // The limit allows four slot tokens for each bottle the reader takes.
    const std::size_t most = static_cast<std::size_t>(puzzle::LevelText::MaxBottles) * 4;
    if (tokens > most) {
        return {kTooLarge, "the level is too large: " + std::to_string(tokens) +
                               " slot tokens, the reader takes at most " + std::to_string(most) +
                               " (" + std::to_string(puzzle::LevelText::MaxBottles) + " bottles)"};
    }
    return {};
}

// The level of the command's text, or null with the exit code in `code`.
std::unique_ptr<Level> ReadLevel(const Options& options, std::istream& in, std::ostream& err,
                                 int& code) {
    // Set first so that the early returns carry a failure code; it becomes kDone only when a level
    // is handed back.
    code = kBadInput;
    std::string text;
    if (!ReadLevelText(options, in, text, err)) return nullptr;
    const Refusal refusal = CheckSlots(text);
    if (refusal.code != kDone) {
        err << "levelcli: " << refusal.message << "\n";
        code = refusal.code;
        return nullptr;
    }
    // The reader can still return null for a text whose tokens all passed, so both checks are
    // needed.
    auto level = puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
    if (level == nullptr) {
        err << "levelcli: not a level text: \"" << text.substr(0, 200)
            << (text.size() > 200 ? "..." : "") << "\" (expected slot tokens joined by ^)\n";
        return nullptr;
    }
    code = kDone;
    return level;
}

// A level with no listed mode is shown as "Normal"; several are joined without spaces, as in
// "Sink,Label".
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
    return "move " + std::to_string(move.OutIndex) + " " + std::to_string(move.IntoIndex) +
           " count " + std::to_string(move.Count) + " colour " + std::to_string(move.ColorIndex);
}

// ---------------------------------------------------------------- solving

// One solve as the game's solvers make it: the hint solver searches the level
// as it is shown (fog limits pours), the background solver the level as its
// text reads (no fog), each with its own backtrack budget.
enum class Solver { Hint, Background };

// What is kept of a search after the SolverSearch itself is gone. The commands test `tooLarge` or
// `status` and print `move`.
struct Solve {
    SolverSearch::Status status = SolverSearch::Status::Failed;
    bool tooLarge = false;
    std::string reason;
    puzzle::PlayPath move;
    // One weighting and the backtracks spent while it was current, not the running total.
    struct Tried {
        int weighting;
        std::int64_t backtracks;
    };
    std::vector<Tried> tried;
};

// Kept out of line so that callgrind can count the search alone
// (--toggle-collect=*RunSolver*).
__attribute__((noinline)) Solve RunSolver(const Level& level, Solver solver) {
    // Declared before the search so that it is destroyed after it. It stays null for the hint
    // solver, which searches the caller's level directly.
    std::unique_ptr<Level> fogFree;
    if (solver == Solver::Background) fogFree = puzzle::Resolver::StartOf(level);
    SolverSearch search;
    search.Reset(fogFree ? *fogFree : level, solver == Solver::Background
                                                 ? puzzle::Resolver::DefaultBacktrackRestrict
                                                 : puzzle::HintSolver::DefaultBacktrackRestrict);
    Solve result;
    result.tooLarge = search.TooLarge();
    int weighting = search.DOFCoeIndex();
    // The backtrack total at the moment the current weighting began; subtracting it gives that
    // weighting's own share.
    std::int64_t spent = 0;
    // Stays false when Reset leaves the search in another state than Running; no weighting was
    // tried then, and `tried` stays empty.
    bool stepped = false;
    while (search.GetStatus() == SolverSearch::Status::Running) {
        search.Step();
        stepped = true;
        // A changed index means the step gave up one weighting and went on to another, so the old
        // one is closed here. With totals of 120 at the first change and 300 at the second, the
        // entries hold 120 and 180.
        if (search.DOFCoeIndex() != weighting) {
            result.tried.push_back({weighting, search.GetStats().TotalBacktracks - spent});
            spent = search.GetStats().TotalBacktracks;
            weighting = search.DOFCoeIndex();
        }
    }
    // The weighting in use when the search stops sees no further change, so the loop has not
    // recorded it. If the index has already moved on to 4, the loop pushed the last entry and
    // nothing is due for 4 itself.
    if (stepped && weighting < 4)
        result.tried.push_back({weighting, search.GetStats().TotalBacktracks - spent});
    result.status = search.GetStatus();
    result.reason = search.FailReason();
    result.move = search.FirstMove();
    return result;
}

// One solve of the bench; under callgrind it is counted and dumped alone.
Solve BenchSolve(const Level& level, Solver solver) {
#ifdef LEVELCLI_CALLGRIND
    // A toggle flips the collection state, so the solve alone is counted when the program starts
    // with collection off (--collect-atstart=no).
    CALLGRIND_TOGGLE_COLLECT;
#endif
    Solve solve = RunSolver(level, solver);
#ifdef LEVELCLI_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
    // Writes the counters and resets them to zero, which keeps one solve's cost out of the next
    // dump.
    CALLGRIND_DUMP_STATS;
#endif
    return solve;
}

std::string TooLargeText(const Solve& solve) {
    return "the level is too large for the solvers: " + solve.reason + " (at most " +
           std::to_string(SolverSearch::MaxBottles) + " bottles, " +
           std::to_string(SolverSearch::MaxSlotsPerBottle) + " slots a bottle, " +
           std::to_string(SolverSearch::MaxColours) + " colours)";
}

// ---------------------------------------------------------------- commands

int Show(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    int code = kDone;
    auto level = ReadLevel(options, in, err, code);
    if (level == nullptr) return code;
    // Written from the model, not copied from the input, so it shows what the reader made of the
    // text.
    out << "text: " << level->LevelDataToString() << "\n";
    out << "modes: " << Modes(*level) << "\n";
    out << "bottles: " << level->BottleCount << "  colours: " << level->ColorCount
        << "  seed: " << level->Seed << "  point: " << level->Point << "\n";
    out << level->Show();
    return kDone;
}

// Exit code 0 needs all three: balanced colours and a first move from both solvers. The "solved"
// line is information and does not affect the code.
int Check(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    int code = kDone;
    auto level = ReadLevel(options, in, err, code);
    if (level == nullptr) return code;
    const bool balanced = puzzle::LevelCheck::CheckLevel(*level);
    out << "balanced: "
        << (balanced ? "yes" : "no (a colour or the empty slots do not make whole bottles)")
        << "\n";
    out << "solved: " << (level->IsCompleted() ? "yes" : "no") << "\n";
    const Solve hint = RunSolver(*level, Solver::Hint);
    const Solve background = RunSolver(*level, Solver::Background);
    // The balanced and solved lines are already printed at this point, so a level too large for
    // the solvers still gets those two answers.
    if (hint.tooLarge || background.tooLarge) {
        err << "levelcli: " << TooLargeText(hint.tooLarge ? hint : background) << "\n";
        return kTooLarge;
    }
    out << "hint solver: " << MoveText(hint.move) << "\n";
    out << "background solver: " << MoveText(background.move) << "\n";
    return balanced && !hint.move.IsEmpty && !background.move.IsEmpty ? kDone : kNo;
}

int SolveCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    int code = kDone;
    auto level = ReadLevel(options, in, err, code);
    if (level == nullptr) return code;
    const Solve solve =
        RunSolver(*level, options.Has("--background") ? Solver::Background : Solver::Hint);
    if (solve.tooLarge) {
        err << "levelcli: " << TooLargeText(solve) << "\n";
        return kTooLarge;
    }
    // The failure reason is printed only with --verbose; without it an unsolved level shows just
    // "no move" when the search has none.
    if (options.Has("--verbose")) {
        for (const auto& t : solve.tried)
            out << "weights " << puzzle::WeightsText(t.weighting) << ": " << t.backtracks
                << " backtracks\n";
        if (solve.status != SolverSearch::Status::Solved) out << "failed: " << solve.reason << "\n";
    }
    out << MoveText(solve.move) << "\n";
    return solve.move.IsEmpty ? kNo : kDone;
}

// Bottles count from 0: a level of 13 takes 0 to 12. The size is made signed before 1 is
// subtracted, so an empty list gives an upper bound of -1 and no number passes.
bool BottleNumber(const std::string& text, const Level& level, int& index, std::ostream& err) {
    long long v = 0;
    if (!WholeNumber(text, 0, static_cast<long long>(level.BottleList.size()) - 1, v)) {
        err << "levelcli: \"" << text << "\" is not a bottle of this level (0 to "
            << level.BottleList.size() - 1 << ")\n";
        return false;
    }
    index = static_cast<int>(v);
    return true;
}

// Keeps "refused" alone on `out` for scripts to compare, with the detail on `err`, and returns kNo
// so that callers can return the call directly.
int Refused(std::ostream& out, std::ostream& err, const std::string& what) {
    out << "refused\n";
    err << "levelcli: " << what << " is refused\n";
    return kNo;
}

// The model's pour rule alone, pour after pour.
int Pour(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // One level text plus pairs makes an odd count of at least 3, so 3, 5 or 7 words pass and 4 do
    // not.
    if (options.positional.size() < 3 || options.positional.size() % 2 == 0) {
        err << "levelcli: pour wants a level text and pairs of bottles FROM TO\n";
        return kBadInput;
    }
    Options textOnly = options;
    textOnly.positional.resize(1);
    int code = kDone;
    auto level = ReadLevel(textOnly, in, err, code);
    if (level == nullptr) return code;
    const bool faucet = options.Has("--faucet");
    for (std::size_t i = 1; i + 1 < options.positional.size(); i += 2) {
        int from = 0, to = 0, moved = 0;
        if (!BottleNumber(options.positional[i], *level, from, err) ||
            !BottleNumber(options.positional[i + 1], *level, to, err))
            return kBadInput;
        // Each pour changes the level that the next pair is judged against. The first refusal ends
        // the command, and the level text is not printed.
        if (!level->CanPour(from, to, faucet) || !level->SimulatePourColor(from, to, faucet, moved))
            return Refused(out, err, "pour " + std::to_string(from) + " " + std::to_string(to));
    }
    out << level->LevelDataToString() << "\n";
    return kDone;
}

// The player's road: a bottle is lifted only when it holds units and is not
// complete; lifting it sets its pour limit; a pour out of fog reveals the new
// top of the source; undo takes back the last pour.
int Play(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    if (options.positional.size() < 2) {
        err << "levelcli: play wants a level text and steps (FROM-TO, fFROM-TO or undo)\n";
        return kBadInput;
    }
    Options textOnly = options;
    textOnly.positional.resize(1);
    int code = kDone;
    auto level = ReadLevel(textOnly, in, err, code);
    if (level == nullptr) return code;
    for (std::size_t i = 1; i < options.positional.size(); ++i) {
        const std::string& step = options.positional[i];
        // Undo is a step like the others, so it can stand anywhere in the list and be repeated.
        if (step == "undo") {
            if (!level->UndoWhenPlay()) return Refused(out, err, "undo (nothing to take back)");
            continue;
        }
        const bool faucet = !step.empty() && step[0] == 'f';
        const std::string pair = faucet ? step.substr(1) : step;
        // Splits at the first dash, after the faucet letter is removed: "f3-5" gives "3" and "5".
        // In "-1-2" the part before the dash is empty, and in "3--1" the target is "-1";
        // BottleNumber refuses both.
        const auto dash = pair.find('-');
        int from = 0, to = 0, moved = 0;
        if (dash == std::string::npos) {
            err << "levelcli: step \"" << step << "\" is not FROM-TO, fFROM-TO or undo\n";
            return kBadInput;
        }
        if (!BottleNumber(pair.substr(0, dash), *level, from, err) ||
            !BottleNumber(pair.substr(dash + 1), *level, to, err))
            return kBadInput;
        puzzle::Bottle& source = *level->BottleList[static_cast<std::size_t>(from)];
        if (source.IsEmpty() || source.IsCompleted())
            return Refused(out, err, "lifting bottle " + std::to_string(from));
        // Must come before CanPour, so that the pour is judged with the limit of the bottle as it
        // stands now and not with one from an earlier step.
        source.UpMyMaxDate();
        if (!level->CanPour(from, to, faucet) || !level->SimulatePourColor(from, to, faucet, moved))
            return Refused(out, err, "step " + step);
        // The pour has changed the source's top, so the reveal comes first and the limit is then
        // worked out again from what is now shown.
        if (level->IsDF) {
            source.UpDFShow();
            source.UpMyMaxDate();
        }
    }
    out << level->LevelDataToString() << "\n";
    return kDone;
}

int Generate(const Options& options, std::ostream& out, std::ostream& err) {
    long long type = 1, bottles = 13, capacity = 4, colours = 11, count = 1;
    // The chain stops at the first bad option, so one message is printed. The upper bounds keep
    // the later casts to int lossless.
    if (!IntOption(options, "--type", 0, 100, type, err) ||
        !IntOption(options, "--bottles", 1, SolverSearch::MaxBottles, bottles, err) ||
        !IntOption(options, "--capacity", 1, SolverSearch::MaxSlotsPerBottle, capacity, err) ||
        !IntOption(options, "--colors", 1, SolverSearch::MaxColours, colours, err) ||
        !IntOption(options, "--count", 1, 100000, count, err)) {
        return kBadInput;
    }
    // Without --seed the loop calls the overload that takes no seed.
    const auto seedIt = options.values.find("--seed");
    long long produced = 0;
    for (long long i = 0; i < count; ++i) {
        std::optional<puzzle::LevelData> data;
        if (seedIt != options.values.end()) {
            // Numeric seeds count up; other texts get a suffix.
            std::string seed = seedIt->second;
            // Nine digits at most keep std::stoll and the added index far from overflow. A longer
            // run of digits is treated as text and gets a suffix.
            const bool numeric = !seed.empty() && seed.size() <= 9 &&
                                 std::all_of(seed.begin(), seed.end(),
                                             [](char ch) { return ch >= '0' && ch <= '9'; });
            if (i > 0 && numeric) {
                // Seed 7 with a count of 3 gives 7, 8 and 9; "abc" gives "abc", "abc.1" and
                // "abc.2". The first level uses the seed exactly as typed.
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
        // The count is of attempts: a shape or seed that yields nothing is skipped and not tried
        // again, so fewer lines than --count may come out.
        if (!data) continue;
        out << data->Level << "::" << data->Seed << "_" << data->Point << "\n";
        ++produced;
    }
    if (produced == 0) {
        err << "levelcli: no level of that shape\n";
        return kNo;
    }
    return kDone;
}

int RuleCommand(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.empty()) {
        err << "levelcli: rule wants a rule text\n";
        return kBadInput;
    }
    // The range is that of a 32-bit unsigned number, so the cast below loses nothing.
    long long seed = 1;
    if (!IntOption(options, "--seed", 0, 0xFFFFFFFFll, seed, err)) return kBadInput;
    puzzle::GeneratorRule rule(options.positional.front());
    // An empty capacity list is taken as the sign that the text could not be read as a rule.
    if (rule.CapacityList.empty()) {
        err << "levelcli: not a rule text: \"" << options.positional.front() << "\"\n";
        return kBadInput;
    }
    puzzle::LevelGenerator generator(static_cast<std::uint32_t>(seed));
    auto level = generator.GeneratorAuto(rule);
    if (level == nullptr) {
        err << "levelcli: the rule gave no solvable level with this seed\n";
        return kNo;
    }
    out << level->LevelDataToString() << "\n";
    out << "modes: " << Modes(*level) << "\n";
    return kDone;
}

// Gathers all levels first and times them afterwards, so neither reading nor generating is part of
// the figures. Unsolved levels are counted in the summary but do not change the exit code.
int Bench(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    long long count = 100, bottles = 13, colours = 11, seed = 1;
    if (!IntOption(options, "--count", 1, 1000000, count, err) ||
        !IntOption(options, "--bottles", 2, SolverSearch::MaxBottles, bottles, err) ||
        !IntOption(options, "--colors", 1, SolverSearch::MaxColours, colours, err) ||
        !IntOption(options, "--seed", 0, 0xFFFFFFFFll, seed, err)) {
        return kBadInput;
    }
    std::vector<std::unique_ptr<Level>> levels;
    // The levels come from the input here, and the number options, though still range-checked
    // above, have no effect.
    if (options.Has("--stdin")) {
        std::string line;
        while (std::getline(in, line)) {
            if (Trimmed(line).empty()) continue;
            auto level = CheckSlots(line).code == kDone
                             ? puzzle::LevelText::Read(line, puzzle::LevelTextReader::PlayedLevel)
                             : nullptr;
            if (level == nullptr) {
                // One bad line does not stop the run, unlike in the commands that read a single
                // level.
                err << "levelcli: skipping a line that is not a level\n";
                continue;
            }
            levels.push_back(std::move(level));
        }
    } else {
        // Four slots a bottle and four units of each colour. The defaults give 52 slots and 44
        // units, which leaves 8 slots, or two bottles' worth, empty.
        std::vector<int> capacities(static_cast<std::size_t>(bottles), 4), palette;
        for (int c = 1; c <= colours; ++c) palette.insert(palette.end(), 4, c);
        for (long long i = 0; i < count; ++i) {
            // Each level has its own generator, so a level depends on its seed and not on the ones
            // before it. Past 4294967295 the cast wraps round to 0.
            puzzle::LevelGenerator generator(static_cast<std::uint32_t>(seed + i));
            generator.InitData(capacities, palette, {});
            if (!generator.GeneratorByIterationAuto()) continue;
            // Goes through text and back so that generated levels reach the solver the same way as
            // those from --stdin.
            levels.push_back(puzzle::LevelText::Read(generator.CurLevel->LevelDataToString(),
                                                     puzzle::LevelTextReader::PlayedLevel));
        }
    }
    const Solver solver = options.Has("--background") ? Solver::Background : Solver::Hint;
    std::vector<double> micros;
    int solved = 0;
    for (const auto& level : levels) {
        // steady_clock never runs backwards, so a change of the system time cannot spoil a
        // measurement.
        const auto t0 = std::chrono::steady_clock::now();
        const Solve solve = BenchSolve(*level, solver);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        const bool ok = solve.status == SolverSearch::Status::Solved;
        if (ok) ++solved;
        if (options.Has("--verbose")) {
            std::int64_t backtracks = 0;
            for (const auto& t : solve.tried) backtracks += t.backtracks;
            out << (ok ? "solved" : "failed") << " weightings " << solve.tried.size()
                << " backtracks " << backtracks << " us " << micros.back() << "\n";
        }
    }
    // Has to come before the summary, which indexes into `micros` and calls back() on it.
    if (micros.empty()) {
        err << "levelcli: no level to solve\n";
        return kNo;
    }
    // Sorting waits until the verbose lines are out, since those use the newest time at the back.
    // For an even count the median is the upper of the middle two: with 4 times it is the third
    // smallest.
    std::sort(micros.begin(), micros.end());
    out << "levels " << micros.size() << " solved " << solved << " median_us "
        << micros[micros.size() / 2] << " max_us " << micros.back() << "\n";
    return kDone;
}

}  // namespace

// ---------------------------------------------------------------- entry point

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
    // args[0] is the command, not the program's name. Asking for help prints the usage to `out`
    // with code 0; giving no arguments prints the same text to `err` with code 2.
    if (args.empty() || args[0] == "--help" || args[0] == "help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? kBadInput : kDone;
    }
    Options options;
    // Runs before the command is looked up, so a missing option value is reported even when the
    // command word is unknown.
    if (!Parse(args, options, err)) return kBadInput;
    const std::string& command = args[0];
    // Covers all the commands, so a standard exception thrown in one of them becomes a message and
    // kBadInput instead of leaving Run.
    try {
        if (command == "show") return Show(options, in, out, err);
        if (command == "check") return Check(options, in, out, err);
        if (command == "solve") return SolveCommand(options, in, out, err);
        if (command == "pour") return Pour(options, in, out, err);
        if (command == "play") return Play(options, in, out, err);
        if (command == "generate") return Generate(options, out, err);
        if (command == "rule") return RuleCommand(options, out, err);
        if (command == "bench") return Bench(options, in, out, err);
    } catch (const std::exception& e) {
        err << "levelcli: " << e.what() << "\n";
        return kBadInput;
    }
    // Each match above returns, so only an unmatched command word gets here.
    err << "levelcli: unknown command \"" << command << "\"\n" << kUsage;
    return kBadInput;
}

}  // namespace levelcli

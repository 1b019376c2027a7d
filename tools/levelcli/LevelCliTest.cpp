/*
 * Drives the level command line in process, through levelcli::Run on string streams, and compares
 * exit codes and printed text. A table of cases covers single commands, then the later tests feed
 * one command's output into another: generated levels go to check, to solve and from there to
 * pour. Each call gets fresh streams, so nothing carries over from one command to the next except
 * text passed on by the test. The level constants list four slots per bottle, top slot first, with
 * 0 for an empty slot.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "LevelCli.h"

namespace {

struct Result {
    int code;
    std::string out, err;
};

// Runs one command with `input` as its standard input. The argument list leaves out the program
// name, as main does, so the command word comes first.
Result Cli(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = levelcli::Run(args, in, out, err);
    return {code, out.str(), err.str()};
}

// `count` bottles, bottle i holding `slot(i)` in all four slots.
template <class F>
std::string Bottles(int count, F slot) {
    std::string text;
    // The separator goes before every token but the first, so the text never ends in ^, and two
    // bottles of colour 1 give 1^1^1^1^1^1^1^1.
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k) text += (text.empty() ? "" : "^") + std::to_string(slot(i));
    return text;
}

// Bottle 0 is 0^0^2^2 and bottle 2 is the same, so pouring 0 into 2 moves two units of colour 2
// and fills it. Bottle 1 is already full of colour 1, which makes this a one-move level.
const std::string kTwoColours = "0^0^2^2^1^1^1^1^0^0^2^2";
// One short bottle (3 slots) or one dynamic one: 7 empty slots and 1 missing.
const std::string kShort = "1^2^1^2^2^1^2^1^0^0^0^0^-1^0^0^0";
const std::string kDynamic = "1^2^1^2^2^1^2^1^0^0^0^0^-2^0^0^0";
// All fog: the hint solver may lift one unit at a time, the background solver
// reads the text without fog.
const std::string kAllFog = "1^1^2^2^2^2^1^1^0^0^0^0::9::x_1";
// Fog: the player, lifting the bottle, pours only the unit shown on top.
const std::string kFog = "1^1^2^2^2^2^1^1^0^0^0^0::8::x_1";
// The faucet pours the bottom run.
const std::string kFaucet = "0^1^2^2^0^0^0^2^0^0^0^0";

}  // namespace

TEST(LevelCliTest, CommandsAnswerWithTheirTextAndExitCode) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int code;
        std::string out;  // a part of standard output ("" checks nothing)
        std::string err;  // a part of standard error
    };
    // 65 bottles is one over the solvers' limit of 64. All slots are empty, so the colours cannot
    // be what gets it refused.
    const std::string tooManyBottles = Bottles(65, [](int) { return 0; });
    // 64 bottles is still within the bottle limit, but each has its own colour, 1 to 64, so this
    // reaches the colour limit instead.
    const std::string tooManyColours = Bottles(64, [](int i) { return i + 1; });
    // 256 bottles of four slots make 1024 tokens, the most that show accepts. One more ^0 gives
    // the 1025 that it rejects, while check already turns down the 1024 as too large for the
    // solvers.
    const std::string maxTokens = Bottles(256, [](int) { return 0; });
    // The rows pin four exit codes: 0 for done, 1 when the answer is no (unbalanced, no move, a
    // refused pour, no level of that shape), 2 for bad input or usage, 3 for a level over a size
    // limit. The faucet rows differ in what leaves bottle 0, 0^1^2^2: its top 1 cannot go onto a
    // 2, but with --faucet the two 2s leave from below and the 1 drops to the last slot, 0^0^0^1.
    const Case cases[] = {
        // show and reading
        {{"show", "3^1&&4^2^1&&1^0&&2^2^3^2^1&&5^3^2^3^-1^0^0^0::k4_12"},
         "",
         0,
         "modes: Label,Sink,Rise,Oil",
         ""},
        {{"show"}, "\n1^2^1^2^2^1^2^1^0^0^0^0::8::NULL_-2147483648\n\n", 0, "Label1", ""},
        {{"show"}, "1^1^1^1\n2^2^2^2\n", 2, "", "2 level texts; give one at a time"},
        {{"show", "2147483647^2147483647^2147483647^2147483647^0^0^0^0"},
         "",
         0,
         "text: 2147483647^2147483647",
         ""},
        {{"show", "2147483648^1^1^1"}, "", 2, "", "too large (at most 2147483647)"},
        {{"show", "-5^1^1^1"}, "", 2, "", "the negative slots are -1"},
        {{"show", maxTokens}, "", 0, "bottles: 256", ""},
        {{"show", maxTokens + "^0"}, "", 3, "", "1025 slot tokens"},
        // check: balance by slots, the background solver without fog, sizes
        {{"check", kShort}, "", 0, "balanced: yes", ""},
        {{"check", kDynamic}, "", 0, "balanced: yes", ""},
        {{"check", "1^2^1^2^0^0^0^0"}, "", 1, "balanced: no", ""},
        {{"check", kAllFog}, "", 0, "hint solver: move 0 2 count 1", ""},
        {{"check", kAllFog}, "", 0, "background solver: move 0 2 count 2", ""},
        {{"check", tooManyBottles}, "", 3, "", "too many bottles"},
        {{"check", maxTokens}, "", 3, "", "too large for the solvers"},
        // solve
        {{"solve", kTwoColours}, "", 0, "move 0 2 count 2 colour 2\n", ""},
        {{"solve", "--background", kTwoColours}, "", 0, "move 0 2 count 2 colour 2\n", ""},
        {{"solve", "--background", kAllFog}, "", 0, "move 0 2 count 2 colour 1", ""},
        {{"solve", "1^2^1^2^2^1^2^1"}, "", 1, "no move\n", ""},
        {{"solve", "--verbose", kTwoColours}, "", 0, "weights [1,2,3,4]: 0 backtracks\nmove", ""},
        {{"solve", "--verbose", "1^2^1^2^2^1^2^1^0^0^0^1"}, "", 1, "failed: ", ""},
        {{"solve", tooManyBottles}, "", 3, "", "at most 64 bottles"},
        {{"solve", "--background", tooManyColours}, "", 3, "", "too many colours"},
        // pour: the model's rule, pour after pour
        {{"pour", kTwoColours, "0", "2"}, "", 0, "0^0^0^0^1^1^1^1^2^2^2^2::NULL_-2147483648\n", ""},
        {{"pour", kTwoColours, "0", "2", "2", "0"}, "", 0, "2^2^2^2^1^1^1^1^0^0^0^0", ""},
        {{"pour", kTwoColours, "1", "0"}, "", 1, "refused\n", "pour 1 0 is refused"},
        {{"pour", kFaucet, "0", "1"}, "", 1, "refused\n", ""},
        {{"pour", kFaucet, "0", "1", "--faucet"}, "", 0, "0^0^0^1^0^2^2^2^0^0^0^0", ""},
        {{"pour", kTwoColours, "0"}, "", 2, "", "pairs of bottles"},
        {{"pour", kTwoColours, "0", "3"}, "", 2, "", "\"3\" is not a bottle"},
        // play: lifting, fog and undo as the player meets them
        {{"play", kTwoColours, "0-2", "undo", "2-0"}, "", 0, "2^2^2^2^1^1^1^1^0^0^0^0", ""},
        {{"play", kTwoColours, "undo"}, "", 1, "refused\n", "nothing to take back"},
        {{"play", kTwoColours, "1-0"}, "", 1, "refused\n", "lifting bottle 1"},
        {{"play", kFaucet, "f0-2"}, "", 0, "0^0^0^1^0^0^0^2^0^0^2^2", ""},
        {{"pour", kFog, "0", "2"}, "", 0, "0^0^2^2^2^2^1^1^0^0^1^1::8::x_1", ""},
        {{"play", kFog, "0-2"}, "", 0, "0^1^2^2^2^2^1^1^0^0^0^1::8::x_1", ""},
        {{"play", kFog, "0-2", "0-2"}, "", 0, "0^0^2^2^2^2^1^1^0^0^1^1::8::x_1", ""},
        {{"play", kTwoColours, "0+2"}, "", 2, "", "is not FROM-TO"},
        // malformed input and usage
        {{"check", "1^2^x"}, "", 2, "", "is not a slot"},
        {{"check", "1&&&&^2"}, "", 2, "", "is not a slot"},
        {{"solve", "::"}, "", 2, "", "no slot tokens"},
        {{"solve"}, "", 2, "", "no slot tokens"},
        {{"show", "1^99999999999"}, "", 2, "", "too large"},
        {{}, "", 2, "", "usage:"},
        {{"--help"}, "", 0, "Exit codes: 0 done", ""},
        {{"--help"}, "", 0, "bench [--background] [--verbose]", ""},
        {{"frobnicate"}, "", 2, "", "unknown command"},
        {{"generate", "--bottles", "x"}, "", 2, "", "from 1 to 64"},
        {{"generate", "--colors", "64"}, "", 2, "", "from 1 to 63"},
        {{"generate", "--seed"}, "", 2, "", "needs a value"},
        {{"generate", "--capacity", "3"}, "", 1, "", "no level of that shape"},
        {{"rule"}, "", 2, "", "wants a rule text"},
        {{"rule", "nonsense"}, "", 2, "", "not a rule text"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Long level texts are cut to 60 characters, since some cases pass over a thousand tokens
        // and would bury the failure message.
        for (const auto& a : c.args) shown += (a.size() > 60 ? a.substr(0, 60) + "..." : a) + " ";
        const Result r = Cli(c.args, c.input);
        // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
        EXPECT_EQ(r.code, c.code) << shown << "\n" << r.out << r.err;
        // An empty expected text is found at position 0 of any string, so "" passes whatever was
        // printed.
        EXPECT_NE(r.out.find(c.out), std::string::npos) << shown << "\nout: " << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << shown << "\nerr: " << r.err;
    }
}

TEST(LevelCliTest, GenerateIsRepeatableAndItsLevelsCheck) {
    const auto a = Cli({"generate", "--seed", "41", "--count", "2"});
    const auto b = Cli({"generate", "--seed", "41", "--count", "2"});
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(a.out, b.out);
    const std::string first = a.out.substr(0, a.out.find('\n'));
    // The first level carries the given seed itself in its text, between :: and the underscore.
    EXPECT_NE(first.find("::41_"), std::string::npos);
    EXPECT_EQ(Cli({"check", first}).code, 0);
    const auto rule = Cli({"rule", "6::4::1^1^1^4::0::0::2", "--seed", "3"});
    EXPECT_EQ(rule.code, 0);
    EXPECT_NE(rule.out.find("Capacity"), std::string::npos);
}

// Both solvers' first moves are pours the model accepts.
TEST(LevelCliTest, ThePrintedMoveIsAPourTheModelAccepts) {
    const auto levels = Cli({"generate", "--seed", "7", "--count", "5"});
    ASSERT_EQ(levels.code, 0);
    std::istringstream lines(levels.out);
    for (std::string level; std::getline(lines, level);) {
        // Both solvers get the same level, and their moves may differ; what must hold is that each
        // one is legal.
        for (const auto& args : {std::vector<std::string>{"solve", level},
                                 std::vector<std::string>{"solve", "--background", level}}) {
            const auto move = Cli(args);
            // Stops the test at once, because without a move there are no bottle numbers to pour.
            ASSERT_EQ(move.code, 0) << level;
            std::istringstream words(move.out);
            std::string word, from, to;
            // The line reads "move FROM TO count ...", so the second and third words are the
            // bottles, kept as text and handed to pour unchanged.
            words >> word >> from >> to;
            ASSERT_EQ(word, "move") << move.out;
            EXPECT_EQ(Cli({"pour", level, from, to}).code, 0) << level << " " << move.out;
        }
    }
}

TEST(LevelCliTest, BenchSolvesGeneratedAndGivenLevels) {
    const auto r = Cli({"bench", "--count", "3", "--bottles", "9", "--colors", "7"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("levels 3 solved 3"), std::string::npos);
    // Of the three input lines the middle one is no level. Bench reports it on standard error and
    // leaves it out of the totals, so 2 of 2 are solved and the exit code stays 0.
    const auto given =
        Cli({"bench", "--stdin", "--verbose"}, kTwoColours + "\nnot a level^\n" + kShort + "\n");
    EXPECT_EQ(given.code, 0);
    EXPECT_NE(given.out.find("levels 2 solved 2"), std::string::npos) << given.out;
    EXPECT_NE(given.out.find("solved weightings 1"), std::string::npos) << given.out;
    EXPECT_NE(given.err.find("skipping a line"), std::string::npos);
}

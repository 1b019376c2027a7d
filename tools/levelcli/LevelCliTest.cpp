#include <gtest/gtest.h>

#include <sstream>

#include "LevelCli.h"

namespace {

struct Result {
    int code;
    std::string out, err;
};

Result Cli(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = levelcli::Run(args, in, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(LevelCliTest, ShowPrintsTheTextBackWithItsModes) {
    const auto r = Cli({"show", "3^1&&4^2^1&&1^0&&2^2^3^2^1&&5^3^2^3^-1^0^0^0::k4_12"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("text: 3^1&&4^2^1&&1^0&&2^2^3^2^1&&5^3^2^3^-1^0^0^0::k4_12"),
              std::string::npos);
    EXPECT_NE(r.out.find("modes: Label,Sink,Rise,Oil"), std::string::npos);
    const auto fromStdin = Cli({"show"}, "1^2^1^2^2^1^2^1^0^0^0^0::8::NULL_-2147483648\n");
    EXPECT_EQ(fromStdin.code, 0);
    EXPECT_NE(fromStdin.out.find("Label1"), std::string::npos);
}

TEST(LevelCliTest, MalformedInputIsAClearErrorAndNonZeroExit) {
    for (const std::string text : {"", "garbage", "1^2^x", "1&&&&^2", "::", "1^99999999999"}) {
        for (const char* command : {"show", "check", "solve"}) {
            const auto r = Cli({command}, text);
            EXPECT_EQ(r.code, 2) << command << " " << text;
            EXPECT_NE(r.err.find("levelcli:"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(Cli({}).code, 2);
    EXPECT_EQ(Cli({"frobnicate"}).code, 2);
    EXPECT_EQ(Cli({"generate", "--bottles", "x"}).code, 2);
    EXPECT_EQ(Cli({"generate", "--seed"}).code, 2);
    EXPECT_EQ(Cli({"rule"}).code, 2);
    EXPECT_EQ(Cli({"rule", "nonsense"}).code, 2);
}

TEST(LevelCliTest, CheckAndSolve) {
    const auto solvable = Cli({"check", "0^0^2^2^1^1^1^1^0^0^2^2"});
    EXPECT_EQ(solvable.code, 0);
    EXPECT_NE(solvable.out.find("hint solver: move"), std::string::npos);
    const auto unbalanced = Cli({"check", "1^2^1^2^0^0^0^0"});
    EXPECT_EQ(unbalanced.code, 1);
    EXPECT_NE(unbalanced.out.find("balanced: no"), std::string::npos);
    EXPECT_EQ(Cli({"solve", "0^0^2^2^1^1^1^1^0^0^2^2"}).out, "move 0 2 count 2 colour 2\n");
    EXPECT_EQ(Cli({"solve", "--background", "0^0^2^2^1^1^1^1^0^0^2^2"}).out,
              "move 0 2 count 2 colour 2\n");
    EXPECT_EQ(Cli({"solve", "1^1^1^1"}).out, "no move\n");
}

TEST(LevelCliTest, GenerateIsRepeatableAndItsLevelsCheck) {
    const auto a = Cli({"generate", "--seed", "41", "--count", "2"});
    const auto b = Cli({"generate", "--seed", "41", "--count", "2"});
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(a.out, b.out);
    const std::string first = a.out.substr(0, a.out.find('\n'));
    EXPECT_NE(first.find("::41_"), std::string::npos);
    EXPECT_EQ(Cli({"check", first}).code, 0);
    EXPECT_EQ(Cli({"generate", "--capacity", "3"}).code, 1);
    const auto rule = Cli({"rule", "6::4::1^1^1^4::0::0::2", "--seed", "3"});
    EXPECT_EQ(rule.code, 0);
    EXPECT_NE(rule.out.find("Capacity"), std::string::npos);
}

TEST(LevelCliTest, BenchSolvesGeneratedAndGivenLevels) {
    const auto r = Cli({"bench", "--count", "3", "--bottles", "9", "--colors", "7"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("levels 3 solved 3"), std::string::npos);
    const auto given =
        Cli({"bench", "--stdin", "--verbose"}, "0^0^2^2^1^1^1^1^0^0^2^2\nnot a level^\n");
    EXPECT_EQ(given.code, 0);
    EXPECT_NE(given.out.find("levels 2"), std::string::npos);
}

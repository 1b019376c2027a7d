#include <gtest/gtest.h>

#include <string>

#include "PuzzleTestUtil.h"
#include "puzzle/LevelCheck.h"

namespace {

struct Case {
    const char* text;
    bool passes;
    int capacityCount;  // the level's mode marker, which the check does not use
};

}  // namespace

// Short bottles lack slots; the check counts them, so one, two or three short
// bottles pass alike, while CapacityCount keeps its meaning (2 for two or more).
TEST(LevelCheck, CountsWholeColoursAndTheSlotsShortBottlesLack) {
    const Case cases[] = {
        {"1^1^1^1^2^2^2^2^0^0^0^0", true, 0},
        {"1^1^1^2^2^2^2^1^0^0^0^0", true, 0},
        {"1^1^1^2^2^2^2^2^0^0^0^0", false, 0},
        {"1^1^1^1^0^0^0^0^0^0^0", true, 0},
        {"-1^1^1^1^1^2^2^2^2^0^0^0", true, 0},
        {"-1^1^1^1^-1^1^2^2^2^2^0^0", true, 2},
        {"-1^1^1^1^-1^1^2^2^-1^2^2^0^0^0^0^0", true, 2},
        {"-1^1^1^1^-1^1^2^2^-1^2^2^3^0^0^0^0", false, 2},
    };
    for (const Case& c : cases) {
        auto level = puzzletest::LevelFrom(c.text);
        ASSERT_NE(level, nullptr) << c.text;
        EXPECT_EQ(puzzle::LevelCheck::CheckLevel(*level), c.passes) << c.text;
        EXPECT_EQ(level->CapacityCount, c.capacityCount) << c.text;
    }
}

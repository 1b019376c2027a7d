/*
 * Covers the special modes a level can put on its bottles: sink, rise, oil, shortened capacity,
 * labels and the two kinds of fog. Each Add or Reduce call marks bottles and records the mode on
 * the level, and the Clear and Recover calls undo it. The recorded count is the number asked for,
 * which can exceed the number of bottles marked. Random choices are repeated over many seeds where
 * a rule must hold for any draw.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleTestUtil.h"
#include "engine/Random.h"
#include "puzzle/Level.h"

using puzzle::GameMode;
using puzzle::Level;
using puzzletest::LevelOf;

namespace {

// The flag is a pointer to a member, so one helper counts sink, rise and oil bottles alike.
int CountIf(const Level& level, bool puzzle::Bottle::*flag) {
    return static_cast<int>(std::count_if(level.BottleList.begin(), level.BottleList.end(),
                                          [&](const auto& b) { return (*b).*flag; }));
}

}  // namespace

TEST(LevelModesTest, SinkRiseOilChooseDistinctKeys) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        engine::Random random(seed);
        // Sink bottles must differ in their bottom colour. All three end in 4, so one of the two
        // requested is marked while SinkCount still records 2.
        auto sameBottom = LevelOf({{1, 2, 3, 4}, {2, 3, 1, 4}, {3, 1, 2, 4}, {0, 0, 0, 0}});
        sameBottom->AddSink(2, random);
        EXPECT_EQ(CountIf(*sameBottom, &puzzle::Bottle::IsSink), 1);
        EXPECT_EQ(sameBottom->SinkCount, 2);
        EXPECT_TRUE(sameBottom->HasMode(GameMode::Sink));

        // Rise bottles must differ in their top colour. The tops are 1, 1, 2 and 3, so three can
        // be marked, but never both of the first two.
        auto tops = LevelOf({{1, 2, 3, 4}, {1, 3, 2, 4}, {2, 1, 3, 4}, {3, 2, 1, 4}});
        tops->AddRise(3, random);
        EXPECT_EQ(CountIf(*tops, &puzzle::Bottle::IsRise), 3);
        EXPECT_FALSE(tops->BottleList[0]->IsRise && tops->BottleList[1]->IsRise);

        // Nine are asked for and three get marked: a surplus request stops when the choices run
        // out.
        tops->AddOil(9, random);
        EXPECT_EQ(CountIf(*tops, &puzzle::Bottle::IsOil), 3);
        tops->ClearOil();
        tops->ClearRise();
        EXPECT_EQ(CountIf(*tops, &puzzle::Bottle::IsOil) + CountIf(*tops, &puzzle::Bottle::IsRise),
                  0);
        EXPECT_FALSE(tops->HasMode(GameMode::Rise));
    }
}

TEST(LevelModesTest, ReduceAndRecoverCapacity) {
    std::vector<std::vector<int>> bottles(6, {1, 2, 3, 4});
    bottles.insert(bottles.end(), 3, {0, 0, 0, 0});
    auto level = LevelOf(bottles);
    // Shortening works from the last bottle backwards, so of the three empty bottles the first
    // keeps its four slots.
    level->ReduceCapacity(2);
    EXPECT_EQ(level->BottleList[6]->Content.size(), 4u);
    EXPECT_EQ(level->BottleList[7]->Content.size(), 3u);
    EXPECT_EQ(level->BottleList[8]->Capacity, 3);
    EXPECT_EQ(level->CapacityCount, 2);
    // Already short: nothing more is shortened, count and mode still set.
    level->ReduceCapacity(1);
    EXPECT_EQ(level->BottleList[6]->Content.size(), 4u);
    EXPECT_EQ(level->CapacityCount, 1);

    auto shortOne = LevelOf({{0, 0, 0, 0}});
    // A list of three makes a short bottle directly, without ReduceCapacity, so recovery has to go
    // by the bottle itself.
    std::vector<int> three{0, 2, 2};
    shortOne->BottleList[0] = std::make_unique<puzzle::Bottle>(shortOne.get(), 0, 3, &three);
    shortOne->RecoverCapacity();
    // The missing slot is added on top as an empty one, and the units move down by one index.
    EXPECT_EQ(shortOne->BottleList[0]->Content, (std::vector<int>{0, 0, 2, 2}));
    EXPECT_FALSE(shortOne->HasMode(GameMode::Capacity));
}

TEST(LevelModesTest, LabelsSpreadOverTheRow) {
    engine::Random random(5);
    auto three = LevelOf({{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {0, 0, 0, 0}});
    three->AddLabel(3, random);
    for (int i = 0; i < 3; ++i) {
        const auto& labels = three->BottleList[static_cast<std::size_t>(i)]->LabelIndexList;
        ASSERT_EQ(labels.size(), 1u);
        // Labels sit on the two inner slots, never on the top or bottom one.
        EXPECT_TRUE(labels[0] == 1 || labels[0] == 2);
    }
    EXPECT_TRUE(three->BottleList[3]->LabelIndexList.empty());
    three->ClearLabel();
    EXPECT_TRUE(three->BottleList[0]->LabelIndexList.empty());

    // Too many labels for the bottles: the count and mode are set, nothing placed.
    auto few = LevelOf({{1, 1, 2, 2}, {2, 2, 1, 1}});
    // Without the third argument a bottle takes one label at most, so three labels cannot fit on
    // two bottles.
    few->AddLabel(3, random);
    EXPECT_EQ(few->LabelCount, 3);
    EXPECT_TRUE(few->BottleList[0]->LabelIndexList.empty());
}

TEST(LevelModesTest, TwoLabelsPerBottleWithMoreLabelsThanBottlesEnds) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        engine::Random random(seed);
        auto level = LevelOf({{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}});
        // With true a bottle may take two labels, so six fill three bottles exactly. No spare
        // place is left, and the random placement still has to finish for each seed.
        level->AddLabel(6, random, true);
        int total = 0;
        for (const auto& b : level->BottleList) {
            total += static_cast<int>(b->LabelIndexList.size());
            EXPECT_LE(b->LabelIndexList.size(), 2u);
        }
        EXPECT_EQ(total, 6);
    }
}

TEST(LevelModesTest, FogSwitchesKeepBothModesListed) {
    auto level = LevelOf({{0, 1, 1, 2}, {0, 0, 0, 0}});
    level->AddLabel1();
    // The empty slot and the run of two 1s are shown, which makes three slots from the top.
    EXPECT_EQ(level->BottleList[0]->mMax, 3);
    level->AddLabel2();
    EXPECT_TRUE(level->IsAllDF);
    // The second fog replaces the first as the active one, although both stay in the mode list.
    EXPECT_FALSE(level->IsDF);
    EXPECT_TRUE(level->HasMode(GameMode::Label1) && level->HasMode(GameMode::Label2));
    EXPECT_EQ(level->BottleList[0]->mMax, 1);
    // The whole bottle is covered now, including the empty slot, and mMax falls to 1 so that a
    // pour moves a single unit.
    EXPECT_EQ(level->BottleList[0]->DFShow, (std::vector<bool>(4, false)));
}

/*
 * Exercises one bottle's slot list and the rules for what may leave or enter it. Content runs from
 * the top slot at index 0 to the bottom, with 0 for an empty slot and a positive number for a
 * colour. SimulatePourOut and SimulatePourInto work out a pour in SimulationContent, and
 * SimulationToReal then carries it over to Content. The tests that need neighbouring bottles or
 * fog build a whole level and reach the bottle through BottleList, while the rest use Make, which
 * gives the bottle no level at all.
 */
#include <gtest/gtest.h>

#include "PuzzleTestUtil.h"
#include "engine/Random.h"
#include "puzzle/Bottle.h"
#include "puzzle/Level.h"

using puzzle::Bottle;
using puzzle::Level;
using puzzletest::LevelFrom;
using puzzletest::LevelOf;

namespace {

// The capacity handed over is a fixed 4, but the constructor goes by the content, so a list of
// another length still gives a matching bottle. Modes are switched by position: sink, rise, oil.
Bottle Make(std::vector<int> content, bool sink = false, bool rise = false, bool oil = false) {
    return Bottle(nullptr, 0, 4, &content, sink, rise, nullptr, oil, false);
}

}  // namespace

TEST(BottleTest, ConstructorDropsMarkersAndTakesCapacityFromContent) {
    // The -1 is a marker and not a slot: four entries leave three slots, and Capacity and mMax
    // become 3 although Make passes 4.
    Bottle b = Make({-1, 0, 0, 3});
    EXPECT_EQ(b.Content, (std::vector<int>{0, 0, 3}));
    EXPECT_EQ(b.Capacity, 3);
    EXPECT_EQ(b.mMax, 3);
    // Without a content list the capacity argument decides, giving two empty slots.
    Bottle empty(nullptr, 0, 2, nullptr);
    EXPECT_EQ(empty.Content, (std::vector<int>{0, 0}));
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(BottleTest, Queries) {
    Bottle b = Make({0, 2, 2, 1});
    EXPECT_EQ(b.GetEmptyCount(), 1);
    EXPECT_EQ(b.GetFirstColorIndex(), 2);
    // Counts units, not distinct colours: the second unit under the empty slot is again a 2,
    // although the next different colour is 1.
    EXPECT_EQ(b.GetSecondColorIndex(), 2);
    EXPECT_EQ(b.GetColorIndexBySerial(3), 1);
    // Serials start at 1 and skip empty slots. There are three units, so serial 4 answers 0.
    EXPECT_EQ(b.GetColorIndexBySerial(4), 0);
    EXPECT_EQ(b.GetCountOfFirstColor(), 2);
    EXPECT_EQ(b.GetCountOfLastColor(), 1);
    EXPECT_EQ(b.GetColorCount(), 2);
    EXPECT_EQ(b.GetTier(), (std::vector<int>{2, 1}));
    EXPECT_EQ(b.GetKindsOfValue(), 2);
    // An index outside the bottle gives -1 at either end, which stays distinct from the 0 of an
    // empty slot.
    EXPECT_EQ(b.GetValueByIndex(4), -1);
    EXPECT_EQ(b.GetValueByIndex(-1), -1);
    EXPECT_EQ(b.GetFirstIndexInLastGroup(), 3);
    // The end of the range may lie past the last slot; 9 is accepted on a bottle of four. A range
    // that runs backwards, as in the next line, counts nothing.
    EXPECT_EQ(b.GetCountByValue(2, 0, 9), 2);
    EXPECT_EQ(b.GetCountByValue(2, 3, 1), 0);
    EXPECT_EQ(b.GetEmptyCountByColor(2), 1);
    // The free slot counts only for a colour that matches the top unit, so colour 1 finds no room
    // above a 2.
    EXPECT_EQ(b.GetEmptyCountByColor(1), 0);
    // Neighbours of colour 3 block a slot for 3, not for other colours.
    Bottle g = Make({0, 3, 0, 0});
    EXPECT_EQ(g.GetEmptyIndexList(0, 4, 3), (std::vector<int>{3}));
    EXPECT_EQ(g.GetEmptyIndexList(0, 4, 1), (std::vector<int>{0, 2, 3}));
    Bottle full = Make({4, 4, 4, 4});
    EXPECT_TRUE(full.IsCompleted());
    EXPECT_EQ(full.GetFirstIndexInLastGroup(), 0);
}

// One bottle with the answers expected of it. The faucet draws from the bottom, so {0, 1, 1, 2}
// loses a 1 in an ordinary pour and a 2 through the faucet. A 0 in either leaving field means that
// nothing can leave.
struct PourOutCase {
    const char* name;
    std::vector<int> content;
    bool sink, rise, oil;
    std::vector<int> firstRun;  // GetFirstColorIndexList(IsFloat)
    int leavingOrdinary;
    int leavingFaucet;
};

class BottleRunTest : public ::testing::TestWithParam<PourOutCase> {};

TEST_P(BottleRunTest, RunsAndLeavingColour) {
    const auto& c = GetParam();
    Bottle b = Make(c.content, c.sink, c.rise, c.oil);
    EXPECT_EQ(b.GetFirstColorIndexList(b.IsFloat()), c.firstRun);
    EXPECT_EQ(b.GetPourOutColorIndex(false), c.leavingOrdinary);
    EXPECT_EQ(b.GetPourOutColorIndex(true), c.leavingFaucet);
}

// Sink pins the bottom unit, so {0, 0, 3, 3} offers a single 3. Rise and oil look past the top
// unit: {0, 5, 1, 1} offers both 1s. With sink and rise together both ends are held, which leaves
// nothing of {0, 0, 5, 1} and one 1 of {0, 5, 1, 1}. The lambda turns the name field into the test
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Modes, BottleRunTest,
    ::testing::Values(PourOutCase{"plain", {0, 1, 1, 2}, false, false, false, {1, 1}, 1, 2},
                      // A Sink bottle of two equal units pours only one; the bottom unit stays.
                      PourOutCase{"sinkTwo", {0, 0, 3, 3}, true, false, false, {3}, 3, 0},
                      PourOutCase{"sinkOne", {0, 0, 0, 3}, true, false, false, {}, 0, 0},
                      PourOutCase{"rise", {0, 5, 1, 1}, false, true, false, {1, 1}, 1, 1},
                      PourOutCase{"oil", {0, 5, 1, 2}, false, false, true, {1}, 1, 2},
                      PourOutCase{"sinkRiseTwoUnits", {0, 0, 5, 1}, true, true, false, {}, 0, 0},
                      PourOutCase{"sinkRiseThree", {0, 5, 1, 1}, true, true, false, {1}, 1, 0}),
    [](const auto& info) { return info.param.name; });

TEST(BottleTest, RiseBottlePoursTheRunUnderItsTopUnit) {
    auto level = LevelOf({{0, 7, 1, 1}, {0, 0, 0, 0}});
    level->BottleList[0]->IsRise = true;
    int count = 0;
    ASSERT_TRUE(level->CanPour(0, 1, false));
    ASSERT_TRUE(level->SimulatePourColor(0, 1, false, count));
    EXPECT_EQ(count, 2);
    // The 7 was above the run that left, so it sinks from slot 1 to the bottom instead of hanging
    // over empty slots.
    EXPECT_EQ(level->BottleList[0]->Content, (std::vector<int>{0, 0, 0, 7}));
    EXPECT_EQ(level->BottleList[1]->Content, (std::vector<int>{0, 0, 1, 1}));
}

TEST(BottleTest, OilBottleTakesArrivalsUnderItsTopUnit) {
    // The 9 is the oil unit on top and the 1 beneath it is what arrivals are matched against. The
    // new 1 goes under the 9, which moves up from slot 2 to slot 1.
    Bottle oil = Make({0, 0, 9, 1}, false, false, true);
    EXPECT_EQ(oil.GetEmptyCountByColor(1), 2);
    ASSERT_TRUE(oil.SimulatePourInto(1, 1));
    oil.SimulationToReal();
    EXPECT_EQ(oil.Content, (std::vector<int>{0, 9, 1, 1}));
    // The unit under the oil decides: 2 does not match 1.
    EXPECT_EQ(oil.GetEmptyCountByColor(2), 0);
    EXPECT_FALSE(oil.SimulatePourInto(2, 1));
    EXPECT_EQ(oil.Content, (std::vector<int>{0, 9, 1, 1}));

    // Holding only its top unit it has room for anything, but CanPourInto
    // compares with that unit itself.
    Bottle lone = Make({0, 0, 0, 9}, false, false, true);
    EXPECT_EQ(lone.GetEmptyCountByColor(4), 3);
    EXPECT_FALSE(lone.CanPourInto(4));
    EXPECT_TRUE(lone.CanPourInto(9));
    // The simulated pour checks room, not the match that CanPourInto makes, so two 4s go in
    // although CanPourInto(4) is false. The 9 is lifted from slot 3 to slot 1.
    ASSERT_TRUE(lone.SimulatePourInto(4, 2));
    EXPECT_EQ(lone.SimulationContent, (std::vector<int>{0, 9, 4, 4}));
}

TEST(BottleTest, FaucetFromRiseBottleNeverTakesTheTopUnit) {
    Bottle rise = Make({0, 0, 1, 1}, false, true);
    // The faucet takes the unit in slot 3, hence PourOutStartIndex 3, and the top unit drops one
    // slot to fill the gap.
    EXPECT_TRUE(rise.SimulatePourOut(1, 1, true));
    EXPECT_EQ(rise.SimulationContent, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(rise.PourOutStartIndex, 3);
    // Two 1s are present, but the second is the top unit. The request fails as a whole instead of
    // pouring one.
    EXPECT_FALSE(rise.SimulatePourOut(1, 2, true));
    // The first call succeeded, yet Content is untouched because a simulated pour is not committed
    // here.
    EXPECT_EQ(rise.Content, (std::vector<int>{0, 0, 1, 1}));
    Bottle sink = Make({0, 0, 1, 1}, true);
    // A sink bottle's bottom unit is fixed, and that is the one the faucet would draw.
    EXPECT_FALSE(sink.SimulatePourOut(1, 1, true));
}

TEST(BottleTest, PourOutFailsOnWrongColourAndLeavesContent) {
    Bottle b = Make({0, 1, 2, 2});
    // The arguments are colour, count and faucet. Two 1s are asked for and the run holds one, so
    // nothing is poured.
    EXPECT_FALSE(b.SimulatePourOut(1, 2, false));
    EXPECT_EQ(b.Content, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_TRUE(b.SimulatePourOut(1, 1, false));
    // Start and end are both inclusive slot indices, so a single unit gives the same index twice.
    EXPECT_EQ(b.PourOutStartIndex, 1);
    EXPECT_EQ(b.PourOutEndIndex, 1);
    EXPECT_EQ(b.SimulationContent, (std::vector<int>{0, 0, 2, 2}));
}

TEST(BottleTest, HideAllFogMovesOneUnitPerPour) {
    // The eight slots make two bottles, and the 9 in the field after them hides all slots.
    auto level = LevelFrom("0^1^1^1^0^0^0^0::9::NULL_-2147483648");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsAllDF);
    EXPECT_EQ(level->BottleList[0]->mMax, 1);
    int count = 0;
    // Three equal units face an empty bottle, so without the cap of mMax 1 the count would be 3.
    ASSERT_TRUE(level->SimulatePourColor(0, 1, false, count));
    EXPECT_EQ(count, 1);
}

TEST(BottleTest, TopRunFogCountsShownSlotsFromTheTop) {
    auto level = LevelFrom("0^1^1^2^0^0^0^0::8::NULL_-2147483648");
    ASSERT_NE(level, nullptr);
    // Before the fog every slot was shown: the empty slot and the run of two.
    EXPECT_EQ(level->BottleList[0]->mMax, 3);
    EXPECT_EQ(level->BottleList[0]->DFShow, (std::vector<bool>{true, false, false, false}));
    // mMax is not kept in step with DFShow. It stays at 3 until this call recounts the shown slots
    // from the top, and here just slot 0 is shown.
    level->BottleList[0]->UpMyMaxDate();
    EXPECT_EQ(level->BottleList[0]->mMax, 1);
    // Uncovers the top run and returns the slots that were newly shown, so a repeated call returns
    // an empty list. mMax still has to be refreshed by UpMyMaxDate afterwards.
    EXPECT_EQ(level->BottleList[0]->UpDFShow(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(level->BottleList[0]->UpDFShow().empty());
    // Slot 3 is the one unit still under fog, and it is the one flagged.
    EXPECT_EQ(level->BottleList[0]->CanShowDuck(), (std::vector<bool>{false, false, false, true}));
    level->BottleList[0]->UpMyMaxDate();
    EXPECT_EQ(level->BottleList[0]->mMax, 3);
}

TEST(BottleTest, HideAllShowsOnlyTheLiftedTopUnit) {
    auto level = LevelFrom("0^1^2^2^0^0^0^0::9::NULL_-2147483648");
    Bottle& b = *level->BottleList[0];
    // The calls build on each other's DFShow. The first flag uncovers the top unit in slot 1, the
    // third covers it again, and the second uncovers the whole bottle and returns -1.
    EXPECT_EQ(b.CoutentFirstColorShow(true, false, false), 1);
    EXPECT_EQ(b.DFShow, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(b.CoutentFirstColorShow(false, false, true), 1);
    EXPECT_EQ(b.DFShow, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(b.CoutentFirstColorShow(false, true, false), -1);
    EXPECT_EQ(b.DFShow, (std::vector<bool>(4, true)));
}

TEST(BottleTest, ChangeContentIsAllOrNothing) {
    Bottle b = Make({0, 0, 1, 0});
    // The arguments are count, old value, new value and start slot. From slot 1 the two slots hold
    // 0 and 1, so the run breaks and nothing is written; from slot 0 both hold 0 and become 5.
    EXPECT_FALSE(b.ChangeContent(2, 0, 5, 1));
    EXPECT_EQ(b.Content, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_TRUE(b.ChangeContent(2, 0, 5, 0));
    EXPECT_EQ(b.Content, (std::vector<int>{5, 5, 1, 0}));
    // A negative start is refused, a count of zero succeeds without a change, and two slots from
    // slot 3 would run past the end.
    EXPECT_FALSE(b.ChangeContent(1, 0, 5, -1));
    EXPECT_TRUE(b.ChangeContent(0, 0, 5, 3));
    EXPECT_FALSE(b.ChangeContent(2, 0, 5, 3));
}

TEST(BottleTest, PropAvailabilityLooksAtThePlayedLevel) {
    auto played = LevelOf({{0, 1, 2, 2}, {0, 0, 1, 3}, {3, 3, 3, 2}});
    const Bottle& b0 = *played->BottleList[0];
    EXPECT_TRUE(b0.CanPourOut(1, *played));   // bottle 1 shows 1 with room
    EXPECT_FALSE(b0.CanPourOut(2, *played));  // no bottle shows 2 with room
    EXPECT_FALSE(b0.CanPourOut(0, *played));
    // The faucet asks about the bottom unit, which is a 2 here, so both calls must agree.
    EXPECT_TRUE(b0.CanFaucet(*played) == b0.CanPourOut(2, *played));
    // Two runs: shuffle useless when both runs can already be poured out.
    EXPECT_TRUE(b0.CanShuffle(*played));
    // The empty bottle accepts either run, the 1 as well as the 2s, so shuffling would gain
    // nothing.
    auto withEmpty = LevelOf({{0, 1, 2, 2}, {0, 0, 0, 0}});
    EXPECT_FALSE(withEmpty->BottleList[0]->CanShuffle(*withEmpty));
    EXPECT_TRUE(withEmpty->BottleList[1]->CanPourInto(5));
    EXPECT_TRUE(withEmpty->BottleList[0]->CanPourInto(1));
    EXPECT_FALSE(played->BottleList[2]->CanPourInto(3));  // top unit in slot 0
}

TEST(BottleTest, ShuffleOfOneRunFailsAndOtherwiseKeepsRuns) {
    auto played = LevelOf({{0, 2, 2, 2}, {1, 2, 3, 3}, {0, 0, 0, 0}});
    engine::Random random(7);
    // A single run has no other order, so the shuffle reports failure.
    EXPECT_FALSE(played->BottleList[0]->SimulationShuffle(0, *played, random));
    Bottle& mixed = *played->BottleList[1];
    ASSERT_TRUE(mixed.SimulationShuffle(0, *played, random));
    auto shuffled = mixed.SimulationContent;
    // A successful shuffle must change the order, so a draw that lands on the old arrangement is
    // not accepted.
    EXPECT_NE(shuffled, mixed.Content);
    // Sorting a copy compares the units without their order, which shows that none was lost or
    // added.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 3}));
    // The run of two 3s stays together.
    const auto& s = mixed.SimulationContent;
    const auto it = std::find(s.begin(), s.end(), 3);
    ASSERT_NE(it + 1, s.end());
    EXPECT_EQ(*(it + 1), 3);
}

TEST(BottleTest, SetDofRoundsHalvesToEven) {
    std::map<int, int> dof{{1, 3}, {2, 2}};
    // Equal weights leave the plain average, so the tie rule shows: 2.5 goes down to 2 and 3.5
    // goes up to 4, where rounding halves up would give 3 for the first.
    const int w[4] = {1, 1, 1, 1};
    Bottle b = Make({1, 1, 2, 2});  // (3 + 2) / 2 = 2.5 -> 2
    b.SetDOF(dof, w);
    EXPECT_EQ(b.DOF, 2);
    std::map<int, int> dof2{{1, 4}, {2, 3}};
    b.SetDOF(dof2, w);  // 3.5 -> 4
    EXPECT_EQ(b.DOF, 4);
    const int w2[4] = {4, 3, 2, 1};
    // The empty slot adds no term and is not part of the divisor: 16 + 9 + 8 = 33, divided by 3.
    Bottle three = Make({1, 2, 1, 0});  // (4*4 + 3*3 + 2*4) / 3 = 11
    three.SetDOF(dof2, w2);
    EXPECT_EQ(three.DOF, 11);
}

TEST(BottleTest, GrownAndShortBottlesAreNeverCompleted) {
    // Completion takes exactly four equal slots. Being full of one colour is not enough with three
    // slots or with five.
    std::vector<int> three{2, 2, 2};
    Bottle shortFull(nullptr, 0, 3, &three);
    EXPECT_FALSE(shortFull.IsCompleted());
    std::vector<int> five{2, 2, 2, 2, 2};
    Bottle grown(nullptr, 0, 5, &five);
    EXPECT_FALSE(grown.IsCompleted());
}

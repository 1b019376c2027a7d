/*
 * Exercises the level model: which pours are allowed, how they change the bottles, and how the
 * play history takes them back. Levels are built from a text or from lists of slots that run from
 * top to bottom, with 0 for an empty slot. A pour alters the bottles and appends to PlayPathList,
 * undo takes the last entry back, and bottles added in mid-game must be added to the recorded
 * history as well. StepList runs beside that history with the effective-step value of each move.
 */
#include <gtest/gtest.h>

#include "PuzzleTestUtil.h"
#include "engine/Random.h"
#include "puzzle/Level.h"

using puzzle::GameMode;
using puzzle::Level;
using puzzle::PathType;
using puzzle::PlayPath;
using puzzletest::LevelFrom;
using puzzletest::LevelOf;

// One row of the pour table. Source and target are the expected contents after the pour and stay
// empty for refused pours, since the test stops before it compares them.
struct PourCase {
    const char* name;
    const char* text;  // two bottles: source, target
    bool faucet;
    bool allowed;
    int count;  // units moved when allowed
    std::vector<int> source, target;
};

class PourRuleTest : public ::testing::TestWithParam<PourCase> {};

TEST_P(PourRuleTest, CanPourAndPour) {
    const auto& c = GetParam();
    auto level = LevelFrom(c.text);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->CanPour(0, 1, c.faucet), c.allowed);
    if (!c.allowed) return;
    int count = -1;
    ASSERT_TRUE(level->SimulatePourColor(0, 1, c.faucet, count));
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(level->BottleList[0]->Content, c.source);
    EXPECT_EQ(level->BottleList[1]->Content, c.target);
    ASSERT_EQ(level->TotalSteps(), 1);
    const PlayPath p = level->GetPlayPathByIndex(0);
    EXPECT_EQ(p.Type, c.faucet ? PathType::Faucet : PathType::Normal);
    EXPECT_EQ(p.Count, c.count);
    EXPECT_EQ(p.OutIndex, 0);
    EXPECT_EQ(p.IntoIndex, 1);
}

// A faucet pour, and a pour out of a Rise bottle (&&2), takes the run at the bottom: 0,1,2,2 gives
// 2,2 and keeps 0,0,0,1. A Sink bottle (&&1) keeps its bottom unit, so 3,3 yields one and a lone 3
// none. An Oil target (&&5) leaves its top unit floating: 0,0,9,1 takes a 1 because the unit under
// the 9 matches, and becomes 0,9,1,1. A leading -1 shortens the bottle to three slots. Case names
// become test names, so GoogleTest needs them unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Rules, PourRuleTest,
    ::testing::Values(
        // Two units of A onto one free slot above an A move one unit.
        PourCase{"partial", "0^0^1^1^0^1^2^2", false, true, 1, {0, 0, 0, 1}, {1, 1, 2, 2}},
        PourCase{"intoEmpty", "0^0^1^1^0^0^0^0", false, true, 2, {0, 0, 0, 0}, {0, 0, 1, 1}},
        PourCase{"colourMismatch", "0^0^1^1^0^2^2^2", false, false, 0, {}, {}},
        PourCase{"targetFull", "0^0^1^1^1^2^2^2", false, false, 0, {}, {}},
        PourCase{"emptySource", "0^0^0^0^0^0^0^0", false, false, 0, {}, {}},
        // A faucet pour from a Sink bottle is refused.
        PourCase{"faucetFromSink", "0^0^1^1&&1^0^0^0^0", true, false, 0, {}, {}},
        PourCase{"faucet", "0^1^2^2^0^0^0^2", true, true, 2, {0, 0, 0, 1}, {0, 2, 2, 2}},
        PourCase{
            "sinkKeepsBottom", "0^0^3^3&&1^0^0^0^0", false, true, 1, {0, 0, 0, 3}, {0, 0, 0, 3}},
        PourCase{"sinkSingleUnit", "0^0^0^3&&1^0^0^0^0", false, false, 0, {}, {}},
        PourCase{"riseSource", "0&&2^4^1^1^0^0^0^0", false, true, 2, {0, 0, 0, 4}, {0, 0, 1, 1}},
        PourCase{"riseTargetMatchesTop",
                 "0^0^0^4^0&&2^0^4^1",
                 false,
                 true,
                 1,
                 {0, 0, 0, 0},
                 {0, 4, 4, 1}},
        PourCase{"oilTargetMatchesUnder",
                 "0^0^0^1^0&&5^0^9^1",
                 false,
                 true,
                 1,
                 {0, 0, 0, 0},
                 {0, 9, 1, 1}},
        PourCase{"oilTargetRefuses", "0^0^0^2^0&&5^0^9^1", false, false, 0, {}, {}},
        PourCase{"shortTarget", "0^0^2^2^-1^0^0^2", false, true, 2, {0, 0, 0, 0}, {2, 2, 2}}),
    [](const auto& info) { return info.param.name; });

TEST(LevelTest, APourOfNothingIsRefusedAndLeavesNoStep) {
    // Source, target: each pair would move 0 units.
    const char* cases[] = {
        "0^0^1^1^3^3^3^2",  // the target is full
        "0^0^0^0^0^0^0^0",  // the source is empty
        "0^0^1^1^0^0^2^2",  // the target's top is another colour
    };
    for (const char* text : cases) {
        auto level = LevelFrom(text);
        const auto before = level->GetContentCopy();
        int count = -1;
        EXPECT_FALSE(level->SimulatePourColor(0, 1, false, count)) << text;
        EXPECT_EQ(count, 0) << text;
        EXPECT_TRUE(level->PlayPathList.empty()) << text;
        EXPECT_EQ(level->GetContentCopy(), before) << text;
    }
    auto level = LevelFrom("0^0^1^1^3^3^3^2");
    int count = -1;
    // Bottle 5 does not exist, a bottle cannot pour into itself, and -1 is below the first index;
    // each must be refused without reading outside the list.
    EXPECT_FALSE(level->SimulatePourColor(0, 5, false, count));
    EXPECT_FALSE(level->CanPour(0, 0, false));
    EXPECT_FALSE(level->CanPour(-1, 1, false));
}

TEST(LevelTest, IsCompleted) {
    EXPECT_TRUE(LevelFrom("1^1^1^1^0^0^0^0^-1^0^0^0")->IsCompleted());
    // A short bottle filled with one colour does not count as done, since it holds three units and
    // not four.
    EXPECT_FALSE(LevelFrom("1^1^1^1^-1^2^2^2")->IsCompleted());
    EXPECT_FALSE(LevelFrom("0^1^1^1^0^0^0^1")->IsCompleted());
    EXPECT_TRUE(LevelFrom("2^2^2^2^1^1^1^1")->IsCompleted());
}

TEST(LevelTest, UndoRestoresEachMoveKindAndKeepsFog) {
    auto level = LevelFrom("0^1^2^2^0^0^0^2^0^0^0^0");
    int count = 0;
    const auto start = level->GetContentCopy();
    ASSERT_TRUE(level->SimulatePourColor(0, 2, false, count));
    // Pours made this way record no step value, so the test adds one to keep StepList as long as
    // the history; undo removes one from each.
    level->StepList.push_back(1);
    ASSERT_TRUE(level->SimulatePourColor(0, 1, true, count));
    level->StepList.push_back(1);
    EXPECT_EQ(level->EffectiveSteps(), 2);
    ASSERT_TRUE(level->UndoWhenPlay());
    ASSERT_TRUE(level->UndoWhenPlay());
    EXPECT_EQ(level->GetContentCopy(), start);
    EXPECT_EQ(level->TotalSteps(), 0);
    EXPECT_TRUE(level->StepList.empty());
    EXPECT_FALSE(level->UndoWhenPlay());

    // A revealed fog slot stays revealed after undo.
    auto fog = LevelFrom("0^1^1^2^0^0^0^0::8::NULL_-2147483648");
    // The pour takes both 1s off, so the reveal acts with the 2 now on top. What the player has
    // seen must survive the undo, while the units come back.
    ASSERT_TRUE(fog->SimulatePourColor(0, 1, false, count));
    fog->BottleList[0]->UpDFShow();
    const auto shown = fog->BottleList[0]->DFShow;
    ASSERT_TRUE(fog->UndoWhenPlay());
    EXPECT_EQ(fog->BottleList[0]->DFShow, shown);
    EXPECT_EQ(fog->BottleList[0]->Content, (std::vector<int>{0, 1, 1, 2}));
}

TEST(LevelTest, UndoAfterShuffleAndAfterAddBottle) {
    auto level = LevelOf({{1, 2, 3, 3}, {0, 0, 0, 0}, {0, 1, 1, 1}, {0, 2, 2, 2}});
    engine::Random random(3);
    Level& l = *level;
    ASSERT_TRUE(l.BottleList[0]->SimulationShuffle(0, l, random));
    // SimulationShuffle leaves Content alone until SimulationToReal applies the result, so the
    // snapshot has to be taken before that call; afterwards the old order 1,2,3,3 would be lost to
    // undo.
    l.AddPlayPath(PlayPath(PathType::Shuffle, l.GetContentCopy(), -1, -1, 0, 0));
    l.StepList.push_back(0);
    l.BottleList[0]->SimulationToReal();
    // Add a bottle mid-game: even count inserts at the middle.
    l.AddBottle(2, 4);
    // The recorded snapshot has four bottles. Without an empty one put in at the same place, it
    // would no longer line up with the five bottles when undo restores it.
    l.AddEmptyBottleInPlayPath(2, 4);
    EXPECT_EQ(l.BottleCount, 5);
    EXPECT_EQ(l.BottleList[2]->Index, 2);
    EXPECT_TRUE(l.BottleList[2]->IsEmpty());
    EXPECT_EQ(l.BottleList[3]->Content, (std::vector<int>{0, 1, 1, 1}));
    ASSERT_TRUE(l.UndoWhenPlay());
    EXPECT_EQ(l.BottleList.size(), 5u);
    EXPECT_EQ(l.BottleList[0]->Content, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_TRUE(l.BottleList[2]->IsEmpty());
    // Odd count appends.
    l.AddBottle(0, 3);
    EXPECT_EQ(l.BottleList.back()->Content.size(), 3u);
}

TEST(LevelTest, DynamicBottleGrowsAndUndoKeepsIt) {
    auto level = LevelOf({{0, 1, 1, 1}, {0, 0, 0, 1}});
    int count = 0;
    ASSERT_TRUE(level->SimulatePourColor(0, 1, false, count));
    level->AddDynamicBottle(2, 1);
    level->AddDynamicEmptyBottleInPlayPath(2, 1);
    EXPECT_EQ(level->BottleCount, 3);
    EXPECT_TRUE(level->HasMode(GameMode::Dynamic));
    EXPECT_EQ(level->DynamicCount, 1);
    // A second call for index 2 enlarges that bottle from one slot to two instead of adding
    // another, and the history is patched again to match.
    level->AddDynamicBottle(2, 2);
    level->AddDynamicEmptyBottleInPlayPath(2, 2);
    EXPECT_EQ(level->BottleList[2]->Content, (std::vector<int>{0, 0}));
    EXPECT_TRUE(level->BottleList[2]->IsDynamic);
    ASSERT_TRUE(level->UndoWhenPlay());
    EXPECT_EQ(level->BottleList[2]->Content, (std::vector<int>{0, 0}));
    EXPECT_TRUE(level->BottleList[2]->IsDynamic);
    // The slots the dynamic bottle has not grown yet are written as -2 in front, which keeps four
    // values per bottle in the text.
    EXPECT_EQ(level->LevelDataToString(), "0^1^1^1^0^0^0^1^-2^-2^0^0::NULL_-2147483648");
}

TEST(LevelTest, HintMoveAppliesAndCountsAnEffectiveStep) {
    auto level = LevelOf({{0, 0, 1, 1}, {0, 0, 1, 1}});
    int told = 0;
    // Move two units from bottle 0 to bottle 1, worth one effective step; unlike a plain pour,
    // applying it fills StepList and tells the callback.
    PlayPath hint(PathType::Normal, {}, 0, 1, 2, 1);
    ASSERT_TRUE(level->DoResolveByPlayPath(hint, [&](int step) { told += step; }));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(level->IsCompleted());
    EXPECT_EQ(level->StepList, (std::vector<int>{1}));
    EXPECT_FALSE(level->DoResolveByPlayPath(PlayPath()));
    EXPECT_FALSE(level->DoResolveByPlayPath(PlayPath(PathType::Faucet, {}, 0, 1, 1, 1)));
    EXPECT_FALSE(level->DoResolveByPlayPath(PlayPath(PathType::Normal, {}, 1, 1, 1, 1)));
    // A pour the bottles cannot make changes nothing.
    EXPECT_FALSE(level->DoResolveByPlayPath(PlayPath(PathType::Normal, {}, 0, 1, 3, 1)));
    EXPECT_EQ(level->TotalSteps(), 1);
}

TEST(LevelTest, ActionCodesNameRowAndPosition) {
    // Nine bottles make rows of five and four, so index 5 is B1 and B2 is 5 + 1 = 6. Given two
    // codes joined by '#', the second one counts.
    auto nine = LevelOf(std::vector<std::vector<int>>(9, {0, 0, 0, 0}));
    EXPECT_EQ(nine->GetActDataByBottleIndex(4), "A5");
    EXPECT_EQ(nine->GetActDataByBottleIndex(5), "B1");
    EXPECT_EQ(nine->GetBottleIndexByActData("A3#B2"), 6);
    EXPECT_EQ(nine->GetBottleIndexByActData("A3"), 2);
    EXPECT_EQ(nine->GetBottleIndexByActData(""), -1);
    EXPECT_EQ(nine->GetBottleIndexByActData("#"), -1);
    EXPECT_EQ(nine->GetBottleIndexByActData("Bx"), -1);
    auto six = LevelOf(std::vector<std::vector<int>>(6, {0, 0, 0, 0}));
    EXPECT_EQ(six->GetActDataByBottleIndex(5), "A6");
    // With a single row the letter has no effect, and B2 means the second bottle.
    EXPECT_EQ(six->GetBottleIndexByActData("B2"), 1);
}

TEST(LevelTest, ConstructorCountsModes) {
    auto two = LevelFrom("1^1^1^1^-1^0^0^0^-1^0^0^0");
    EXPECT_EQ(two->CapacityCount, 2);
    EXPECT_TRUE(two->HasMode(GameMode::Capacity));
    auto one = LevelFrom("1^1^1^1^-1^0^0^0");
    EXPECT_EQ(one->CapacityCount, 0);
    EXPECT_FALSE(one->HasMode(GameMode::Capacity));
    auto flags = LevelFrom("3^1&&4^2&&4^1&&1^0&&2^2^3^2^1&&5^3^2^3");
    EXPECT_EQ(flags->LabelCount, 2);
    EXPECT_EQ(flags->SinkCount, 1);
    EXPECT_EQ(flags->RiseCount, 1);
    EXPECT_EQ(flags->OilCount, 1);
    EXPECT_EQ(flags->TubeArr.size(), 14u);
    EXPECT_EQ(flags->ColorCount, 3);
    // Padded with empty four-slot bottles up to the asked count.
    Level padded(3, 1, &one->BottleList, nullptr, false, false);
    EXPECT_EQ(padded.BottleList.size(), 3u);
    EXPECT_TRUE(padded.BottleList[2]->IsEmpty());
}

TEST(LevelTest, ChildLevelCopiesHistoryAndUnlinksOnDestruction) {
    auto parent = LevelOf({{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
    int count = 0;
    ASSERT_TRUE(parent->SimulatePourColor(0, 1, false, count));
    ASSERT_TRUE(parent->SimulatePourColor(1, 2, false, count));
    ASSERT_TRUE(parent->SimulatePourColor(2, 0, false, count));
    parent->StepList = {1, 1, 0};
    {
        // The child copies bottles, moves and steps and enters itself in the parent's Children;
        // its destructor takes it out again, so the end of the block must leave no dangling entry
        // there. The parent has to outlive it.
        Level child(parent->BottleCount, parent->ColorCount, &parent->BottleList, parent.get(),
                    false, false);
        EXPECT_EQ(child.TotalSteps(), 3);
        EXPECT_EQ(child.StepList, (std::vector<int>{1, 1, 0}));
        EXPECT_EQ(child.Iteration, 1);
        ASSERT_EQ(parent->Children.size(), 1u);
        EXPECT_EQ(child.GetContentCopy(), parent->GetContentCopy());
        child.BottleList[0]->Content[3] = 9;  // copies, not shared bottles
        EXPECT_NE(parent->BottleList[0]->Content[3], 9);
    }
    EXPECT_TRUE(parent->Children.empty());
}

TEST(LevelTest, ShowAndPlainTexts) {
    auto level = LevelFrom("1^2^3^4^-1^0^0^12");
    const std::string dump = level->Show();
    // One line per slot from the top and one column per bottle, two digits wide. The slot that the
    // short bottle lacks is printed as -1 behind the 0.
    EXPECT_EQ(dump,
              "    01      0-1  \n"
              "    02      00  \n"
              "    03      00  \n"
              "    04      12  \n");
    EXPECT_EQ(level->BottleListToString(), "1^2^3^4^0^0^12");
}

TEST(LevelTest, InfundeTests) {
    auto level = LevelOf({{0, 1, 2, 2}, {0, 0, 1, 3}, {1, 1, 1, 1}, {0, 0, 0, 0}});
    // The first colour is the source's top unit and the last its bottom one, each compared with
    // the top of the target; an empty target takes either.
    EXPECT_TRUE(level->CanInfundeFirstColor(0, 1));
    EXPECT_FALSE(level->CanInfundeFirstColor(0, 2));  // completed target
    EXPECT_TRUE(level->CanInfundeFirstColor(0, 3));
    EXPECT_FALSE(level->CanInfundeFirstColor(0, 9));
    EXPECT_TRUE(level->CanInfundeLastColor(1, 3));
    EXPECT_FALSE(level->CanInfundeLastColor(0, 1));  // bottom 2 vs top 1
}

TEST(LevelTest, Analysis) {
    auto level = LevelOf({{1, 1, 2, 3}, {2, 1, 1, 1}, {1, 1, 3, 3}, {3, 2, 2, 1}}, 3);
    const auto grades = level->GetGradeS();
    EXPECT_EQ(grades.at(11), 1);
    EXPECT_EQ(grades.at(36), 1);
    EXPECT_EQ(grades.at(25), 1);
    EXPECT_EQ(grades.at(12), 1);
    const auto tiers = level->GetColorCountByTier();
    // Each tier yields the colour count less the number of different values in that slot: 1, 2, 1,
    // 3 gives 0, and 3, 1, 3, 1 gives 1.
    EXPECT_EQ(tiers.at(0), 3 - 3);  // values 1, 2, 3 at the top
    EXPECT_EQ(tiers.at(3), 3 - 2);  // 3 and 1 at the bottom
}

#include <gtest/gtest.h>

#include <set>

#include "LevelManagerTestSupport.h"
#include "puzzle/HintSolver.h"
#include "puzzle/LevelCheck.h"
#include "puzzle/LevelText.h"

namespace {

class LevelManagerShippedTablesTest : public leveltest::LevelRoadTest {
  protected:
    void SetUp() override { Start(); }
};

}  // namespace

// Every shipped table level is read by the played-level reader, passes the
// check and has a solution.
TEST_F(LevelManagerShippedTablesTest, EveryTableLevelPassesTheCheckAndIsSolvable) {
    ASSERT_EQ(lm->LevelConfigDic.size(), 500u);
    EXPECT_EQ(lm->LevelConfigDic.begin()->first, 1);
    EXPECT_EQ(lm->LevelConfigDic.rbegin()->first, 500);
    puzzle::HintSolver solver;
    for (const auto& [serial, text] : lm->LevelConfigDic) {
        auto level = puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
        ASSERT_NE(level, nullptr) << serial;
        EXPECT_TRUE(puzzle::LevelCheck::CheckLevel(*level)) << serial;
        EXPECT_NE(level->Seed, "NULL") << serial;
        EXPECT_FALSE(solver.GetResolvePlayPath(*level).IsEmpty) << serial;
    }
}

TEST_F(LevelManagerShippedTablesTest, HardAndDailyTablesFillTheirSerialsAndDays) {
    // Serials 10, 13, ... up to the last table row, each a checked level.
    for (int serial = 10; serial <= 499; serial += 3) {
        ASSERT_TRUE(lm->HardLevelConfigDic.count(serial)) << serial;
        auto level = puzzle::LevelText::Read(lm->HardLevelConfigDic.at(serial).ToLevelString(),
                                             puzzle::LevelTextReader::PlayedLevel);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(puzzle::LevelCheck::CheckLevel(*level)) << serial;
    }
    lm->LoadDailyChallengeLevelConfig("DailyChallenge_hard(13)");
    ASSERT_TRUE(RunUntil([&] { return lm->DailyChallengeLevelConfigDic.size() == 366; }));
    EXPECT_TRUE(lm->DailyChallengeLevelConfigDic.count("DailyLevel20241231level"));
    // The special rules table replaces the built-in rules with the same rules.
    EXPECT_EQ(lm->LabelRuleDic, puzzle::LevelTables::DefaultLabelRuleDic());
    EXPECT_EQ(lm->CapacityRuleDic, puzzle::LevelTables::DefaultCapacityRuleDic());
    EXPECT_FALSE(lm->SpecialLevelConfigDic.empty());
}

// The normal levels follow a curve: a two-colour first lesson, more colours
// through the first ten levels, never fewer later; a hard level has more
// colours than the normal level at its serial.
TEST_F(LevelManagerShippedTablesTest, LevelsFollowACurveAndHardLevelsStandAboveIt) {
    auto colours = [](const std::string& text) {
        auto level = puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
        std::set<int> seen;
        if (level)
            for (const auto& b : level->BottleList)
                for (int c : b->Content)
                    if (c > 0) seen.insert(c);
        return static_cast<int>(seen.size());
    };
    EXPECT_EQ(colours(lm->LevelConfigDic.at(1)), 2) << "the first lesson";
    EXPECT_GT(colours(lm->LevelConfigDic.at(10)), colours(lm->LevelConfigDic.at(2)) + 1);
    int previous = 0;
    for (const auto& [serial, text] : lm->LevelConfigDic) {
        const int now = colours(text);
        EXPECT_GE(now, previous) << "level " << serial << " has fewer colours than the one before";
        previous = now;
    }
    for (int serial : {10, 31, 61, 121})
        EXPECT_GT(colours(lm->HardLevelConfigDic.at(serial).ToLevelString()),
                  colours(lm->LevelConfigDic.at(serial)))
            << "hard level " << serial;
}

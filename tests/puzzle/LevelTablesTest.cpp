/*
 * Feeds small CSV texts and hand-made dictionaries to the level table functions and compares what
 * comes out. The schedule tests grow and reparse a list of special levels; the table tests cover
 * hard, daily, rule and plain level rows, with bad cells among good ones to show that a bad row
 * does not spoil its neighbours. Each test holds its own containers, but the log subscriptions
 * outlive a scope unless they are undone by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

#include "engine/Random.h"
#include "framework/CSVTable.h"
#include "puzzle/LevelTables.h"

using GameFrameWork::CSVTable;
using puzzle::GameMode;
using puzzle::LevelTables;

namespace {

std::shared_ptr<CSVTable> Table(const std::string& text) {
    auto table = CSVTable::CreateTable("t", text);
    EXPECT_NE(table, nullptr);
    return table;
}

}  // namespace

TEST(LevelTablesSchedule, ExtendsInTheCycleOneStepPastTheFurthestLevel) {
    puzzle::ModeLevelDicType dic;
    // Steps of 5 from 35 go round Label, VeryHard, Capacity: 35, 40, 45, 50, 55. The run ends with
    // the first level above the maximum, so 52 still yields 55.
    LevelTables::CalculateNextModeLevel(dic, 35, 52);
    EXPECT_EQ(dic[GameMode::Label], (std::vector<int>{35, 50}));
    EXPECT_EQ(dic[GameMode::VeryHard], (std::vector<int>{40, 55}));
    EXPECT_EQ(dic[GameMode::Capacity], (std::vector<int>{45}));
    EXPECT_EQ(LevelTables::ModeLevelDicToString(dic), "4&&35^6&&40^3&&45^4&&50^6&&55");

    // Later growth continues where the stored schedule stopped.
    LevelTables::CalculateNextModeLevel(dic, 35, 56);
    // 55 was VeryHard, so the cycle goes on with Capacity at 60, which already lies above 56.
    EXPECT_EQ(dic[GameMode::Capacity], (std::vector<int>{45, 60}));
}

TEST(LevelTablesSchedule, StoredTextReadsBackAndBadEntriesAreSkipped) {
    puzzle::ModeLevelDicType dic;
    // Entries are split at '^', and mode from level at "&&". Dropped are the empty entry, the mode
    // x, the repeated 4&&35, the 7 with no level and the 3 with an empty one, which leaves three.
    LevelTables::ReadModeLevelString("4&&35^6&&40^^x&&3^3&&45^4&&35^7^3&&", dic);
    EXPECT_EQ(dic[GameMode::Label], (std::vector<int>{35}));
    EXPECT_EQ(dic[GameMode::VeryHard], (std::vector<int>{40}));
    EXPECT_EQ(dic[GameMode::Capacity], (std::vector<int>{45}));
    EXPECT_EQ(LevelTables::ModeLevelDicToString(dic), "4&&35^6&&40^3&&45");
    EXPECT_TRUE(LevelTables::ScheduleHolds(dic, GameMode::Capacity, 45));
    EXPECT_FALSE(LevelTables::ScheduleHolds(dic, GameMode::Label, 45));
}

TEST(LevelTablesSchedule, ABrokenMaximumDoesNotRunAway) {
    puzzle::ModeLevelDicType dic;
    // Steps of 5 up to this maximum would give over 400 million entries and then overflow an int,
    // so the growth has to stop at a cap; the bounds accept a cap from 1001 to 100000 entries.
    LevelTables::CalculateNextModeLevel(dic, 35, 2147483647);
    std::size_t total = 0;
    for (const auto& [mode, list] : dic) total += list.size();
    EXPECT_GT(total, 1000u);
    EXPECT_LE(total, 100000u);
}

TEST(LevelTablesHard, SerialsStepByThreeAcrossTablesAndEmptyRowsTakeTheirSerial) {
    // hard(9) has 8 rows: the 8th would be serial 31 > 30 and is not taken.
    std::string nine = "ID,Time,Seed,Point\n";
    // Rows 1 to 8 stand for serials 10, 13, 16 and so on by threes up to 31. Row 2 has an empty
    // Time and row 3 an unreadable Point, so serial 13 is left out while 16 stays with Point 0.
    for (int i = 1; i <= 8; ++i)
        nine += std::to_string(i) + "," + (i == 2 ? "" : "1^1^1^1") + ",s" + std::to_string(i) +
                "," + (i == 3 ? "x" : "7.9") + "\n";
    auto eleven =
        Table("ID,Time,Seed,Point\nint,string,string,int\n1,2^2^2^2,a,5\n2,3^3^3^3,b,6\n");
    auto hard9 = Table(nine);
    auto dic = LevelTables::ReadHardLevelTables(10, [&](const std::string& name) {
        if (name == "hard(9)") return hard9;
        if (name == "hard(11)") return eleven;
        return std::shared_ptr<CSVTable>();
    });
    EXPECT_TRUE(dic.count(10));
    EXPECT_FALSE(dic.count(13));  // empty Time
    EXPECT_TRUE(dic.count(28));
    // Serial 31 must come from the first row of hard(11), not from the eighth of hard(9); the
    // count check keeps at() from throwing when the serial is absent.
    EXPECT_FALSE(dic.count(31) && dic.at(31).Seed == "s8");
    EXPECT_EQ(dic.at(10).Point, 7);  // truncated
    EXPECT_EQ(dic.at(16).Point, 0);  // not a number
    ASSERT_TRUE(dic.count(31));
    EXPECT_EQ(dic.at(31).Seed, "a");  // the type row takes no serial
    EXPECT_EQ(dic.at(34).Data, "3^3^3^3");
    EXPECT_EQ(dic.at(31).ToLevelString(), "2^2^2^2::a_5");
}

TEST(LevelTablesSpecial, RulesFileUnderTheirLimitsAndUnknownTypesAreIgnored) {
    auto table = Table(
        "ID,Type,UpperLimit,Rule\nint,int,int,string\n1,4,99,L1\n2,3,-1,C1\n3,5,99,X\n4,4,-1,L2\n"
        "5,x,99,bad\n");
    // The old entry under 1 shows that the read replaces what the dictionary held instead of
    // adding to it.
    puzzle::RuleDic label{{1, {"old"}}}, capacity;
    LevelTables::ReadSpecialLevelRules(*table, label, capacity);
    EXPECT_EQ(label, (puzzle::RuleDic{{99, {"L1"}}, {LevelTables::NoLimit, {"L2"}}}));
    EXPECT_EQ(capacity, (puzzle::RuleDic{{LevelTables::NoLimit, {"C1"}}}));
    // Limits are inclusive and the tighter one wins: 99 finds L1, while 100 passes it and falls to
    // the NoLimit list. Without such a list the answer is null.
    ASSERT_NE(LevelTables::RulesForSerial(label, 100), nullptr);
    EXPECT_EQ(LevelTables::RulesForSerial(label, 100)->front(), "L2");
    EXPECT_EQ(LevelTables::RulesForSerial(label, 99)->front(), "L1");
    EXPECT_EQ(LevelTables::RulesForSerial(puzzle::RuleDic{{99, {"a"}}}, 100), nullptr);
}

TEST(LevelTablesSpecial, BuiltInRulesAreTheDocumentedLists) {
    auto label = LevelTables::DefaultLabelRuleDic();
    auto capacity = LevelTables::DefaultCapacityRuleDic();
    EXPECT_EQ(label.at(99).size(), 2u);
    EXPECT_EQ(label.at(LevelTables::NoLimit).size(), 3u);
    EXPECT_EQ(label.at(LevelTables::NoLimit)[0], label.at(300)[1]);
    EXPECT_EQ(capacity.at(300).size(), 3u);
    EXPECT_EQ(capacity.at(LevelTables::NoLimit)[1], capacity.at(300)[2]);
    EXPECT_EQ(LevelTables::DefaultDailyLevelRuleList().size(), 6u);
}

TEST(LevelTablesDraw, ASingleEntryIsTakenAndRedrawsAreBounded) {
    engine::Random random(7);
    EXPECT_EQ(LevelTables::DrawIndexAvoiding(0, 0, random), -1);
    // With one entry there is nothing else to draw, so index 0 comes back although it is the one
    // to avoid; an empty list gives -1.
    EXPECT_EQ(LevelTables::DrawIndexAvoiding(1, 0, random), 0);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(LevelTables::DrawIndexAvoiding(2, 0, random), 1);
        const int k = LevelTables::DrawIndexAvoiding(5, 3, random);
        EXPECT_NE(k, 3);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 5);
    }
}

TEST(LevelTablesLevel, MergeCountsReplacedAndAddedAndSkipsBadRows) {
    auto table = Table("level,data\nint,string\n1,1^1^1^1^0^0^0^0\n2,2^2^2^2^0^0^0^0\nx,c\n");
    std::map<int, std::string> dic{{2, "old"}};
    int replaced = 0, added = 0;
    LevelTables::MergeLevelTable(*table, dic, replaced, added);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(dic, (std::map<int, std::string>{{1, "1^1^1^1^0^0^0^0"}, {2, "2^2^2^2^0^0^0^0"}}));

    auto noData = Table("level,other\n1,a\n");
    // The counters still hold 1 and 1 here, so a sum of 0 shows that a merge resets them even when
    // the data column is absent.
    LevelTables::MergeLevelTable(*noData, dic, replaced, added);
    EXPECT_EQ(added + replaced, 0);
}

TEST(LevelTablesLevel, ARowThatIsNoLevelIsLoggedAndTheLevelThereStays) {
    // Each data text the play screen could not build into a sound level.
    const char* notLevels[] = {
        "",                 // nothing
        "garbage",          // no colour at all
        "0^0^0^0",          // an empty board
        "1^1^1^0^0^0^0^0",  // three units of a colour
        "1^1^1^1^2^2^2^0",  // a colour that fills no whole bottle
    };
    for (const char* data : notLevels) {
        std::vector<std::string> errors;
        // The callback writes into the local errors vector, so it has to be unsubscribed before
        // that vector dies at the end of the pass.
        const int id = engine::Log::Subscribe(
            [&errors](std::string_view m, std::string_view, engine::LogType t) {
                if (t == engine::LogType::Error) errors.emplace_back(m);
            });
        auto table = Table(std::string("level,data\n7,") + data + "\n8,3^3^3^3^0^0^0^0\n");
        std::map<int, std::string> dic{{7, "1^1^1^1^0^0^0^0"}};
        int replaced = 0, added = 0;
        LevelTables::MergeLevelTable(*table, dic, replaced, added);
        engine::Log::Unsubscribe(id);
        EXPECT_EQ(dic.at(7), "1^1^1^1^0^0^0^0") << "'" << data << "': the built-in level stays";
        EXPECT_EQ(dic.at(8), "3^3^3^3^0^0^0^0");
        EXPECT_EQ(replaced + added, 1) << data;
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("the row 7 is no level") != std::string::npos;
        })) << data;
    }
    // A serial that does not read is said too; the column-type row is not.
    std::vector<std::string> errors;
    const int id =
        engine::Log::Subscribe([&errors](std::string_view m, std::string_view, engine::LogType t) {
            if (t == engine::LogType::Error) errors.emplace_back(m);
        });
    std::map<int, std::string> dic;
    int replaced = 0, added = 0;
    LevelTables::MergeLevelTable(*Table("level,data\nint,string\nseven,1^1^1^1\n"), dic, replaced,
                                 added);
    engine::Log::Unsubscribe(id);
    EXPECT_TRUE(dic.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("has no level number"), std::string::npos);
}

TEST(LevelTablesDaily, RowsFollowTheDaysOf2024) {
    auto table = Table("ID,Time,Seed,Point\n1,1^1^1^1,s1,3\n2,,s2,4\n3,2^2^2^2,s3,x\n");
    auto dic = LevelTables::ReadDailyChallengeTable(*table);
    EXPECT_EQ(dic.size(), 2u);
    EXPECT_EQ(dic.at("DailyLevel20240101level").ToLevelString(), "1^1^1^1::s1_3");
    // Row 2 has no Time and is dropped, yet its day is not handed on: the next row stays at
    // January 3rd.
    EXPECT_FALSE(dic.count("DailyLevel20240102level"));
    EXPECT_EQ(dic.at("DailyLevel20240103level").Point, 0);
}

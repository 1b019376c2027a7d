/*
 * Checks the path from rule text to a playable level. A GeneratorRule parses the text, a seeded
 * LevelGenerator fills the bottles and applies the modes, and the result is tested for balance,
 * for a solution and for surviving a round trip through level text. LevelDataGenerator is tested
 * in the same spirit, but takes a shape and a seed instead of a rule. Fixed seeds make the runs
 * repeatable, so equal seeds must give equal levels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "puzzle/BuiltInRules.h"
#include "puzzle/GeneratorRule.h"
#include "puzzle/HintSolver.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelText.h"
#include "puzzle/Resolver.h"

using puzzle::GameMode;
using puzzle::GeneratorRule;
using puzzle::Level;
using puzzle::LevelGenerator;

namespace {

// Units of every colour come in fours and the empty slots make whole bottles
// once the short bottles are counted (the level manager's check).
bool Balanced(const Level& level) {
    std::map<int, int> counts;
    for (const auto& b : level.BottleList) {
        for (int v : b->Content) ++counts[v];
    }
    // Value 0 stands for empty slots and is left to the last check, since short bottles make its
    // count uneven on purpose.
    for (const auto& [value, count] : counts) {
        if (value != 0 && count % 4 != 0) return false;
    }
    // CapacityCount stands in for the slots that short bottles lack: two empty bottles of three
    // slots give 6 + 2 = 8, which divides by 4. On a board without empty slots the lookup yields
    // 0.
    return (counts[0] + level.CapacityCount) % 4 == 0;
}

}  // namespace

TEST(GeneratorRuleTest, ReadsTheRuleText) {
    GeneratorRule plain("6::4::x");
    EXPECT_EQ(plain.CapacityList, std::vector<int>(6, 4));
    // Sixteen units fill four bottles of four, so two of the six stay empty for pouring.
    EXPECT_EQ(plain.ColorList.size(), 16u);
    EXPECT_TRUE(plain.Rule.empty());
    // With the third field absent the text is not a rule, and both lists stay empty instead of
    // being half filled. A bottle count that is not a number also leaves CapacityList empty.
    GeneratorRule none("6::4");
    EXPECT_TRUE(none.CapacityList.empty() && none.ColorList.empty());
    GeneratorRule bad("x::4::1^1^1^1");
    EXPECT_TRUE(bad.CapacityList.empty());
    // A bar separates steps and && joins conditions within one step. The last two numbers of a
    // condition are a slot range counted from 1 and stored from 0, so 1^2^3^4 becomes {1, 2, 2,
    // 3}.
    GeneratorRule example("6::4::1^2^3^4&&1^3^1^2|2^1^1^4|1^1^x^2::0::0::0::2::0");
    // Three steps are written, but the third consists of nothing but the unreadable 1^1^x^2 and
    // leaves no step behind.
    ASSERT_EQ(example.Rule.size(), 2u);
    EXPECT_EQ(example.Rule[0][0], (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(example.Rule[0][1], (std::vector<int>{1, 3, 0, 1}));
    EXPECT_EQ(example.Rule[1].size(), 1u);  // the unreadable condition is skipped
    // Fields of 0 create no entry. Of the five after the conditions just the fourth, the label
    // count, is set.
    EXPECT_EQ(example.GameModeDic.size(), 1u);
    EXPECT_EQ(example.GameModeDic.at(GameMode::Label), 2);
}

TEST(LevelGeneratorTest, SameSeedSameLevelAndUnitsOnlyInTheFirstBottles) {
    GeneratorRule rule("6::4::x");
    LevelGenerator a(42), b(42), c(43);
    auto la = a.GeneratorAuto(rule), lb = b.GeneratorAuto(rule), lc = c.GeneratorAuto(rule);
    ASSERT_NE(la, nullptr);
    ASSERT_NE(lb, nullptr);
    EXPECT_EQ(la->LevelDataToString(), lb->LevelDataToString());
    // Seed 43 has to produce a level, but it is not required to differ from that of seed 42.
    ASSERT_NE(lc, nullptr);
    EXPECT_TRUE(la->BottleList[4]->IsEmpty());
    EXPECT_TRUE(la->BottleList[5]->IsEmpty());
    EXPECT_TRUE(Balanced(*la));
    // No two equal neighbours: the generator never places a unit next to its colour.
    for (const auto& bottle : la->BottleList) {
        // Written as i + 1 < size() because size() - 1 would wrap around for an empty list.
        for (std::size_t i = 0; i + 1 < bottle->Content.size(); ++i) {
            // Empty slots may lie next to each other, so just the units are compared with the slot
            // below.
            if (bottle->Content[i] != 0) {
                EXPECT_NE(bottle->Content[i], bottle->Content[i + 1]);
            }
        }
    }
}

TEST(LevelGeneratorTest, ConditionPlacesExactlyWhereItSays) {
    // Step 0 puts one unit of colour 3 in slot 2 exactly.
    for (std::uint32_t seed = 0; seed < 10; ++seed) {
        LevelGenerator generator(seed);
        // One unit of colour 3 with the slot range 2 to 2. Counted from 1 that is index 1, hence
        // the expected {0, 3, 0, 0}.
        GeneratorRule rule("6::4::1^3^2^2");
        generator.InitData(rule.CapacityList, rule.ColorList, rule.Rule);
        // InitData has to load the rule first. This call then carries out one step, which is why
        // the board holds a single unit afterwards.
        ASSERT_TRUE(generator.GeneratorByIterationNormal());
        const Level& first = *generator.CurLevel;
        EXPECT_EQ(first.CurColorCount(), 1);
        // The condition fixes the slot but not the bottle, so all bottles are searched.
        bool found = false;
        for (const auto& b : first.BottleList)
            found = found || b->Content == std::vector<int>{0, 3, 0, 0};
        EXPECT_TRUE(found);
    }
}

TEST(LevelGeneratorTest, CapacityRuleShortensTheLastEmptyBottles) {
    LevelGenerator generator(7);
    // The third field after the conditions is the capacity count. Its 2 takes one slot from each
    // of the last two bottles.
    auto level = generator.GeneratorAuto(GeneratorRule("6::4::1^1^1^4::0::0::2"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->BottleList[4]->Content.size(), 3u);
    EXPECT_EQ(level->BottleList[5]->Content.size(), 3u);
    EXPECT_TRUE(level->HasMode(GameMode::Capacity));
}

TEST(LevelGeneratorTest, UnfillableRuleGivesNoLevel) {
    LevelGenerator generator(1);
    // One bottle of two slots, bottles without slots, and a rule text too short to parse all end
    // in a null level, not in an exception or an endless search.
    EXPECT_EQ(generator.GeneratorAuto(GeneratorRule("1::2::x")), nullptr);
    EXPECT_EQ(generator.GeneratorAuto(GeneratorRule("6::0::x")), nullptr);
    EXPECT_EQ(generator.GeneratorAuto(GeneratorRule("6::4")), nullptr);
    // The running flag must be down again after failed attempts too.
    EXPECT_FALSE(generator.Generatoring);
}

TEST(LevelGeneratorTest, EveryBuiltInRuleYieldsASolvableLevel) {
    std::vector<std::string> rules;
    for (const auto& [limit, list] : puzzle::BuiltInRules::LabelRuleDic())
        rules.insert(rules.end(), list.begin(), list.end());
    for (const auto& [limit, list] : puzzle::BuiltInRules::CapacityRuleDic())
        rules.insert(rules.end(), list.begin(), list.end());
    // The daily rules are a flat list, while the other two tables are keyed by a limit and have to
    // be unpacked.
    const auto& daily = puzzle::BuiltInRules::DailyLevelRuleList();
    rules.insert(rules.end(), daily.begin(), daily.end());
    for (const auto& text : rules) {
        GeneratorRule rule(text);
        // The level manager retries a failed generation; a few seeds must do.
        std::unique_ptr<Level> level;
        // Each seed gets a new generator so that nothing carries over from a failed try, and the
        // loop stops at the first level.
        for (std::uint32_t seed = 1; seed <= 12 && level == nullptr; ++seed) {
            LevelGenerator generator(seed);
            level = generator.GeneratorAuto(rule);
        }
        ASSERT_NE(level, nullptr) << text;
        EXPECT_EQ(static_cast<int>(level->BottleList.size()),
                  static_cast<int>(rule.CapacityList.size()));
        EXPECT_TRUE(Balanced(*level)) << text;
        puzzle::HintSolver solver;
        // A path that is not empty means the solver found a way to finish the level with its modes
        // applied.
        EXPECT_FALSE(solver.GetResolvePlayPath(*level).IsEmpty) << text;
        for (const auto& [mode, count] : rule.GameModeDic)
            EXPECT_TRUE(level->HasMode(mode)) << text;
        // Text round trip of the decorated level.
        auto back = puzzle::LevelText::Read(level->LevelDataToString(),
                                            puzzle::LevelTextReader::PlayedLevel);
        ASSERT_NE(back, nullptr);
        // Compares slot contents only; labels and other modes are not covered by this check.
        EXPECT_EQ(back->GetContentCopy(), level->GetContentCopy());
    }
}

TEST(LevelDataTest, SolvableLevelOfTheAskedShapeAndSameForTheSameSeed) {
    // The arguments after the type are bottles, slots per bottle, colours and seed: 13 bottles for
    // 11 colours leave two empty ones.
    for (int type : {0, 1, 2}) {
        auto a = puzzle::LevelDataGenerator::GenerateLevelData(type, 13, 4, 11, "12345");
        auto b = puzzle::LevelDataGenerator::GenerateLevelData(type, 13, 4, 11, "12345");
        ASSERT_TRUE(a.has_value());
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(a->Level, b->Level);
        EXPECT_EQ(a->Point, b->Point);
        EXPECT_EQ(a->Seed, "12345");
        // Seed and point are joined with an underscore in the level text below, so a seed
        // containing one would make the split ambiguous.
        EXPECT_EQ(a->Seed.find('_'), std::string::npos);
        auto level =
            puzzle::LevelText::Read(a->Level + "::" + a->Seed + "_" + std::to_string(a->Point),
                                    puzzle::LevelTextReader::PlayedLevel);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->BottleList.size(), 13u);
        EXPECT_EQ(level->ColorCount, 11);
        EXPECT_EQ(level->Point, a->Point);
        EXPECT_TRUE(Balanced(*level));
        puzzle::HintSolver hint;
        EXPECT_FALSE(hint.GetResolvePlayPath(*level).IsEmpty);
        int calls = 0;
        // The path arrives through a callback. Counting the calls catches both a missing answer
        // and a repeated one, since the check inside would pass unnoticed if it never ran.
        puzzle::Resolver resolver(a->Level, [&](const puzzle::PlayPath& p) {
            ++calls;
            EXPECT_FALSE(p.IsEmpty);
        });
        resolver.RunResolve();
        EXPECT_EQ(calls, 1);
    }
    // The hard type searches for more effort than the easy one from the same seed.
    auto easy = puzzle::LevelDataGenerator::GenerateLevelData(0, 13, 4, 11, "777");
    auto hard = puzzle::LevelDataGenerator::GenerateLevelData(2, 13, 4, 11, "777");
    // Equality is allowed, because the same seed may give both types an equally demanding level.
    EXPECT_GE(hard->Point, easy->Point);
    auto other = puzzle::LevelDataGenerator::GenerateLevelData(1, 13, 4, 11, "12346");
    EXPECT_NE(other->Level,
              puzzle::LevelDataGenerator::GenerateLevelData(1, 13, 4, 11, "12345")->Level);
    // Text seeds are accepted and repeatable too.
    EXPECT_EQ(puzzle::LevelDataGenerator::GenerateLevelData(1, 9, 4, 7, "daily")->Level,
              puzzle::LevelDataGenerator::GenerateLevelData(1, 9, 4, 7, "daily")->Level);
}

TEST(LevelDataTest, ImpossibleShapesAnswerNone) {
    // Refused in turn are three slots per bottle, 11 bottles for 11 colours with none left empty,
    // no colours at all, and 14 colours even though 20 bottles would leave six spare.
    EXPECT_FALSE(puzzle::GenerateLevelData(1, 13, 3, 11).has_value());
    EXPECT_FALSE(puzzle::GenerateLevelData(1, 11, 4, 11).has_value());
    EXPECT_FALSE(puzzle::GenerateLevelData(1, 13, 4, 0).has_value());
    EXPECT_FALSE(puzzle::GenerateLevelData(1, 20, 4, 14).has_value());
    // Without a seed argument one is chosen and returned with the level, so that the level can be
    // generated again.
    auto fresh = puzzle::GenerateLevelData(1, 13, 4, 11);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_FALSE(fresh->Seed.empty());
}

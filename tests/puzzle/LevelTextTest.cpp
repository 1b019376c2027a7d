/*
 * Reads level texts and checks the bottles, flags, seed and point that come out, then writes
 * levels back and compares the text. Bottles are groups of four slots separated by '^', from top
 * to bottom, with marks joined to a slot by "&&"; after "::" may follow a fog number and then
 * seed_point. The reader kinds share this format, but the solver's passes over fog and the -2
 * dynamic mark. A text with no usable level gives a null pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "PuzzleTestUtil.h"
#include "engine/Random.h"
#include "puzzle/Level.h"
#include "puzzle/LevelText.h"

using puzzle::GameMode;
using puzzle::Level;
using puzzle::LevelText;
using puzzle::LevelTextReader;

TEST(LevelTextTest, WorkedExamplesRoundTrip) {
    const char* examples[] = {
        "1^2^1^2^2^1^2^1^0^0^0^0^0^0^0^0::NULL_-2147483648",
        "3^1&&4^2^1&&1^0&&2^2^3^2^1&&5^3^2^3^-1^0^0^0::k4_12",
        "1^2^1^2^2^1^2^1^0^0^0^0^0^0^0^0::8::NULL_-2147483648",
    };
    for (const char* text : examples) {
        auto level = LevelText::Read(text, LevelTextReader::PlayedLevel);
        ASSERT_NE(level, nullptr) << text;
        // An unset seed and point have a written form too, NULL and -2147483648, so the text can
        // match character by character.
        EXPECT_EQ(level->LevelDataToString(), text);
    }
}

TEST(LevelTextTest, ReadsFlagsLabelsSeedAndFog) {
    auto level = LevelText::Read("3^1&&4^2^1&&1^0&&2^2^3^2^1&&5^3^2^3^-1^0^0^0::k4_12",
                                 LevelTextReader::PlayedLevel);
    ASSERT_EQ(level->BottleList.size(), 4u);
    const auto& b = level->BottleList;
    EXPECT_TRUE(b[0]->IsSink);
    // A label belongs to its slot, here 1, while the sink, rise and oil marks count for the whole
    // bottle: the sink mark sits on slot 3, rise and oil on slot 0.
    EXPECT_EQ(b[0]->LabelIndexList, (std::vector<int>{1}));
    EXPECT_TRUE(b[1]->IsRise);
    EXPECT_EQ(b[1]->Content, (std::vector<int>{0, 2, 3, 2}));
    EXPECT_TRUE(b[2]->IsOil);
    // The leading -1 stands for a slot the bottle lacks, so three remain.
    EXPECT_EQ(b[3]->Content, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(level->Seed, "k4");
    EXPECT_EQ(level->Point, 12);
    EXPECT_EQ(level->BottleCount, 4);
    EXPECT_EQ(level->ColorCount, 3);

    auto fog = LevelText::Read("1^2^1^2::9::s_1", LevelTextReader::PlayedLevel);
    EXPECT_TRUE(fog->IsAllDF);
    EXPECT_TRUE(fog->HasMode(GameMode::Label2));
    EXPECT_EQ(fog->Seed, "s");
    // Both fog flags: written 8 then 9, read back as the first only.
    fog->IsDF = true;
    const std::string both = fog->LevelDataToString();
    EXPECT_EQ(both, "1^2^1^2::8::9::s_1");
    auto reread = LevelText::Read(both, LevelTextReader::PlayedLevel);
    EXPECT_TRUE(reread->IsDF);
    EXPECT_FALSE(reread->IsAllDF);
}

TEST(LevelTextTest, EdgeCasesOfTheReaders) {
    // Missing tokens are added at the end: the gap is at the bottom.
    auto gap = LevelText::Read("1^2^1", LevelTextReader::Solver);
    EXPECT_EQ(gap->BottleList[0]->Content, (std::vector<int>{1, 2, 1, 0}));
    auto shortOne = LevelText::Read("-1^0^0^3::NULL_-2147483648", LevelTextReader::PlayedLevel);
    EXPECT_EQ(shortOne->BottleList[0]->Content, (std::vector<int>{0, 0, 3}));
    EXPECT_EQ(shortOne->ColorCount, 1);
    EXPECT_EQ(shortOne->Seed, "NULL");
    EXPECT_EQ(shortOne->Point, Level::NoPoint);
    auto rise = LevelText::Read("0&&2^1^2^3", LevelTextReader::PooledLevel);
    EXPECT_TRUE(rise->BottleList[0]->IsRise);
    EXPECT_EQ(rise->BottleList[0]->Content, (std::vector<int>{0, 1, 2, 3}));
    // A seed part as second part: seed and point, no fog.
    auto seeded = LevelText::Read("1^1^1^1::7_15", LevelTextReader::PlayedLevel);
    EXPECT_EQ(seeded->Seed, "7");
    EXPECT_EQ(seeded->Point, 15);
    EXPECT_FALSE(seeded->IsDF || seeded->IsAllDF);
    // Lenient numbers: blanks and a zero fraction; unreadable numbers are empty slots.
    auto lenient = LevelText::Read(" 2 ^2.0^x^2&&1", LevelTextReader::Solver);
    // Token by token: " 2 " and "2.0" read as 2, x as an empty slot, and "2&&1" as a 2 that makes
    // the bottle a sink.
    EXPECT_EQ(lenient->BottleList[0]->Content, (std::vector<int>{2, 2, 0, 2}));
    EXPECT_TRUE(lenient->BottleList[0]->IsSink);
    // Dynamic marks differ by reader.
    EXPECT_TRUE(
        LevelText::Read("-2^-2^0^3", LevelTextReader::PlayedLevel)->BottleList[0]->IsDynamic);
    // -2 marks a dynamic bottle for the played level but not for the solver, which does heed the 7
    // mark.
    EXPECT_FALSE(LevelText::Read("-2^-2^0^3", LevelTextReader::Solver)->BottleList[0]->IsDynamic);
    EXPECT_TRUE(LevelText::Read("0&&7^0^0^3", LevelTextReader::Solver)->BottleList[0]->IsDynamic);
    // The solver reader ignores fog; the pooled reader takes it.
    EXPECT_FALSE(LevelText::Read("1^1^1^1::8::a_1", LevelTextReader::Solver)->IsDF);
    EXPECT_TRUE(LevelText::Read("1^1^1^1::8::a_1", LevelTextReader::PooledLevel)->IsDF);
    // A bad seed part leaves the defaults.
    auto badSeed = LevelText::Read("1^1^1^1::a_b_c", LevelTextReader::PlayedLevel);
    // Two underscores leave no clear split into seed and point, so the seed stays NULL.
    EXPECT_EQ(badSeed->Seed, "NULL");
}

TEST(LevelTextTest, FailuresYieldNoLevel) {
    for (const char* text : {"", "::", "::::", "^^^", "^"}) {
        EXPECT_EQ(LevelText::Read(text, LevelTextReader::PlayedLevel), nullptr) << text;
    }
    std::string huge;
    // One value more than MaxBottles bottles hold, so the text needs a further bottle and the
    // reader gives up instead of building a huge level.
    for (int i = 0; i < LevelText::MaxBottles * 4 + 1; ++i) huge += "1^";
    EXPECT_EQ(LevelText::Read(huge, LevelTextReader::Solver), nullptr);
}

TEST(LevelTextTest, WriteReadRoundTripOfDecoratedLevels) {
    engine::Random random(11);
    for (int round = 0; round < 20; ++round) {
        auto level = puzzletest::LevelOf(
            {{1, 2, 3, 4}, {4, 3, 2, 1}, {2, 1, 4, 3}, {3, 4, 1, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}},
            4);
        level->AddLabel(3, random);
        level->ReduceCapacity(1 + round % 2);
        level->AddSink(1, random);
        level->AddRise(1, random);
        level->AddOil(1, random);
        level->Seed = "r" + std::to_string(round);
        // Runs from -3 to 16, so that a negative point, as in r0_-3, is written and read too.
        level->Point = round - 3;
        const std::string text = level->LevelDataToString();
        auto back = LevelText::Read(text, LevelTextReader::PlayedLevel);
        ASSERT_NE(back, nullptr);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(back->BottleList.size(), level->BottleList.size());
        for (std::size_t i = 0; i < level->BottleList.size(); ++i) {
            const auto& a = *level->BottleList[i];
            const auto& b = *back->BottleList[i];
            EXPECT_EQ(a.Content, b.Content) << text;
            EXPECT_EQ(a.IsSink, b.IsSink);
            EXPECT_EQ(a.IsRise, b.IsRise);
            EXPECT_EQ(a.IsOil, b.IsOil);
            auto la = a.LabelIndexList, lb = b.LabelIndexList;
            // Labels are added at random and the text does not promise to keep that order, so both
            // lists are sorted before they are compared.
            std::sort(la.begin(), la.end());
            std::sort(lb.begin(), lb.end());
            EXPECT_EQ(la, lb) << text;
        }
        EXPECT_EQ(back->Seed, level->Seed);
        EXPECT_EQ(back->Point, level->Point);
        // Writing the reread level must give the same characters, which also covers what the field
        // checks above leave out.
        EXPECT_EQ(back->LevelDataToString(), text);
    }
}

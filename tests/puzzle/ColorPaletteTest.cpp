#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Random.h"
#include "framework/Tool.h"
#include "puzzle/view/ColorPalette.h"

using puzzle::ColorList;
using puzzle::ColorPalette;

namespace {

engine::Color Hex(const char* text) {
    engine::Color c;
    EXPECT_TRUE(ColorPalette::TryParseHtmlString(text, c)) << text;
    return c;
}

struct Palette {
    ColorList water, surface;
    void Read(const std::string& text) {
        ColorPalette::InitFromTableText(text, water, surface, ColorPalette::NormalSpareWaterColor,
                                        ColorPalette::NormalSpareSurfaceColor);
    }
};

}  // namespace

TEST(ColorPalette, BuiltInPalettesStartWithTransparentAndFollowTheTable) {
    Palette p;
    ColorPalette::InitDefault(p.water, p.surface, ColorPalette::NormalSpareWaterColor,
                              ColorPalette::NormalSpareSurfaceColor);
    ASSERT_EQ(p.water.size(), 14u);
    EXPECT_EQ(p.water[0], ColorPalette::Transparent);
    EXPECT_EQ(p.water[3], Hex("#49D067"));
    EXPECT_EQ(p.surface[13], Hex("#F55BBC"));
    const std::string text = ColorPalette::ColorListString(p.water);
    EXPECT_EQ(text.substr(0, 18), "F97A13FF^4274E7FF^");
    EXPECT_EQ(text.substr(text.size() - 8), "EF4DB3FF");
    EXPECT_EQ(std::count(text.begin(), text.end(), '^'), 12);
}

TEST(ColorPalette, TableLinesAreColourIndicesAndABadLineKeepsItsIndex) {
    Palette p;
    p.Read("Water,Surface\nFF0000,00FF00\n");
    ASSERT_EQ(p.water.size(), 2u);
    EXPECT_EQ(p.water[1], Hex("#FF0000"));
    EXPECT_EQ(p.surface[1], Hex("#00FF00"));

    // Line 2 has one field, line 3 a colour that does not parse: each takes the
    // built-in pair of its own index, and line 4 stays colour 4.
    p.Read("Water,Surface\r\n111111,222222\r\n4274E7\r\nZZZZZZ,333333\r\n#444444,#555555\r\n");
    ASSERT_EQ(p.water.size(), 5u);
    EXPECT_EQ(p.water[2], Hex("#4274E7"));
    EXPECT_EQ(p.surface[2], Hex("#5284F6"));
    EXPECT_EQ(p.water[3], Hex("#49D067"));
    EXPECT_EQ(p.water[4], Hex("#444444"));

    p.Read("Water,Surface\n");
    EXPECT_EQ(p.water.size(), 14u);
}

TEST(ColorPalette, HtmlColoursNeedTheirHashAndSixOrEightDigits) {
    engine::Color c;
    EXPECT_TRUE(ColorPalette::TryParseHtmlString("#11223344", c));
    EXPECT_FLOAT_EQ(c.a, 0x44 / 255.0f);
    for (const char* bad : {"112233", "#12345", "#1234567", "#GG0000", ""})
        EXPECT_FALSE(ColorPalette::TryParseHtmlString(bad, c)) << bad;
}

TEST(ColorPalette, DropletColoursComeFromTheBoardWithoutThreeEqualNeighbours) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random random(seed);
        // Every palette colour is on the board: no absent colour can be drawn.
        std::vector<int> present;
        for (int c = 1; c <= 13; ++c) present.push_back(c);
        auto all = ColorPalette::DrawWaterDropletColors(present, 14, 8, random);
        EXPECT_EQ(all.size(), 8u);
        auto list = ColorPalette::DrawWaterDropletColors({1, 2, 3}, 4, 8, random);
        ASSERT_EQ(list.size(), 8u);
        for (int c : list) EXPECT_TRUE(c >= 1 && c <= 3) << c;
        // With at most four of a colour an order without three equal neighbours
        // is common enough that a hundred random orders always find one.
        int most = 0;
        for (int c = 1; c <= 3; ++c)
            most = std::max(most, static_cast<int>(std::count(list.begin(), list.end(), c)));
        if (most <= 4) {
            EXPECT_FALSE(GameFrameWork::Tool::HasThreeConsecutive(list));
        }
    }
}

TEST(ColorPalette, DropletsNowAndThenBringFourOfAnAbsentColour) {
    engine::Random random(5);
    int absentDraws = 0;
    for (int i = 0; i < 400; ++i) {
        auto list = ColorPalette::DrawWaterDropletColors({1, 2}, 14, 8, random);
        if (std::any_of(list.begin(), list.end(), [](int c) { return c > 2; })) ++absentDraws;
    }
    // About one draw in twenty; a list of eight takes several draws.
    EXPECT_GT(absentDraws, 40);
    EXPECT_LT(absentDraws, 300);
}

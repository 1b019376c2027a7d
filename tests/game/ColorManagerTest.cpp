/*
 * Checks that colour lookups follow the colour-blind setting at the moment of the call, and that
 * the palettes from the asset bundle replace the built-in ones. The first test switches the saved
 * setting between lookups without reloading; the second shrinks a palette, starts the load and
 * steps frames until the full list is back.
 */
#include <gtest/gtest.h>

#include "LevelManagerTestSupport.h"
#include "framework/assets/AssetManager.h"
#include "levels/ColorManager.h"
#include "puzzle/Level.h"
#include "puzzle/view/ColorPalette.h"
#include "settings/PlayerSavedSetManager.h"

using puzzle::ColorPalette;

namespace {

engine::Color Hex(const char* text) {
    engine::Color c;
    EXPECT_TRUE(ColorPalette::TryParseHtmlString(text, c));
    return c;
}

class ColorManagerTest : public storetest::StoreTest {
  protected:
    // The setting is saved player data, so it is put back for whatever test comes next.
    ~ColorManagerTest() override {
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::AchromatopsiaState, "0");
    }
};

}  // namespace

TEST_F(ColorManagerTest, ColoursFollowTheColourBlindSettingOnEveryCall) {
    auto* colors = ColorManager::GetInstance();
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::AchromatopsiaState, "0");
    EXPECT_EQ(colors->GetWaterColorByIndex(3), Hex("#49D067"));
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::AchromatopsiaState, "1");
    EXPECT_EQ(colors->GetWaterColorByIndex(3), Hex("#8f8021"));
    EXPECT_EQ(colors->GetSurfaceColorByIndex(3), Hex("#c8b435"));
    EXPECT_EQ(colors->GetIndexByWaterColor(Hex("#8f8021")), 3);
    // The list has 14 entries, but index 0 gives no colour, so 13 is the last index that can name
    // one.
    for (int index : {0, -1, 14})
        EXPECT_EQ(colors->GetWaterColorByIndex(index), ColorPalette::Transparent);
    EXPECT_EQ(colors->GetWaterColorList().size(), 14u);
    EXPECT_EQ(colors->LabelWater, Hex("#303236"));
}

TEST_F(ColorManagerTest, TheShippedPalettesLoadAndTheModelLearnsTheirSize) {
    auto* colors = ColorManager::GetInstance();
    puzzle::Level::WaterPaletteSize = 0;
    colors->InitDefaultConfig();
    EXPECT_EQ(puzzle::Level::WaterPaletteSize.load(), 14);
    // The bundle's palette replaces the built-in one and is then released.
    colors->NormalWaterColorList.resize(2);
    colors->Init();
    // Cut to 2 entries above, the list gets back to 14 through the load. The frame limit ends the
    // wait if it does not.
    for (int i = 0; i < 200 && colors->NormalWaterColorList.size() != 14; ++i) rt.Step();
    ASSERT_EQ(colors->NormalWaterColorList.size(), 14u);
    EXPECT_EQ(colors->NormalWaterColorList[13], Hex("#EF4DB3"));
    EXPECT_EQ(colors->BlindSurfaceColorList[1], Hex("#e1a142"));
    for (int i = 0; i < 5; ++i) rt.Step();
    EXPECT_FALSE(GameFrameWork::AssetHelper::AssetManager::GetInstance()->AssetBundleLoaded(
        "csvconfig", "color"));
    const std::string text = colors->GetColorListString();
    EXPECT_EQ(text.substr(0, 8), "F97A13FF");
    // Twelve separators join thirteen colours, one fewer than the list has entries.
    EXPECT_EQ(std::count(text.begin(), text.end(), '^'), 12);
}

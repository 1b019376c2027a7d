/*
 * Checks that the bottle view's questions reach the game's real managers once the game's
 * neighbours are installed. Each step changes a setting or manager field and then asks through the
 * neighbour object, so an answer cached at installation would show up as wrong.
 */
#include <gtest/gtest.h>

#include "framework/store/StoreFixture.h"
#include "levels/BottleViewGameNeighbours.h"
#include "levels/ColorManager.h"
#include "levels/LevelManager.h"
#include "puzzle/view/BottleCtrl.h"
#include "settings/PlayerSavedSetManager.h"

using puzzle::BottleCtrl;

namespace {

class BottleViewGameNeighboursTest : public storetest::StoreTest {
  protected:
    BottleViewGameNeighboursTest() { puzzle::InstallGameBottleViewNeighbours(); }
    ~BottleViewGameNeighboursTest() override {
        // The settings and the installed neighbours are static, so later tests would inherit them.
        // Colour-blind mode goes back to off and the cork to on.
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::AchromatopsiaState, "0");
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::PlugState, "1");
        BottleCtrl::SetNeighbours(nullptr);
    }
};

}  // namespace

TEST_F(BottleViewGameNeighboursTest, TheViewAsksTheGamesManagers) {
    puzzle::BottleViewNeighbours& n = BottleCtrl::Neighbours();
    ColorManager* colors = ColorManager::GetInstance();

    // The palette in force follows the colour-blind setting on every ask.
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::AchromatopsiaState, "1");
    // Both the single colour and the whole list must come from the blind palette, so that the two
    // ways of asking agree.
    EXPECT_EQ(n.WaterColorByIndex(3), colors->BlindWaterColorList[3]);
    EXPECT_EQ(n.WaterColorList(), colors->BlindWaterColorList);
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::AchromatopsiaState, "0");
    EXPECT_EQ(n.SurfaceColorList(), colors->NormalSurfaceColorList);
    EXPECT_EQ(n.LabelWater(), colors->LabelWater);

    PlayerSavedSetManager::SetPlayerData(PlayerDataType::PlugState, "0");
    EXPECT_FALSE(n.CorkSettingOn());
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::PlugState, "1");
    EXPECT_TRUE(n.CorkSettingOn());

    LevelManager* levels = LevelManager::GetInstance();
    levels->BottlePrefabIndex = 7;
    EXPECT_EQ(n.BottlePrefabIndex(), 7);
    EXPECT_EQ(n.BoardSpriteName(puzzle::BoardSprite::Duck), "") << "no board sprite loaded";
    EXPECT_FALSE(n.IsOpenInfiniteLevel());

    // Droplets count up on the way and down on landing; the last one ends the refill.
    int refills = 0;
    // The callback must fire on reaching zero and not on each landing. Two droplets sent take the
    // count from 0 to 2; the first landing leaves 1 and no refill, and the second leaves 0 and one
    // refill.
    levels->AddWaterDropletAnimationComplete = [&] { ++refills; };
    levels->WaterDropletAnimationCount = 0;
    n.WaterDropletSent();
    n.WaterDropletSent();
    EXPECT_EQ(levels->WaterDropletAnimationCount, 2);
    n.WaterDropletLanded();
    EXPECT_EQ(refills, 0);
    n.WaterDropletLanded();
    EXPECT_EQ(levels->WaterDropletAnimationCount, 0);
    EXPECT_EQ(refills, 1);
}

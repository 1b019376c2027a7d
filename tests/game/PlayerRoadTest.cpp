// A new player's road on the real screens, from a fresh data folder and level 1:
// what the player meets there must answer the player's taps.

#include <gtest/gtest.h>

#include <string>

#include "WholeGame.h"
#include "engine/SceneObject.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "puzzle/GameMode.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SettlementBetaLayer.h"
#include "support/TestRuntime.h"

namespace {

using testsupport::WholeGame;

// The stage gift won at level 10 (a prop card) is collected by its button: the
// card goes, the props grow once, and the next-level button leads on.
TEST(PlayerRoad, TheFirstStageGiftCardIsCollectedAndPlayGoesOn) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    LevelManager* lm = LevelManager::Instance();
    game.PlayUpTo(10);
    if (::testing::Test::HasFatalFailure()) return;
    game.WinByTaps(10);
    if (::testing::Test::HasFatalFailure()) return;
    SettlementBetaLayer* end = nullptr;
    SettlementBetaLayerCtrl* c = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            end = game.Settlement();
            c = end ? end->_LayerCtrl : nullptr;
            return c && c->Box_3_CollectBt.Get() && c->Box_3_CollectBt->ActiveInHierarchy();
        },
        30))
        << "level 10's stage gift showed no card to collect";
    const auto reward = ProgressRewardManager::GetInstance()->GetRewardDate();
    ASSERT_EQ(reward[0], "undo");
    const int before = PropManager::GetInstance()->GetCount(puzzle::PropType::Undo);
    game.PressOnScreen(c->Box_3_CollectBt.Get());
    ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 30));
    EXPECT_FALSE(c->Box_3->ActiveInHierarchy()) << "the collected card still covers the screen";
    EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Undo),
              before + std::stoi(reward[1]));
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
    game.PressOnScreen(c->NormalLevelBtRoot->Child(1));
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == 11; }, 30))
        << "the next-level button did not lead to level 11";
}

}  // namespace

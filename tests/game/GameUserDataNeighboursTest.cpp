#include <gtest/gtest.h>

#include "GameStoreFixture.h"
#include "economy/CoinManager.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "shell/GameUserDataNeighbours.h"

using GameFrameWork::UserFileData;

class GameUserDataNeighboursTest : public gametest::GameStoreTest {};

TEST_F(GameUserDataNeighboursTest, TheStoreRestoresTheCoinsAndAnswersTheTopLevel) {
    UserFileData* store = UserFileData::Instance();
    CoinManager::Instance()->SetCoinCount(120);
    store->SetIntForKey("PLAY_COIN_NOW_COUNT", 3, true);  // a stale stored balance
    GameUserDataNeighbours neighbours;
    neighbours.StoreManagers();
    EXPECT_EQ(store->GetIntForKey("PLAY_COIN_NOW_COUNT", 0), 120);

    LevelManager::Instance()->MaxLevelSerial = 17;
    EXPECT_EQ(neighbours.MaxLevelSerial(), 17);
    CoinManager::Instance()->RefreshCoinMemory();
    EXPECT_EQ(CoinManager::Instance()->CoinCount(), 120);
}

#pragma once
// The player's coin balance, kept in the player store under "PLAY_COIN_NOW_COUNT".

#include "framework/MonoSingleton.h"

class CoinManager : public GameFrameWork::MonoSingleton<CoinManager> {
  public:
    int CoinCount = 0;
    // Coins in the balance the bars do not show yet (an extra reward before its flight).
    int CoinsOffest = 0;
    // Rolls the bars to the shown balance; the bars come with the economy screens.
    void ChangeCoinView_Fast() {}

    // Loads the balance from the store.
    void Init() override { RefreshCoinMemory(); }
    // Reloads the balance from the store (0 when absent).
    void RefreshCoinMemory();
    // Writes the balance to the store, mirrored.
    void SaveCoinMemory();
};

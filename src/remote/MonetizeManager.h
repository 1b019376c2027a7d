#pragma once
// The monetisation switches that several screens read. Start-up removes
// monetisation (coins convert to items, props are earned by videos) and turns
// the daily-challenge guide on.

#include "framework/MonoSingleton.h"

class MonetizeManager : public GameFrameWork::MonoSingleton<MonetizeManager> {
  public:
    // Stores the switch that removes monetisation. When set: the daily
    // challenge unlocks at level 6, owned coins make the coins-to-items notice
    // due, and a new player ("MonetizeNewPlayer") gets 5 undo and 2 faucet props, once.
    void SetMonetize(bool flag);
    // Whether the daily-challenge guide shows; when set it unlocks at level 5.
    void SetDailyGuide(bool flag);

    bool IsRemoveMonetiza = false;
    bool IsShowDailyIcon = false;
    // How many bottles the add prop may add in a growing-bottle level.
    int AddBottleLimite = 4;
    // The coin-to-item notice is due.
    bool CoinToItemNotic = false;
};

#pragma once
// The game's monetisation switches.

#include "framework/MonoSingleton.h"

class MonetizeManager : public GameFrameWork::MonoSingleton<MonetizeManager> {
  public:
    // Stores the switch that removes monetisation. When set: the daily
    // challenge unlocks at level 6, owned coins make the coins-to-items notice
    // due, and a new player ("MonetizeNewPlayer") gets 5 undo and 2 faucet props.
    void SetMonetize(bool flag);
    // Whether the daily-challenge icon shows; when set it unlocks at level 5.
    void SetDailyGuide(bool flag);

    int AddBottleLimit = 4;
    bool IsRemoveMonetiza = false;
    bool CoinToItemNotic = false;
    bool DailyGuide = false;
    // The level from which the daily challenge is offered.
    int DailyChallengeUnlockLevel = 0;
};

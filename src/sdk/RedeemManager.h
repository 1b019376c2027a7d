#pragma once
// Redeem codes, which arrive through deep links and the SDK's redeem callback.

#include <map>

#include "framework/MonoSingleton.h"

class RedeemManager : public GameFrameWork::MonoSingleton<RedeemManager> {
  public:
    // Set once the loading screen has closed: a redeem result may show.
    bool IsCanShow = false;
    // The last redeemed rewards by prop type, granted by the redeem result screen;
    // the reward box shows them.
    std::map<int, int> RewardDict;
    const std::map<int, int>& GetRewardDict() const { return RewardDict; }
};

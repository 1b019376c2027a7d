#pragma once
// Rewards unlocked by rewarded videos. (Least form: the infinite-prop buff the
// prop report asks about; no buff is running yet.)

#include <string>

#include "framework/MonoSingleton.h"

class MobileRewardManager : public GameFrameWork::MonoSingleton<MobileRewardManager> {
  public:
    // True while the infinite-prop buff lists the prop (by its type name) as free.
    bool GetPropFreeState(const std::string& /*propName*/) const { return false; }
};

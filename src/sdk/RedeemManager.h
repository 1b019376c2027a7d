#pragma once
// Redeem codes, which arrive through deep links and the SDK's redeem callback.

#include "framework/MonoSingleton.h"

class RedeemManager : public GameFrameWork::MonoSingleton<RedeemManager> {
  public:
    // Set once the loading screen has closed: a redeem result may show.
    bool IsCanShow = false;
};

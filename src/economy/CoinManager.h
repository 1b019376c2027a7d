#pragma once
// The player's coin balance. (Least form: the balance the prop report reads.)

#include "framework/MonoSingleton.h"

class CoinManager : public GameFrameWork::MonoSingleton<CoinManager> {
  public:
    int CoinCount = 0;
};

#pragma once
// The first start after an update that replaced an older version: whether the
// player's test groups were switched to this version's, the migration steps,
// and the coin compensation for props the update removed. At creation it only
// reads its two flags; the migrations run when a caller asks.

#include <array>
#include <string>

#include "framework/MonoSingleton.h"

class OverwriteManager : public GameFrameWork::MonoSingleton<OverwriteManager> {
  public:
    // Reads the stored flags "IsSwitchVersion" and "IsSecondLoad".
    void Init() override;

    void ForceInit();
    void OverWriteInit();
    void ForceOverwrite();
    void ForceOverwrite_38Group();
    bool IsOldVersionPlayer();
    // Coins for the owned hints and shuffles, raised to a multiple of 5.
    float GetCompensateCoins();
    // The compensation curve: piecewise linear over the brackets below.
    float GetCoins(float coins) const;
    float GetCompensateCoinsTest(float coins) const { return GetCoins(coins); }

    bool IsSwitchVersion = false;
    bool IsSecondLoad = false;
    std::array<float, 13> CoinOffsetLevel = {1000,  2200,  4000,  7500,  10000, 14000, 15000,
                                             16000, 17000, 18000, 19000, 20000, 26000};
    std::array<float, 13> CoinOffset = {0,    0.1f, 0.15f, 0.3f, 0.5f, 0.6f, 0.7f,
                                        0.8f, 0.9f, 0.9f,  0.9f, 0.9f, 0.95f};
    // The names of the level and progress tables in use (shown by the test panel).
    std::string TestLevelFile;
    std::string TestProgressAFile;
    std::string TestProgressBFile;

  private:
    void MarkSwitched();
    void GroupReset();
    void ReInit();
    void StoreSwitchVersion(bool value);
};

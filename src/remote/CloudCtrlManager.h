#pragma once
// The remotely controlled switches and numbers of the game, at their defaults
// until the remote configuration arrives.

#include <map>
#include <string>

#include "framework/MonoSingleton.h"

// A row of the remote extra-reward table.
struct ExtraReward {
    int startLevel = 0;
    int loop = 0;
    int targetLevel = 0;
    std::string reward;  // "faucet" or "coins"
    int spanLevel = 0;
    int num = 0;
};

class CloudCtrlManager : public GameFrameWork::MonoSingleton<CloudCtrlManager> {
  public:
    // The remote level-configuration id; while not empty the hard levels are off.
    std::string LevelConfigID_CC;
    // Appended to the progress-reward table's default name.
    std::string ProgressTableID_CC;
    // The remote group key, sent with the action log as "abtest".
    int GroupKey_CC = 0;

    // Counts one use of a prop on a level in the test record of prop usage.
    // (Least form: kept in memory until the remote configuration lands.)
    void OnUseProp(int levelSerial, int propType) { PropUseRecord[levelSerial][propType] += 1; }
    std::map<int, std::map<int, int>> PropUseRecord;
    // The extra reward last granted; the reward box shows it.
    ExtraReward CurExtraReward;
};

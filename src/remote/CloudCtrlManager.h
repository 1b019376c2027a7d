#pragma once
// The remotely controlled switches and numbers of the game, at their defaults
// until the remote configuration arrives.

#include <map>
#include <string>

#include "framework/MonoSingleton.h"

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

    // ---- Interstitial pacing that the SDK facade reads and pauses.
    // The normal cooldowns count down while this runs; the dynamic one while IsRunCdTimer.
    bool IsRunNormalCdTimer = true;
    bool IsRunCdTimer = false;
    float RestartCD_CC = 60;
    // The remote switch of the per-country interstitial rule.
    bool IsUseAdRule_CC = false;
    // The player's country as the remote test groups report it; empty until known.
    std::string CountryCode;
    int RestartIntersIntervalCD_CC = 60;
    // The remote restart interval replaces the SDK's from top level 20 on.
    bool CanSetRestartIntersIntervalCD() const;
    // The facade's restart interval and both restart timers take RestartIntersIntervalCD_CC.
    void SetRestartIntersIntervalCD();
};

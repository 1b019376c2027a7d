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
    // Local reminders are planned (the remote switch; on until told otherwise).
    bool IsUseLocalNotice_CC = true;

    // Counts one use of a prop on a level in the test record of prop usage.
    // (Least form: kept in memory until the remote configuration lands.)
    void OnUseProp(int levelSerial, int propType) { PropUseRecord[levelSerial][propType] += 1; }
    std::map<int, std::map<int, int>> PropUseRecord;
};

#pragma once
// The remotely controlled switches and numbers of the game, at their defaults
// until the remote configuration arrives.

#include <string>

#include "framework/MonoSingleton.h"

class CloudCtrlManager : public GameFrameWork::MonoSingleton<CloudCtrlManager> {
public:
    // The remote level-configuration id; while not empty the hard levels are off.
    std::string LevelConfigID_CC;
    // Appended to the progress-reward table's default name.
    std::string ProgressTableID_CC;
};

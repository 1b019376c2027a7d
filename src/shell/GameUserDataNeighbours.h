#pragma once
// The game's answers to what the player store asks of the managers above the
// framework; installed by the framework's start-up.

#include "framework/store/UserDataNeighbours.h"

class GameUserDataNeighbours : public GameFrameWork::UserDataNeighbours {
  public:
    void StoreManagers() override;
    int MaxLevelSerial() override;
    engine::DateTime NetUtcNow() override;
    int AppVersion() override;
    void ReloadAfterRestore() override;
};

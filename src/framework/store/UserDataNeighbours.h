#pragma once
// What the player store asks of the managers above the framework. The game
// installs its own answers at start-up (UserFileData::SetNeighbours); until
// then nothing is asked and the answers are neutral.

#include <cstdint>

#include "engine/DateTime.h"

namespace GameFrameWork {

class UserDataNeighbours {
  public:
    virtual ~UserDataNeighbours() = default;
    // The managers store their state again, in this order: saved settings,
    // prop counts, level, coins.
    virtual void StoreManagers() {}
    // The same, then the daily-challenge calendar (the one-time rewrite of old saves).
    virtual void StoreAllManagers() { StoreManagers(); }
    // The highest level serial the player has reached.
    virtual int MaxLevelSerial() { return 0; }
    // Network UTC time, or the device's UTC time without it.
    virtual engine::DateTime NetUtcNow() { return engine::DateTime::UtcNow(); }
    // The application's version number.
    virtual int AppVersion() { return 0; }
};

}  // namespace GameFrameWork

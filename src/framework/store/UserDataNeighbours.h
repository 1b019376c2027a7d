#pragma once
// What the player store asks of the managers above the framework. The game
// installs its own answers at start-up (UserFileData::SetNeighbours); until
// then nothing is asked and the answers are neutral.

#include <cstdint>
#include <string>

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

    // ---- Cloud save.
    struct CloudSummary {
        std::string json;      // the summary record's JSON text, the archive's metadata
        std::string maxLevel;  // its top level, for the log
    };
    // The cloud summary record of the current state.
    virtual CloudSummary MakeCloudSummary() { return {"{}", "1"}; }
    // Hands a complete archive to the SDK's cloud files with the product word
    // "flaskwise"; `forced` replaces the cloud copy.
    virtual void UploadArchive(const std::string& /*archivePath*/, const std::string& /*metadata*/,
                               bool /*forced*/) {}
    // No complete archive could be made; the cloud copy stays as it was.
    virtual void UploadFailed(const std::string& /*reason*/) {}
    // The live files were replaced and the store reopened (the store's flags are
    // still off): close the screens that show player data and let the managers
    // reload from the store.
    virtual void ReloadAfterRestore() {}
    // The flags are on again: re-apply the remote settings, arm the notices,
    // queue the refresh messages, lead back home and tell the SDK the
    // replacement is complete.
    virtual void FinishRestore() {}
    // The downloaded save was refused; the live files and the store are as before.
    virtual void RestoreFailed(const std::string& /*reason*/) {}
};

}  // namespace GameFrameWork

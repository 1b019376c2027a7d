#pragma once
// The game's answers to what the player store asks of the managers above the
// framework; installed by the framework's start-up.

#include "framework/store/UserDataNeighbours.h"

class GameUserDataNeighbours : public GameFrameWork::UserDataNeighbours {
  public:
    void StoreManagers() override;
    // StoreManagers, then the daily-challenge calendar's month records.
    void StoreAllManagers() override;
    int MaxLevelSerial() override;
    engine::DateTime NetUtcNow() override;
    int AppVersion() override;

    // ---- Cloud save.
    // The summary record of the current state and its top level.
    CloudSummary MakeCloudSummary() override;
    // Through the SDK's cloud files, with the game name "flaskwise".
    void UploadArchive(const std::string& archivePath, const std::string& metadata,
                       bool forced) override;
    // Ends the sync run with the fail screen; the cloud copy stays.
    void UploadFailed(const std::string& reason) override;
    // Closes the screens that show player data and lets every manager reload.
    void ReloadAfterRestore() override;
    // The notices and refresh messages, the way back (the loading screen in its
    // load-home mode) and the SDK's completion call.
    void FinishRestore() override;
    // Logs the refusal; the live save stays.
    void RestoreFailed(const std::string& reason) override;
};

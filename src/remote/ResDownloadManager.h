#pragma once
// The resumable download pipeline for resources and configuration. Least form:
// the start-up calls, with the twin folders made for real and no download yet.

#include <functional>
#include <string>

#include "framework/MonoSingleton.h"

// One resource table of the pipeline.
struct DownloadUnit {
    std::string Name;
};

class ResDownloadManager : public GameFrameWork::MonoSingleton<ResDownloadManager> {
  public:
    // Creates "Use_" + name and "Update_" + name under the persistent data folder.
    void CreateTwinDir(const std::string& name);
    // Load every ".csv" of the folder under the download root as a resource table.
    void ReadLocalBackupsConfig(const std::string& /*folder*/) {}
    void ReadLocalResConfig(const std::string& /*folder*/) {}
    // Moves finished files of "Update_" + name into "Use_" + name.
    void ReplaceUseAsset(const std::string& /*name*/) {}
    // Downloads "GroupConfig.csv" from GroupConfigUrl, then the rest of the pipeline.
    void StartDownloadGroupConfig() {}

    std::function<void()> ConfigDownloadOverCallback;
    std::function<void(const DownloadUnit&)> AssetTableDownloadOverCallback;
    std::string GroupConfigUrl;
};

#pragma once
// Download of the remote configuration files.

#include "framework/MonoSingleton.h"

class DownloadConfig : public GameFrameWork::MonoSingleton<DownloadConfig> {
  public:
    // Starts the download of the remote configuration files. Nothing is served
    // to this build yet, so it only reports that.
    void StartDownLoadConfig();
};

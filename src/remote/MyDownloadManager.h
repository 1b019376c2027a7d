#pragma once
// Starts the downloads a resource table lists. Least form: nothing is downloaded.

#include <string>

#include "framework/MonoSingleton.h"

class MyDownloadManager : public GameFrameWork::MonoSingleton<MyDownloadManager> {
  public:
    void StartDownloadRes(const std::string& /*resourceTableName*/) {}
};

#include "remote/DownloadConfig.h"

void DownloadConfig::StartDownLoadConfig() {
    MyLog("DownloadConfig", "no remote configuration");
}

#pragma once
// Keeps the remotely published configuration table "VNRemoteConfig" and the
// data files it lists in "RemoteConfig" under the data folder. After the
// built-in level table has loaded, it downloads the current table, then the
// listed files whose versions rose, and hands the file of the row named
// "LevelConfig" to the level manager, which merges those levels in. Every
// download runs on the job manager's worker pool; the callbacks arrive on the
// main thread. With no table address configured it logs that it is off.
// The table and its files are text: each download is bounded at
// DownloadUnit::ManifestMaxSize.

#include <string>

#include "framework/MonoSingleton.h"
#include "remote/DownloadUnit.h"

class DownloadConfig : public GameFrameWork::MonoSingleton<DownloadConfig> {
  public:
    static constexpr const char* VNRemoteConfigName = "VNRemoteConfig";
    static constexpr const char* TempTableFile = "VNRemoteConfigTemp.csv";
    static constexpr const char* TableFile = "VNRemoteConfig.csv";
    static constexpr const char* FolderName = "RemoteConfig";

    void Init() override;
    void StartDownLoadConfig();
    void DownloadConfigCompleteCallBack(const GameFrameWork::Download::DownloadUnitPtr& downUnit);
    void DownloadErrorCallBack(const GameFrameWork::Download::DownloadUnitPtr& downUnit,
                               const std::string& msg);
    void DownloadProgressCallBack(const GameFrameWork::Download::DownloadUnitPtr&, std::int64_t,
                                  std::int64_t) {}
    void CreateNewDownload(const std::string& name, const std::string& downUrl,
                           const std::string& savePath,
                           GameFrameWork::Download::DownloadErrorCallBack errorF,
                           GameFrameWork::Download::DownloadProgressCallBack progressF,
                           GameFrameWork::Download::DownloadCompleteCallBack completeF);

    std::string DownLoadConfigUrl;
    std::string _rootPath;
    std::string _remoteConfigPath;

  private:
    void RowDownload(const std::string& name, const std::string& url, const std::string& path);
    // The row's file under "RemoteConfig", or empty (logged) when it would leave it.
    std::string RowPath(const std::string& key, const std::string& saveRoot,
                        const std::string& saveFile) const;
};

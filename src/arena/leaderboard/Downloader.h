#pragma once
// Fetches the leaderboard event's bundle archive when the local copy is
// missing or of another version, unpacks it (checked: rooted names and ".."
// refuse the archive) into a staging folder that replaces the old bundle only
// when it holds "leaderboard.ab", then records the version. Loads the bundle
// (deciphered) and hands out a loader per bundle id.
//
// Files under rootPath (the internal storage path + "leaderboard"):
//   leaderboard/leaderboard.ab   the bundle, enciphered
//   AssetsVersion9001            {"id":0,"version":N,"path":""}, enciphered

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace GameFrameWork::AssetHelper {
class AssetLoader;
}

namespace MyLeaderboard {

struct VersionConfigItem {
    int id = 0;
    int version = 0;
    std::string path;
};

class Downloader : public engine::Component {
  public:
    using AssetLoader = GameFrameWork::AssetHelper::AssetLoader;
    using OnLoad = std::function<void(int id, std::shared_ptr<AssetLoader> loader)>;

    // The component; made on first use under a scene object "MyLeaderboard.Downloader".
    static Downloader* Instance();

    const std::string& RootPath() const { return rootPath; }
    std::string BundlePath() const;
    std::string VersionPath(int id) const;

    // Subscribers of the finish event (the bundle is ready on disk); ids for removal.
    int AddDownloadFinish(std::function<void()> action);
    void RemoveDownloadFinish(int subscription);

    void DownloadAllAssets();
    // -1 when the record is missing or does not parse.
    int GetLocalAssetsVersion(int id) const;
    std::string GetLocalAssetsVersionPath(int id) const;
    // At once when loaded before; else loads the bundle file (nothing when it is missing).
    void GetAssetLoaderAsyn(int id, OnLoad onLoad);
    static void DeleteFile(const std::string& path);

    bool Downloading() const { return downloading; }

  protected:
    void OnCreate() override;

  private:
    void Init();
    void Request();
    void OnArchive(const std::string& bytes);
    void Finish();
    bool WriteVersion(int id, int version) const;

    static inline engine::Handle<Downloader> instance_;
    std::string rootPath;
    std::map<int, std::function<void()>> onDownloadFinish;
    int nextSubscription = 1;
    std::map<int, std::shared_ptr<AssetLoader>> assetLoaders;
    bool downloading = false;
};

}  // namespace MyLeaderboard

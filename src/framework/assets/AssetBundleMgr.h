#pragma once
// Keeps one bundle group per requested bundle, from the request until its
// release, and the manifest they all read. Created by the first request; its
// Init starts reading the manifest.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/MonoSingleton.h"
#include "framework/assets/ABDefine.h"

namespace GameFrameWork::AssetHelper {

class ABManifestLoader;
class MultiABMgr;
class SingleABLoader;

class AssetBundleMgr : public MonoSingleton<AssetBundleMgr> {
  public:
    AssetBundleMgr();
    ~AssetBundleMgr() override;
    void Init() override;

    // Requests the bundle `abName` ("bundle.ab") of `fileName`. A group that
    // has loaded answers at once; one still loading answers when it has.
    void LoadAssetBundlePack(const std::string& fileName, const std::string& abName,
                             DelegateLoadComplete onComplete, DelegateLoadFailed onFailed = {});
    // An object of a requested bundle, or of a bundle some group holds.
    std::shared_ptr<engine::AssetObject> LoadResource(const std::string& fileName,
                                                      const std::string& abName,
                                                      std::string_view objectName,
                                                      engine::AssetKind kind, bool isCache);
    // Releases the group of `bundleName` (without ".ab").
    void DisposeAllAssets(const std::string& fileName, const std::string& bundleName,
                          bool unloadAllLoadedObjects);
    // The first loader of the key held by any group, in request order, or null.
    std::shared_ptr<SingleABLoader> GetSingleABLoader(const std::string& fileName,
                                                      const std::string& abName) const;
    // True from the request until the release (or a failed load).
    bool AssetsLoaded(const std::string& fileName, const std::string& abName) const;
    // True once the bundle and its dependencies have finished loading, until the release.
    bool AssetsReady(const std::string& fileName, const std::string& abName) const;

    std::shared_ptr<MultiABMgr> FindGroup(const std::string& key) const;
    // Drops the group registered under the key when it is `group`.
    void RemoveGroup(const std::string& key, const MultiABMgr* group);
    ABManifestLoader* ManifestLoader() const { return manifestLoader_.get(); }

  private:
    std::shared_ptr<SingleABLoader> FindLoaderInGroups(const std::string& key) const;

    std::vector<std::pair<std::string, std::shared_ptr<MultiABMgr>>> _DicAllFile;
    std::shared_ptr<ABManifestLoader> manifestLoader_;
};

}  // namespace GameFrameWork::AssetHelper

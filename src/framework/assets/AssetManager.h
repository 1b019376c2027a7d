#pragma once
// The one entry point to asset bundles: request a bundle with a completion,
// ask whether it was requested, load objects from it, release it.
//
//   AssetManager::GetInstance()->LoadAssetBundle("gamelayer", "gamelayer",
//       [](const std::string& key) { ... key == "gamelayer/gamelayer.ab" ... });
//
// Completions come on the main thread, in a later frame than the request,
// driven by the frame loop (routines on this manager); a request for a bundle
// that has loaded already is answered at once. Files are read on the main
// thread in a later frame. Bundles shared by several groups are counted and
// unloaded when the last group releases them.

#include <memory>
#include <string>
#include <string_view>

#include "framework/MonoSingleton.h"
#include "framework/assets/ABDefine.h"
#include "framework/assets/LoadedBundleRegistry.h"

namespace GameFrameWork::AssetHelper {

class AssetManager : public MonoSingleton<AssetManager> {
  public:
    AssetManager();
    ~AssetManager() override;

    // A bundle's key: file name, "/", bundle name, ".ab" (its path in the bundle
    // folder, and what completions hear).
    static std::string BundleKey(std::string_view fileName, std::string_view bundleName);

    // Requests the bundle (key: file name, "/", bundle name, ".ab") and what it
    // needs. The completion (may be empty) hears, in order, the key of every
    // bundle this request loaded from storage, the requested key last. When the
    // bundle or one it needs cannot be loaded, `onFailed` (may be empty) hears
    // the requested key instead.
    void LoadAssetBundle(std::string_view fileName, std::string_view bundleName,
                         DelegateLoadComplete onComplete = {}, DelegateLoadFailed onFailed = {});
    // True from the request until the release: requested, loaded or still loading.
    bool AssetBundleLoaded(std::string_view fileName, std::string_view bundleName) const;
    // True once it has finished loading, until the release.
    bool AssetBundleReady(std::string_view fileName, std::string_view bundleName) const;
    // Releases the request; each bundle it holds is unloaded when no other
    // request holds it (with its loaded objects when `unloadAllLoadedObjects`).
    void DisposeAssetBundle(std::string_view fileName, std::string_view bundleName,
                            bool unloadAllLoadedObjects);

    // An object of a requested bundle (or of a bundle that a request holds,
    // named by its own key); null, with an error logged, when absent. The
    // suffix and the last flag do not change the result.
    std::shared_ptr<engine::AssetObject> LoadObject(std::string_view fileName,
                                                    std::string_view bundleName,
                                                    std::string_view objectName,
                                                    engine::AssetKind kind, bool ifCache);
    template <class T>
    std::shared_ptr<T> LoadObject(std::string_view fileName, std::string_view bundleName,
                                  std::string_view objectName, bool ifCache,
                                  std::string_view /*suffix*/ = {},
                                  bool /*ifUseBundleName*/ = false) {
        return AssetCast<T>(LoadObject(fileName, bundleName, objectName, T::kKind, ifCache));
    }
    template <class T>
    std::shared_ptr<T> LoadObjectByAssetBundle(std::string_view fileName,
                                               std::string_view bundleName,
                                               std::string_view objectName, bool ifCache) {
        return LoadObject<T>(fileName, bundleName, objectName, ifCache);
    }
    // A new sprite of the named atlas (the atlas cached when `ifCache`), or null.
    std::shared_ptr<engine::Sprite> LoadSpriteFromSpriteAtlas(std::string_view fileName,
                                                              std::string_view bundleName,
                                                              std::string_view spriteAtlasName,
                                                              std::string_view objectName,
                                                              bool ifCache);
    // A sub-object (a sprite of an atlas) from the loader of the key in any group.
    std::shared_ptr<engine::AssetObject> LoadObjectFromAssetBundleSubAssets(
        std::string_view fileName, std::string_view bundleName, std::string_view assetName,
        std::string_view objectName, engine::AssetKind kind, bool isCache);
    template <class T>
    std::shared_ptr<T> LoadObjectFromAssetBundleSubAssets(std::string_view fileName,
                                                          std::string_view bundleName,
                                                          std::string_view assetName,
                                                          std::string_view objectName,
                                                          bool isCache) {
        return AssetCast<T>(LoadObjectFromAssetBundleSubAssets(fileName, bundleName, assetName,
                                                               objectName, T::kKind, isCache));
    }

    // Every bundle some request holds, with the count of requests that hold it.
    LoadedBundleRegistry AllLoadBundle;
};

}  // namespace GameFrameWork::AssetHelper

#pragma once
// Serves the objects of one loaded bundle, with an optional cache by object
// name. Owned by its SingleABLoader.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/BundleObjects.h"

namespace engine {
class Bundle;
}

namespace GameFrameWork::AssetHelper {

class AssetLoader {
  public:
    explicit AssetLoader(std::shared_ptr<engine::Bundle> bundle);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // The named object of that kind: from the cache when it holds the name
    // (null when the cached object is of another kind), else from the bundle,
    // cached when `isCache`. Null and an error logged when the bundle lacks it.
    std::shared_ptr<engine::AssetObject> LoadResource(std::string_view objectName,
                                                      engine::AssetKind kind, bool isCache);
    // The sub-object `objectName` of the asset `assetName` (a sprite of an
    // atlas, or the asset itself) whose kind is exactly `kind`; cached under
    // its own name when `isCache`.
    std::shared_ptr<engine::AssetObject> LoadResourceFromSubAsset(std::string_view assetName,
                                                                  std::string_view objectName,
                                                                  engine::AssetKind kind,
                                                                  bool isCache);
    // Destroys the object (and drops it from the cache); false for null.
    bool UnLoadAsset(const std::shared_ptr<engine::AssetObject>& asset);
    // Empty the cache and unload the bundle; objects handed out stay usable.
    void Dispose();
    // Empty the cache and unload the bundle with every object loaded from it.
    void DisposeALL();
    std::vector<std::string> RetriveAllAssetName() const;
    std::vector<std::shared_ptr<engine::AssetObject>> LoadAllAssets();
    size_t CacheCount() const { return _Ht.size(); }

  private:
    std::shared_ptr<engine::Bundle> _CurrentAssetBundle;
    std::unordered_map<std::string, std::shared_ptr<engine::AssetObject>> _Ht;
};

}  // namespace GameFrameWork::AssetHelper

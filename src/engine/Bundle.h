#pragma once
// A bundle read into memory: named assets that it hands out as objects.
//
// Every load makes a new object that shares the asset's bytes (so objects
// outlive the bundle); the bundle remembers what it handed out so that an
// unload with its objects can destroy them. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BundleObjects.h"

namespace engine {

struct BundleEntry;

class Bundle {
  public:
    // Reads plain (unscrambled) bundle bytes. Null, reason in `error`, when
    // they are not a whole bundle of the supported version.
    static std::shared_ptr<Bundle> LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                  std::string& error);

    // A new object for the first asset of that name whose kind matches, or null.
    std::shared_ptr<AssetObject> LoadAsset(std::string_view name, AssetKind kind);
    // The asset of that name (any kind) followed by its sub-objects (a sprite
    // atlas's sprites); empty when there is no such asset.
    std::vector<std::shared_ptr<AssetObject>> LoadAssetWithSubAssets(std::string_view name);
    std::vector<std::shared_ptr<AssetObject>> LoadAllAssets();
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name, AssetKind kind = AssetKind::Any) const;

    // Drops the bundle's assets; with `unloadAllLoadedObjects` also destroys
    // every object loaded from it that is still alive. Loads answer null after.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return unloaded_; }

  private:
    struct Asset {
        AssetKind kind;
        std::string name;
        std::string extension;
        AssetBytes bytes;
        std::vector<SpriteAtlas::Entry> sprites;
    };
    std::shared_ptr<AssetObject> Make(const Asset& asset);
    void Track(const std::shared_ptr<AssetObject>& object);

    std::vector<Asset> assets_;
    std::vector<std::weak_ptr<AssetObject>> handedOut_;
    size_t pruneAt_ = 64;
    bool unloaded_ = false;
};

}  // namespace engine

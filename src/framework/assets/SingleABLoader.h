#pragma once
// Loads one bundle file (asynchronously in a later frame, or at once), then
// calls its completion with the bundle's key and serves the bundle's objects.
//
// The asynchronous routine holds no pointer to the loader: destroying,
// cancelling or unloading the loader while it runs simply ends it, without a
// completion. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "framework/assets/ABDefine.h"

namespace GameFrameWork::AssetHelper {

class AssetLoader;

class SingleABLoader {
  public:
    // A bundle of the bundle folder: the location is the folder, "/" and the key.
    SingleABLoader(std::string abName, DelegateLoadComplete onComplete);
    // A bundle file elsewhere (downloads); "file://" is put in front when `ifLoadAsync`.
    SingleABLoader(std::string abName, std::string location, DelegateLoadComplete onComplete,
                   bool ifLoadAsync);
    ~SingleABLoader();
    SingleABLoader(const SingleABLoader&) = delete;
    SingleABLoader& operator=(const SingleABLoader&) = delete;

    // The load as a routine for the caller to run (Component::StartRoutine):
    // reads the file in the next frame, unscrambles it and calls the completion.
    engine::Routine LoadAssetBundleLocalAsync();
    // The same at once.
    void LoadAssetBundleLocalSync();
    // Ends an unfinished load without a completion.
    void Cancel();

    // Object loads; null and an error logged when the bundle is not loaded.
    std::shared_ptr<engine::AssetObject> LoadResource(std::string_view objectName,
                                                      engine::AssetKind kind, bool isCache);
    template <class T>
    std::shared_ptr<T> LoadResource(std::string_view objectName, bool isCache) {
        return AssetCast<T>(LoadResource(objectName, T::kKind, isCache));
    }
    std::shared_ptr<engine::AssetObject> LoadResourceFromAssetBundleSubAsset(
        std::string_view assetName, std::string_view objectName, engine::AssetKind kind,
        bool isCache);
    template <class T>
    std::shared_ptr<T> LoadResourceFromAssetBundleSubAsset(std::string_view assetName,
                                                           std::string_view objectName,
                                                           bool isCache) {
        return AssetCast<T>(
            LoadResourceFromAssetBundleSubAsset(assetName, objectName, T::kKind, isCache));
    }
    bool UnLoadAsset(const std::shared_ptr<engine::AssetObject>& asset);
    std::vector<std::string> RetrivalAllAssetName();
    std::vector<std::shared_ptr<engine::AssetObject>> LoadAllAssets();

    // Unloads the bundle, keeping the objects loaded from it usable; it leaves
    // the asset manager's registry and can be loaded again.
    void Dispose();
    // Unloads the bundle and destroys every object loaded from it.
    void DisposeALL();

    bool IsLoading() const;
    bool IsLoaded() const;
    bool HasFailed() const;
    const std::string& ABName() const;
    const std::string& Location() const;

  private:
    struct State;
    static engine::Routine LoadAsync(std::weak_ptr<State> weak, std::uint64_t generation);
    static void Finish(const std::shared_ptr<State>& state, const char* operation);
    void Unload(bool all, const char* operation);

    std::shared_ptr<State> state_;
};

}  // namespace GameFrameWork::AssetHelper

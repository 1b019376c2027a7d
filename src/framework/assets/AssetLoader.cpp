/*
 * Hands out the objects of one bundle, looking in a cache by object name before asking the bundle.
 * Both load methods share that cache, so an object stored by one can be found by the other. Misses
 * are not stored, so a failed name is looked up in the bundle again next time. The two dispose
 * methods empty the cache and unload the bundle, and differ in the flag that decides the fate of
 * objects already loaded.
 */
#include "framework/assets/AssetLoader.h"

#include "engine/Bundle.h"
#include "engine/Log.h"

namespace GameFrameWork::AssetHelper {
namespace {
const std::string kClass = "GameFrameWork.AssetHelper.AssetLoader";
}

AssetLoader::AssetLoader(std::shared_ptr<engine::Bundle> bundle)
    : _CurrentAssetBundle(std::move(bundle)) {}

AssetLoader::~AssetLoader() = default;

std::shared_ptr<engine::AssetObject> AssetLoader::LoadResource(std::string_view objectName,
                                                               engine::AssetKind kind,
                                                               bool isCache) {
    // The cache is keyed by name without the kind, so a hit ends the lookup either way: with
    // "icon" cached as a sprite, a request for it as text returns null without asking the bundle
    // or logging.
    if (auto it = _Ht.find(std::string(objectName)); it != _Ht.end())
        return engine::KindMatches(kind, it->second->Kind()) ? it->second : nullptr;
    auto object = _CurrentAssetBundle->LoadAsset(objectName, kind);
    if (!object) {
        engine::Log::Error(kClass + "/LoadResource<T>()/参数 tmpTResources==null, 请检查！" +
                           std::string(objectName));
        return nullptr;
    }
    if (isCache) _Ht.emplace(std::string(objectName), object);
    return object;
}

std::shared_ptr<engine::AssetObject> AssetLoader::LoadResourceFromSubAsset(
    std::string_view assetName, std::string_view objectName, engine::AssetKind kind, bool isCache) {
    if (auto it = _Ht.find(std::string(objectName)); it != _Ht.end())
        return engine::KindMatches(kind, it->second->Kind()) ? it->second : nullptr;
    auto objects = _CurrentAssetBundle->LoadAssetWithSubAssets(assetName);
    if (objects.empty()) {
        engine::Log::Error(kClass +
                           "/LoadResourceFromSubAsset null 1, 请检查: " + std::string(assetName));
        return nullptr;
    }
    for (auto& object : objects) {
        // Name and kind must both be equal, and the first match wins. An atlas and one of its
        // sprites may share a name, and the kind tells them apart.
        if (object->Name() != objectName || object->Kind() != kind) continue;
        if (isCache) _Ht.emplace(object->Name(), object);
        return object;
    }
    engine::Log::Error(kClass +
                       "/LoadResourceFromSubAsset null 2, 请检查: " + std::string(objectName));
    return nullptr;
}

bool AssetLoader::UnLoadAsset(const std::shared_ptr<engine::AssetObject>& asset) {
    if (!asset) {
        engine::Log::Error(kClass + "/UnLoadAsset()/参数 asset==null ,请检查！");
        return false;
    }
    // Matches by object identity, not by name, and runs before Destroy so that the cache cannot
    // hand out a destroyed object.
    std::erase_if(_Ht, [&](const auto& entry) { return entry.second == asset; });
    asset->Destroy();
    return true;
}

void AssetLoader::Dispose() {
    // Drops the cache's own references; objects that callers still hold are kept alive by their
    // pointers.
    _Ht.clear();
    _CurrentAssetBundle->Unload(false);
}

void AssetLoader::DisposeALL() {
    _Ht.clear();
    _CurrentAssetBundle->Unload(true);
}

std::vector<std::string> AssetLoader::RetriveAllAssetName() const {
    return _CurrentAssetBundle->GetAllAssetNames();
}

// Goes straight to the bundle: the cache is neither read nor filled.
std::vector<std::shared_ptr<engine::AssetObject>> AssetLoader::LoadAllAssets() {
    return _CurrentAssetBundle->LoadAllAssets();
}

}  // namespace GameFrameWork::AssetHelper

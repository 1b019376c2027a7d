/*
 * Forms the front of the asset layer: it takes file and bundle names without a suffix, turns them
 * into the form "bundle.ab" and passes the work to AssetBundleMgr. Objects come from bundles that
 * some group holds, so a bundle has to be requested, and its completion awaited, before anything
 * is loaded from it. The two status queries first check that the bundle manager exists, so they
 * answer false before the first request instead of reaching for it.
 */
#include "framework/assets/AssetManager.h"

#include "engine/Log.h"
#include "framework/assets/AssetBundleMgr.h"
#include "framework/assets/SingleABLoader.h"

namespace GameFrameWork::AssetHelper {
namespace {

const std::string kClass = "GameFrameWork.AssetHelper.AssetManager";

// An empty name becomes ".ab", the value that LoadAssetBundlePack turns down.
std::string WithSuffix(std::string_view bundleName) {
    return std::string(bundleName) + ".ab";
}

}  // namespace

// For example, "gamelayer" and "gamelayer" give "gamelayer/gamelayer.ab". The result must stay
// equal to the key AssetBundleMgr builds from file name, "/" and suffixed name, or a release would
// not find the group its request made.
std::string AssetManager::BundleKey(std::string_view fileName, std::string_view bundleName) {
    std::string key(fileName);
    key += '/';
    key += WithSuffix(bundleName);
    return key;
}

AssetManager::AssetManager() = default;
AssetManager::~AssetManager() = default;

void AssetManager::LoadAssetBundle(std::string_view fileName, std::string_view bundleName,
                                   DelegateLoadComplete onComplete, DelegateLoadFailed onFailed) {
    // The callbacks are moved on, not kept here; from this point they belong to the group or are
    // dropped with a refused request.
    AssetBundleMgr::GetInstance()->LoadAssetBundlePack(
        std::string(fileName), WithSuffix(bundleName), std::move(onComplete), std::move(onFailed));
}

bool AssetManager::AssetBundleLoaded(std::string_view fileName, std::string_view bundleName) const {
    return AssetBundleMgr::HasInstance() && AssetBundleMgr::GetInstance()->AssetsLoaded(
                                                std::string(fileName), WithSuffix(bundleName));
}

bool AssetManager::AssetBundleReady(std::string_view fileName, std::string_view bundleName) const {
    return AssetBundleMgr::HasInstance() && AssetBundleMgr::GetInstance()->AssetsReady(
                                                std::string(fileName), WithSuffix(bundleName));
}

void AssetManager::DisposeAssetBundle(std::string_view fileName, std::string_view bundleName,
                                      bool unloadAllLoadedObjects) {
    // The bare bundle name is passed on purpose: DisposeAllAssets adds the suffix itself through
    // BundleKey, so a suffixed name would end in ".ab.ab" and match no group.
    AssetBundleMgr::GetInstance()->DisposeAllAssets(std::string(fileName), std::string(bundleName),
                                                    unloadAllLoadedObjects);
}

std::shared_ptr<engine::AssetObject> AssetManager::LoadObject(std::string_view fileName,
                                                              std::string_view bundleName,
                                                              std::string_view objectName,
                                                              engine::AssetKind kind,
                                                              bool ifCache) {
    // The name gets its suffix here because LoadResource joins file and bundle name as they are,
    // in contrast to the release above.
    return AssetBundleMgr::GetInstance()->LoadResource(
        std::string(fileName), WithSuffix(bundleName), objectName, kind, ifCache);
}

std::shared_ptr<engine::Sprite> AssetManager::LoadSpriteFromSpriteAtlas(
    std::string_view fileName, std::string_view bundleName, std::string_view spriteAtlasName,
    std::string_view objectName, bool ifCache) {
    // The cache flag applies to the atlas alone. The sprite is asked of the atlas anew on each
    // call, so two calls with the same names do not share a cached sprite.
    auto atlas = LoadObject<engine::SpriteAtlas>(fileName, bundleName, spriteAtlasName, ifCache);
    if (!atlas) return nullptr;
    auto sprite = atlas->GetSprite(objectName);
    if (!sprite)
        engine::Log::Error(kClass + "/LoadSpriteFromSpriteAtlas() no sprite " +
                           std::string(objectName) + " in the atlas " +
                           std::string(spriteAtlasName));
    return sprite;
}

std::shared_ptr<engine::AssetObject> AssetManager::LoadObjectFromAssetBundleSubAssets(
    std::string_view fileName, std::string_view bundleName, std::string_view assetName,
    std::string_view objectName, engine::AssetKind kind, bool isCache) {
    // Searches the loaders of all groups in request order, without trying the key's own group
    // first as LoadObject does. A bundle held only as a dependency is therefore found too, and the
    // returned pointer keeps its loader alive during the call below.
    auto loader = AssetBundleMgr::GetInstance()->GetSingleABLoader(std::string(fileName),
                                                                   WithSuffix(bundleName));
    if (!loader) {
        engine::Log::Error(kClass + "/LoadObjectFromAssetBundleSubAssets() no loaded bundle " +
                           BundleKey(fileName, bundleName));
        return nullptr;
    }
    // The kind has to match exactly for an object read from the bundle, so a caller after a sprite
    // of an atlas passes the sprite kind, with the atlas as the asset name.
    return loader->LoadResourceFromAssetBundleSubAsset(assetName, objectName, kind, isCache);
}

}  // namespace GameFrameWork::AssetHelper

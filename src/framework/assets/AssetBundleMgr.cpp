/*
 * Keeps a list from bundle key, such as "ui/main.ab", to the group that loads and holds that
 * bundle, and routes requests, lookups and releases through it. A new key registers a group and
 * starts its load routine, while a repeated key joins the group already there. Object lookups try
 * the key's own group first and then the loaders inside the other groups, as a bundle may be held
 * just because another one needs it. Init has to come before the first request, since each load
 * routine is given the manifest loader made there.
 */
#include "framework/assets/AssetBundleMgr.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/assets/ABManifestLoader.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/MultiABMgr.h"
#include "framework/assets/PathTools.h"
#include "framework/assets/SingleABLoader.h"

namespace GameFrameWork::AssetHelper {
namespace {
const std::string kClass = "GameFrameWork.AssetHelper.AssetBundleMgr";
}

AssetBundleMgr::AssetBundleMgr() = default;
AssetBundleMgr::~AssetBundleMgr() = default;

void AssetBundleMgr::Init() {
    manifestLoader_ = std::make_shared<ABManifestLoader>(
        engine::Files::Combine(PathTools::GetBundleFolderPath(), PathTools::BUILD_AB_ROOT));
    // The routine takes a weak pointer, so manifestLoader_ is what keeps the loader alive until
    // the read happens.
    StartRoutine(ABManifestLoader::LoadMainifestFileLocal(manifestLoader_));
}

void AssetBundleMgr::LoadAssetBundlePack(const std::string& fileName, const std::string& abName,
                                         DelegateLoadComplete onComplete,
                                         DelegateLoadFailed onFailed) {
    // An empty bundle name arrives from AssetManager as ".ab", because the suffix is already
    // added, hence the third test. The failure callback runs before this call returns, and no
    // group is registered.
    if (fileName.empty() || abName.empty() || abName == ".ab") {
        engine::Log::Error(kClass + "/LoadAssetBundlePack()/fileName Or abName is null ,请检查！");
        if (onFailed) onFailed(fileName + "/" + abName);
        return;
    }
    const std::string key = fileName + "/" + abName;
    // A second request for the key hands its callbacks to the existing group, so no second group
    // or load routine is made.
    if (auto group = FindGroup(key)) {
        group->AddRequester(std::move(onComplete), std::move(onFailed));
        return;
    }
    auto group =
        std::make_shared<MultiABMgr>(fileName, key, std::move(onComplete), std::move(onFailed));
    // Registered before the routine starts, so that a request for the same key made while the load
    // runs finds this group.
    _DicAllFile.emplace_back(key, group);
    AssetManager* manager = AssetManager::GetInstance();
    // The load runs as a routine of AssetManager, whereas the manifest read runs on this object.
    manager->StartRoutine(MultiABMgr::LoadAssetBundle(group, manifestLoader_, manager));
}

std::shared_ptr<engine::AssetObject> AssetBundleMgr::LoadResource(const std::string& fileName,
                                                                  const std::string& abName,
                                                                  std::string_view objectName,
                                                                  engine::AssetKind kind,
                                                                  bool isCache) {
    const std::string key = fileName + "/" + abName;
    // When the key has its own group, that group's answer is final, even if null.
    if (auto group = FindGroup(key)) return group->LoadResource(key, objectName, kind, isCache);
    // Serves bundles held as dependencies: if only "ui/main.ab" was requested and its group also
    // holds "ui/common.ab", a lookup with the latter key has no group of its own and is answered
    // here.
    if (auto loader = FindLoaderInGroups(key))
        return loader->LoadResource(objectName, kind, isCache);
    engine::Log::Error(kClass + "GetSingleABLoader == null, 请检查！" + key);
    engine::Log::Error(kClass +
                       "/LoadResource，无法加载（AB包中）资源,请检查！fileName=" + fileName);
    return nullptr;
}

void AssetBundleMgr::DisposeAllAssets(const std::string& fileName, const std::string& bundleName,
                                      bool unloadAllLoadedObjects) {
    // The bundle name comes without its suffix here, unlike in the other methods; "ui" and "main"
    // give "ui/main.ab", the form under which the request was stored.
    const std::string key = AssetManager::BundleKey(fileName, bundleName);
    auto group = FindGroup(key);
    if (!group) {
        engine::Log::Error(
            kClass +
            "/DisposeAllAssets()/找不到场景名称，无法释放资源，请检查！fileName=" + fileName);
        return;
    }
    // Taken off the list before it is disposed, so lookups no longer reach the group while it lets
    // go of its bundles. The local pointer keeps it alive until the call ends.
    RemoveGroup(key, group.get());
    group->DisposeAllAsset(unloadAllLoadedObjects);
}

std::shared_ptr<SingleABLoader> AssetBundleMgr::GetSingleABLoader(const std::string& fileName,
                                                                  const std::string& abName) const {
    return FindLoaderInGroups(fileName + "/" + abName);
}

std::shared_ptr<SingleABLoader> AssetBundleMgr::FindLoaderInGroups(const std::string& key) const {
    for (const auto& [name, group] : _DicAllFile)
        if (auto loader = group->GetSingleABLoaderFromMultiABMgr(key)) return loader;
    return nullptr;
}

bool AssetBundleMgr::AssetsLoaded(const std::string& fileName, const std::string& abName) const {
    return FindGroup(fileName + "/" + abName) != nullptr;
}

bool AssetBundleMgr::AssetsReady(const std::string& fileName, const std::string& abName) const {
    // Being listed is not enough here: a group still loading is found but reports false.
    const auto group = FindGroup(fileName + "/" + abName);
    return group && group->IsLoaded();
}

std::shared_ptr<MultiABMgr> AssetBundleMgr::FindGroup(const std::string& key) const {
    for (const auto& [name, group] : _DicAllFile)
        if (name == key) return group;
    return nullptr;
}

// Both key and pointer must match. If a key was released and then requested again, a late removal
// on behalf of the old group leaves the new one in place.
void AssetBundleMgr::RemoveGroup(const std::string& key, const MultiABMgr* group) {
    std::erase_if(_DicAllFile, [&](const auto& entry) {
        return entry.first == key && entry.second.get() == group;
    });
}

}  // namespace GameFrameWork::AssetHelper

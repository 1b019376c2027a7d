/*
 * Loads a requested bundle after the bundles it depends on, and answers everyone who asked for it.
 * LoadAssetBundle waits for the manifest, then takes one loader at a time from the shared registry
 * or creates it there, and waits for it to finish. state_ steers the whole: the routine goes on
 * only while it is Loading, and Fail and DisposeAllAsset end the work by changing it. Each loader
 * taken is recorded in _DicSingleABLoaderCache, which ReleaseAll later uses to give the references
 * back.
 */
#include "framework/assets/MultiABMgr.h"

#include <exception>

#include "engine/Log.h"
#include "framework/assets/ABManifestLoader.h"
#include "framework/assets/AssetBundleMgr.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/SingleABLoader.h"

namespace GameFrameWork::AssetHelper {
namespace {
const std::string kClass = "GameFrameWork.AssetHelper.MultiABMgr";
const std::string kBundleMgrClass = "GameFrameWork.AssetHelper.AssetBundleMgr";
}  // namespace

MultiABMgr::MultiABMgr(std::string fileName, std::string abName, DelegateLoadComplete onComplete,
                       DelegateLoadFailed onFailed)
    : _CurrentFileName(std::move(fileName)),
      _CurrentABName(std::move(abName)),
      _LoadAllABPackageCompleteHandel(std::move(onComplete)) {
    if (onFailed) failRequesters_.push_back(std::move(onFailed));
}

MultiABMgr::~MultiABMgr() = default;

engine::Routine MultiABMgr::LoadAssetBundle(std::shared_ptr<MultiABMgr> self,
                                            std::weak_ptr<ABManifestLoader> manifest,
                                            engine::Handle<AssetManager> manager) {
    // The wait also ends when the manifest loader is gone or has failed, or when the group was
    // released; the checks after it tell these cases apart.
    auto manifestRead = [self, manifest] {
        auto m = manifest.lock();
        return self->state_ != State::Loading || !m || m->IsLoadFinish() || m->HasFailed();
    };
    co_await engine::WaitUntil(manifestRead);
    if (self->state_ != State::Loading) co_return;
    auto manifestLoader = manifest.lock();
    if (!manifestLoader || !manifestLoader->IsLoadFinish()) {
        engine::Log::Error(
            kBundleMgrClass +
            "/LoadAssetBundlePack()/_ManifestObj is null ,请先确保加载Manifest清单文件！");
        self->Fail("no manifest");
        co_return;
    }
    // For a bundle C that needs B, which needs A, the order is A, B, C. When the manifest gives no
    // list, the requested bundle is loaded alone.
    std::vector<std::string> order =
        manifestLoader->RetrivalDependce(self->_CurrentABName).value_or(std::vector<std::string>{});
    order.push_back(self->_CurrentABName);

    for (const std::string& key : order) {
        AssetManager* am = manager.Get();
        if (!am) co_return;  // the asset layer is going away
        LoadedBundleRegistry& registry = am->AllLoadBundle;
        std::shared_ptr<SingleABLoader> loader = registry.Find(key);
        bool created = false;
        // A loader found here may still be loading for another group. It gets a reference but is
        // not started a second time; the wait below covers both cases.
        if (loader) {
            registry.AddReference(key, loader.get());
        } else {
            loader = std::make_shared<SingleABLoader>(key, nullptr);
            registry.Add(key, loader);
            created = true;
            self->_CurrentSinglgABLoader = loader;
        }
        // Recorded before the load starts, so that ReleaseAll gives the reference back however the
        // load ends.
        self->_DicSingleABLoaderCache.emplace_back(key, loader);
        if (created) am->StartRoutine(loader->LoadAssetBundleLocalAsync());

        auto bundleRead = [self, loader] {
            return self->state_ != State::Loading || !loader->IsLoading();
        };
        co_await engine::WaitUntil(bundleRead);
        if (self->state_ != State::Loading) co_return;
        if (!loader->IsLoaded()) {
            // With the failed loader out of the registry, the next request makes a new one. The
            // release inside Fail then finds no matching entry for it and does nothing.
            if (AssetManager* live = manager.Get()) live->AllLoadBundle.Forget(key, loader.get());
            self->Fail(key == self->_CurrentABName
                           ? "the bundle did not load"
                           : "the bundle it needs, " + key + ", did not load");
            co_return;
        }
        // The requested bundle is answered even when another group had loaded it.
        if (created || key == self->_CurrentABName)
            self->Report(key, self->_LoadAllABPackageCompleteHandel);
    }
    // The completion just reported may have released the group, and Loaded must not overwrite that
    // state.
    if (self->state_ != State::Loading) co_return;
    // Set before the waiting requesters are told: one that asks again from its completion is then
    // answered at once by AddRequester and not queued in a list that has already been taken.
    self->state_ = State::Loaded;
    std::vector<DelegateLoadComplete> later = std::move(self->laterRequesters_);
    self->laterRequesters_.clear();
    for (const DelegateLoadComplete& requester : later) {
        if (self->state_ != State::Loaded) break;  // a completion released the group
        self->Report(self->_CurrentABName, requester);
    }
}

// An exception from a completion is logged and goes no further, so the load and the remaining
// requesters carry on. An empty delegate is skipped.
void MultiABMgr::Report(const std::string& key, const DelegateLoadComplete& to) {
    if (!to) return;
    try {
        to(key);
    } catch (const std::exception& e) {
        engine::Log::Exception(kClass + ": exception in the completion of " + key + ": " +
                               e.what());
    }
}

// A request made from inside the first requester's completion still finds the state Loading; it is
// queued and answered at the end of LoadAssetBundle.
void MultiABMgr::AddRequester(DelegateLoadComplete onComplete, DelegateLoadFailed onFailed) {
    if (state_ == State::Loaded) {
        Report(_CurrentABName, onComplete);
    } else if (state_ == State::Loading) {
        if (onComplete) laterRequesters_.push_back(std::move(onComplete));
        if (onFailed) failRequesters_.push_back(std::move(onFailed));
    }
}

void MultiABMgr::Fail(const std::string& why) {
    engine::Log::Error(kClass + "/LoadAssetBundle() " + _CurrentABName + " is not usable: " + why);
    state_ = State::Failed;
    laterRequesters_.clear();
    // The delegates are moved to a local list because they run after the group has been taken
    // apart. The routine's own pointer keeps this object alive once the manager has removed the
    // group.
    std::vector<DelegateLoadFailed> told = std::move(failRequesters_);
    failRequesters_.clear();
    ReleaseAll(true);
    // Forgotten, so that a later request tries again.
    if (AssetBundleMgr::HasInstance())
        AssetBundleMgr::GetInstance()->RemoveGroup(_CurrentABName, this);
    // Told last: a requester may ask again at once, which then starts afresh.
    for (const DelegateLoadFailed& requester : told) Report(_CurrentABName, requester);
}

void MultiABMgr::ReleaseAll(bool unloadAllLoadedObjects) {
    // The list is emptied before anything is unloaded, so a second or nested call finds nothing
    // left to release and no reference is given back twice.
    auto held = std::move(_DicSingleABLoaderCache);
    _DicSingleABLoaderCache.clear();
    _CurrentSinglgABLoader.reset();
    if (!AssetManager::HasInstance()) return;
    LoadedBundleRegistry& registry = AssetManager::GetInstance()->AllLoadBundle;
    // The requested bundle first, then what it needs.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        registry.Release(it->first, it->second.get(), unloadAllLoadedObjects);
}

// The state change is what ends a waiting LoadAssetBundle. Both lists are cleared, so requesters
// still waiting hear neither a completion nor a failure.
void MultiABMgr::DisposeAllAsset(bool unloadAllLoadedObjects) {
    state_ = State::Disposed;
    laterRequesters_.clear();
    failRequesters_.clear();
    ReleaseAll(unloadAllLoadedObjects);
}

std::shared_ptr<SingleABLoader> MultiABMgr::GetSingleABLoaderFromMultiABMgr(
    const std::string& key) const {
    for (const auto& [k, loader] : _DicSingleABLoaderCache)
        if (k == key) return loader;
    return nullptr;
}

std::shared_ptr<engine::AssetObject> MultiABMgr::LoadResource(const std::string& key,
                                                              std::string_view objectName,
                                                              engine::AssetKind kind,
                                                              bool isCache) {
    auto loader = GetSingleABLoaderFromMultiABMgr(key);
    if (!loader) {
        engine::Log::Error(
            kClass + "/LoadAsset()/找不到AssetBundle包，无法加载资源，请检查！ abName=" + key +
            " assetName=" + std::string(objectName));
        return nullptr;
    }
    return loader->LoadResource(objectName, kind, isCache);
}

}  // namespace GameFrameWork::AssetHelper

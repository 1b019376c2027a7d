#pragma once
// One bundle group: a requested bundle together with every bundle it needs
// (from the manifest), loaded deepest first. The group holds a reference in
// the global registry on each of them, whether it loaded the bundle itself or
// found it loaded by another group, and lets go of them all on release.
//
// Completions: the first requester hears the key of every bundle the group
// loaded from storage, in load order, then the requested key; requesters that
// came while it was loading hear the requested key once it has loaded. When
// the group fails, every requester that gave a failure delegate is told.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/assets/ABDefine.h"

namespace GameFrameWork::AssetHelper {

class ABManifestLoader;
class AssetManager;
class SingleABLoader;

class MultiABMgr {
  public:
    enum class State { Loading, Loaded, Failed, Disposed };

    MultiABMgr(std::string fileName, std::string abName, DelegateLoadComplete onComplete,
               DelegateLoadFailed onFailed = {});
    ~MultiABMgr();
    MultiABMgr(const MultiABMgr&) = delete;
    MultiABMgr& operator=(const MultiABMgr&) = delete;

    // The group's load, run on the asset manager; the routine keeps the group
    // alive and ends as soon as the group is released.
    static engine::Routine LoadAssetBundle(std::shared_ptr<MultiABMgr> self,
                                           std::weak_ptr<ABManifestLoader> manifest,
                                           engine::Handle<AssetManager> manager);

    // A later requester: answered at once when loaded, else when it has loaded
    // (or, through `onFailed`, when the load fails).
    void AddRequester(DelegateLoadComplete onComplete, DelegateLoadFailed onFailed = {});

    // The group's loader of the key (the requested bundle or one it needs), or null.
    std::shared_ptr<SingleABLoader> GetSingleABLoaderFromMultiABMgr(const std::string& key) const;
    std::shared_ptr<engine::AssetObject> LoadResource(const std::string& key,
                                                      std::string_view objectName,
                                                      engine::AssetKind kind, bool isCache);
    // Lets go of every bundle the group holds; the last holder unloads each.
    void DisposeAllAsset(bool unloadAllLoadedObjects);

    State GetState() const { return state_; }
    bool IsLoaded() const { return state_ == State::Loaded; }
    const std::string& FileName() const { return _CurrentFileName; }
    const std::string& ABName() const { return _CurrentABName; }

  private:
    void Report(const std::string& key, const DelegateLoadComplete& to);
    void Fail(const std::string& why);
    void ReleaseAll(bool unloadAllLoadedObjects);

    std::shared_ptr<SingleABLoader> _CurrentSinglgABLoader;  // the last loader this group made
    // Every bundle this group holds, in the order it took them.
    std::vector<std::pair<std::string, std::shared_ptr<SingleABLoader>>> _DicSingleABLoaderCache;
    std::string _CurrentFileName;
    std::string _CurrentABName;
    DelegateLoadComplete _LoadAllABPackageCompleteHandel;
    std::vector<DelegateLoadComplete> laterRequesters_;
    std::vector<DelegateLoadFailed> failRequesters_;  // every requester's failure delegate
    State state_ = State::Loading;
};

}  // namespace GameFrameWork::AssetHelper

/*
 * Reads one bundle file, unscrambles it, builds the bundle from memory and then hands object
 * requests to an AssetLoader. The asynchronous and the immediate start both end in Finish, which
 * sets the status and calls the completion. All data lives in a shared State: a waiting routine
 * holds it only weakly and compares a generation number, so it stops when the loader is gone or
 * the load was cancelled or started again. Object requests are served only while State holds an
 * AssetLoader, that is, from a successful Finish until Unload.
 */
#include "framework/assets/SingleABLoader.h"

#include <exception>

#include "engine/Bundle.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/assets/AssetLoader.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/PathTools.h"

namespace GameFrameWork::AssetHelper {
namespace {

const std::string kClass = "GameFrameWork.AssetHelper.SingleABLoader";
constexpr std::string_view kFileScheme = "file://";

// Idle is the state before a first start and again after a cancel or an unload; a new load may
// start from it.
enum class Status { Idle, Loading, Loaded, Failed };

std::string FilePath(const std::string& location) {
    if (location.compare(0, kFileScheme.size(), kFileScheme) == 0)
        return location.substr(kFileScheme.size());
    return location;
}

}  // namespace

// Kept apart from the loader so that the completion or a waiting routine can outlive the loader
// without touching freed memory.
struct SingleABLoader::State {
    std::unique_ptr<AssetLoader> _AssetLoader;
    DelegateLoadComplete _LoadCompleteHandle;
    std::string _ABName;
    std::string _ABDownLoadPath;
    Status status = Status::Idle;
    std::uint64_t generation = 0;  // bumped by every start and cancel; stale routines stop
};

SingleABLoader::SingleABLoader(std::string abName, DelegateLoadComplete onComplete)
    : state_(std::make_shared<State>()) {
    state_->_LoadCompleteHandle = std::move(onComplete);
    // The path is built first because the next line moves the name away.
    state_->_ABDownLoadPath = engine::Files::Combine(PathTools::GetBundleFolderPath(), abName);
    state_->_ABName = std::move(abName);
}

SingleABLoader::SingleABLoader(std::string abName, std::string location,
                               DelegateLoadComplete onComplete, bool ifLoadAsync)
    : state_(std::make_shared<State>()) {
    state_->_LoadCompleteHandle = std::move(onComplete);
    state_->_ABDownLoadPath = ifLoadAsync ? std::string(kFileScheme) + location : location;
    state_->_ABName = std::move(abName);
}

SingleABLoader::~SingleABLoader() = default;

// Not a coroutine itself: the status is Loading as soon as this returns, even before the routine
// has run, so a caller that polls IsLoading does not take the load for finished.
engine::Routine SingleABLoader::LoadAssetBundleLocalAsync() {
    state_->status = Status::Loading;
    return LoadAsync(state_, ++state_->generation);
}

// Static and given a weak pointer, so a suspended routine does not keep the loader's data alive.
engine::Routine SingleABLoader::LoadAsync(std::weak_ptr<State> weak, std::uint64_t generation) {
    co_await engine::NextFrame{};
    std::shared_ptr<State> state = weak.lock();
    // Both checks are needed. Start, cancel and start again within a frame gives generations 1, 2
    // and 3: the first routine sees Loading but holds 1, and stops. Unload leaves the generation
    // as it is, and there the status ends the routine.
    if (!state || state->generation != generation || state->status != Status::Loading) co_return;
    Finish(state, "/LoadAssetBundleLocal()");
}

void SingleABLoader::LoadAssetBundleLocalSync() {
    state_->status = Status::Loading;
    // An asynchronous load still waiting for its frame becomes stale here and will not read the
    // file again.
    ++state_->generation;
    std::shared_ptr<State> keep = state_;  // the completion may destroy this loader
    Finish(keep, "/LoadAssetBundleLocalSyncByInternal()");
}

// The caller must own the shared pointer passed in, not lend the loader's member, because the
// completion can destroy the loader during this call. A failed read or a failed bundle sets
// Failed, logs the reason and does not call the completion.
void SingleABLoader::Finish(const std::shared_ptr<State>& state, const char* operation) {
    const std::string& location = state->_ABDownLoadPath;
    auto bytes = engine::Files::ReadBytes(FilePath(location));
    if (!bytes) {
        state->status = Status::Failed;
        engine::Log::Error(kClass + operation + " cannot read the bundle file " + location);
        return;
    }
    PathTools::DecryptAB(*bytes);
    std::string reason;
    auto bundle = engine::Bundle::LoadFromMemory(*bytes, reason);
    if (!bundle) {
        state->status = Status::Failed;
        engine::Log::Error(kClass + operation + " 下载出错，请检查！ AssetBundle URL: " + location +
                           " (" + reason + ")");
        return;
    }
    state->_AssetLoader = std::make_unique<AssetLoader>(std::move(bundle));
    // Set before the completion runs, so that the completion can already load objects from this
    // loader.
    state->status = Status::Loaded;
    if (!state->_LoadCompleteHandle) return;
    // Copies: the completion may destroy this loader.
    DelegateLoadComplete complete = state->_LoadCompleteHandle;
    std::string name = state->_ABName;
    try {
        complete(name);
    } catch (const std::exception& e) {
        engine::Log::Exception(kClass + ": exception in the completion of " + name + ": " +
                               e.what());
    }
}

void SingleABLoader::Cancel() {
    // Without a running load this does nothing; a loaded bundle stays loaded.
    if (state_->status != Status::Loading) return;
    // The status alone would not stop the waiting routine if a new load began before the next
    // frame.
    ++state_->generation;
    state_->status = Status::Idle;
}

// The test is for the AssetLoader and not for the status, as in the other object calls below,
// which answer null, false or an empty list without one.
std::shared_ptr<engine::AssetObject> SingleABLoader::LoadResource(std::string_view objectName,
                                                                  engine::AssetKind kind,
                                                                  bool isCache) {
    if (!state_->_AssetLoader) {
        engine::Log::Error(kClass + "/LoadResource()/ 参数_AssetLoader==null  ,请检查！" +
                           std::string(objectName));
        return nullptr;
    }
    return state_->_AssetLoader->LoadResource(objectName, kind, isCache);
}

std::shared_ptr<engine::AssetObject> SingleABLoader::LoadResourceFromAssetBundleSubAsset(
    std::string_view assetName, std::string_view objectName, engine::AssetKind kind, bool isCache) {
    if (!state_->_AssetLoader) {
        engine::Log::Error(
            kClass + "/LoadResourceFromAssetBundleSubAsset()/ 参数_AssetLoader==null  ,请检查！" +
            std::string(assetName));
        return nullptr;
    }
    return state_->_AssetLoader->LoadResourceFromSubAsset(assetName, objectName, kind, isCache);
}

bool SingleABLoader::UnLoadAsset(const std::shared_ptr<engine::AssetObject>& asset) {
    if (!state_->_AssetLoader) {
        engine::Log::Error(kClass + "/UnLoadAsset()/参数 _AssetLoader==Null , 请检查！");
        return false;
    }
    return state_->_AssetLoader->UnLoadAsset(asset);
}

std::vector<std::string> SingleABLoader::RetrivalAllAssetName() {
    if (!state_->_AssetLoader) {
        engine::Log::Error(kClass + "/RetrivalAllAssetName()/参数 _AssetLoader==Null , 请检查！");
        return {};
    }
    return state_->_AssetLoader->RetriveAllAssetName();
}

std::vector<std::shared_ptr<engine::AssetObject>> SingleABLoader::LoadAllAssets() {
    if (!state_->_AssetLoader) {
        engine::Log::Error(kClass + "/LoadAllAssets()/参数 _AssetLoader==Null , 请检查！");
        return {};
    }
    return state_->_AssetLoader->LoadAllAssets();
}

void SingleABLoader::Dispose() {
    Unload(false, "/Dispose()");
}

void SingleABLoader::DisposeALL() {
    Unload(true, "/DisposeALL()");
}

void SingleABLoader::Unload(bool all, const char* operation) {
    if (!state_->_AssetLoader) {
        engine::Log::Error(kClass + operation + "/参数 _AssetLoader==Null , 请检查！");
        return;
    }
    // Forget compares this pointer, so another loader registered under the same key stays. When
    // the unload comes from the registry's Release the entry is already gone and the call does
    // nothing. The count of other holders is not looked at here.
    if (AssetManager::HasInstance())
        AssetManager::GetInstance()->AllLoadBundle.Forget(ABName(), this);
    if (all)
        state_->_AssetLoader->DisposeALL();
    else
        state_->_AssetLoader->Dispose();
    // Dropping the AssetLoader makes later object calls fail with a logged error, and the Idle
    // status allows a new load.
    state_->_AssetLoader.reset();
    state_->status = Status::Idle;
}

bool SingleABLoader::IsLoading() const {
    return state_->status == Status::Loading;
}
bool SingleABLoader::IsLoaded() const {
    return state_->status == Status::Loaded;
}
bool SingleABLoader::HasFailed() const {
    return state_->status == Status::Failed;
}
const std::string& SingleABLoader::ABName() const {
    return state_->_ABName;
}
const std::string& SingleABLoader::Location() const {
    return state_->_ABDownLoadPath;
}

}  // namespace GameFrameWork::AssetHelper

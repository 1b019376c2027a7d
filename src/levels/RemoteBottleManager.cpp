/*
 * Gathers pictures and pour-angle tables for the bottle skins and answers requests for a skin's
 * template. Init loads each built-in bundle once for its pictures and table, while InitStorePath
 * registers a downloaded file and opens it for its pictures. GetBottleTemplate then picks the
 * local or the downloaded route, and both fall back to skin 0, which ends in a null answer if it
 * fails too. Loads finish later through callbacks, so templateSkin_, initPending_ and the current
 * loader record which bundles must stay open meanwhile. Init has to run before templates are
 * requested, because it fills the list of local skins.
 */
#include "levels/RemoteBottleManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/BundleObjects.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/SpriteSource.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/SingleABLoader.h"
#include "puzzle/view/BottleParametersManager.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::CSVDataHelper;
using GameFrameWork::AssetHelper::AssetManager;
using GameFrameWork::AssetHelper::SingleABLoader;
using puzzle::BottleParametersManager;

namespace {

// Skin 7 gives "bottle/7.ab", the key that the load callbacks compare with the one they receive.
std::string Key(int index) {
    return std::string(RemoteBottleManager::BottleGroup) + "/" + std::to_string(index) + ".ab";
}

// Waits for the downloaded skin's loader; one that fails is answered with skin
// 0, so that the play screen never waits for a template that will not come.
engine::Routine AnswerFailedSkin(engine::Handle<RemoteBottleManager> self,
                                 const GameFrameWork::AssetHelper::SingleABLoader* loader,
                                 int index, RemoteBottleManager::TemplateAction action) {
    // Ends the wait when the manager is gone, another loader has taken over or the load is
    // finished. The order matters: a replaced loader is destroyed, so the pointer is compared with
    // the current one before it is dereferenced.
    auto settled = [self, loader] {
        RemoteBottleManager* me = self.Get();
        return !me || !me->IsCurrentSkinLoader(loader) || !loader->IsLoading();
    };
    co_await engine::WaitUntil(settled);
    RemoteBottleManager* me = self.Get();
    // The wait can end for several reasons, so they are told apart again here. A replaced request
    // is left to its successor, and a successful load is answered by the loader's own callback.
    if (!me || !me->IsCurrentSkinLoader(loader) || !loader->HasFailed()) co_return;
    engine::Log::Error("RemoteBottleManager: the downloaded skin " + std::to_string(index) +
                       " cannot be read; skin 0 is drawn");
    me->GetBottleTemplate(0, action);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// SingleABLoader, and destroying a unique_ptr needs the complete type.
RemoteBottleManager::RemoteBottleManager() = default;
RemoteBottleManager::~RemoteBottleManager() = default;

std::string RemoteBottleManager::DownloadPath() {
    return engine::Files::Combine(MySdkTool::GetInternalPath(), DownloadFolder);
}

void RemoteBottleManager::Init() {
    LocalBottles.clear();
    for (int n = 0; n < LocalSkinCount; ++n) LocalBottles.push_back(n);
    engine::Handle<RemoteBottleManager> self(this);
    // All local skins are marked pending before the first load starts, so a template request made
    // in the meantime does not release a bundle whose pictures and table are still to be read.
    initPending_ = {LocalBottles.begin(), LocalBottles.end()};
    for (int n : LocalBottles) {
        const std::string bundle = std::to_string(n);
        AssetManager::GetInstance()->LoadAssetBundle(
            BottleGroup, bundle, [self, n, bundle](const std::string& key) {
                RemoteBottleManager* me = self.Get();
                if (!me || key != Key(n)) return;
                // From here on ReleaseOtherBottleBundles may close this skin's bundle.
                me->initPending_.erase(n);
                auto* assets = AssetManager::GetInstance();
                auto table = CSVDataHelper::Instance()->LoadFromAssetBundle(BottleGroup, bundle,
                                                                            "Config", false);
                BottleParametersManager::AddBottleAngleConfig(n, table.get(), true);
                me->AddSprites(
                    n, assets->LoadObject<engine::SpriteAtlas>(BottleGroup, bundle, bundle, false));
                // The skin whose template is asked for keeps its bundle.
                if (n != me->templateSkin_) assets->DisposeAssetBundle(BottleGroup, bundle, false);
            });
    }
}

void RemoteBottleManager::LoadDonwloadedBottles() {
    namespace fs = std::filesystem;
    const std::string root = DownloadPath();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    // The error_code overloads keep file system errors from throwing; an error while walking the
    // folders ends the scan, and the skins found so far stay registered.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".ab") continue;
        // The file name without its extension is the skin number, so "37.ab" registers skin 37.
        InitStorePath(it->path().stem().string(), it->path().string());
    }
}

void RemoteBottleManager::InitStorePath(const std::string& name, const std::string& storePath) {
    int index = 0;
    // Only plain digits that fit an int and name an existing file are accepted: an empty name,
    // "-1" or "12a" is ignored without a message.
    if (name.empty() ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        !GameFrameWork::Extensions::IntTryParse(name, index) || !engine::Files::Exists(storePath))
        return;
    // Registering a skin again adds no second list entry, but its path is replaced by the newer
    // one.
    if (std::find(RemoteBottles.begin(), RemoteBottles.end(), index) == RemoteBottles.end())
        RemoteBottles.push_back(index);
    AddStorePath(index, storePath);

    engine::Handle<RemoteBottleManager> self(this);
    auto loader = std::make_unique<SingleABLoader>(
        Key(index), storePath,
        [self, index](const std::string&) {
            RemoteBottleManager* me = self.Get();
            if (!me) return;
            // The callback does not hold its loader, so it looks for it by bundle name among those
            // being registered and takes only one that has loaded.
            for (auto& l : me->registering_) {
                if (!l || l->ABName() != Key(index) || !l->IsLoaded()) continue;
                me->AddSprites(index,
                               l->LoadResource<engine::SpriteAtlas>(std::to_string(index), false));
                l->Dispose();  // the pictures stay usable
            }
        },
        true);
    StartRoutine(loader->LoadAssetBundleLocalAsync());
    registering_.push_back(std::move(loader));
}

void RemoteBottleManager::Update() {
    // Loaders are dropped outside their own completion.
    std::erase_if(registering_, [](const auto& l) { return !l || !l->IsLoading(); });
}

void RemoteBottleManager::AddStorePath(int index, const std::string& storePath) {
    StorePathDic[index] = storePath;
}

// An empty path means that the skin has not been downloaded, and GetBottleTemplate relies on that
// to choose its route.
std::string RemoteBottleManager::GetStorePath(int index) const {
    auto it = StorePathDic.find(index);
    return it == StorePathDic.end() ? std::string() : it->second;
}

bool RemoteBottleManager::Exists(int index) const {
    return StorePathDic.count(index) > 0;
}

void RemoteBottleManager::AddSprites(int index,
                                     const std::shared_ptr<engine::SpriteAtlas>& spriteAtlas) {
    // A bundle without an atlas leaves the pictures gathered so far as they are.
    if (!spriteAtlas) return;
    const std::string n = std::to_string(index);
    // Files one picture twice: the sprite under the skin number, and a runtime copy made from its
    // PNG bytes under its name. Skin 7 looks for "bottle_festival_7", "bottle_festival_big_7" and
    // "bottle7"; a name the atlas does not have is skipped, so a skin may have only some of them.
    auto keep = [this, &spriteAtlas](const std::string& name,
                                     std::map<int, std::shared_ptr<engine::Sprite>>& into, int at) {
        auto sprite = spriteAtlas->GetSprite(name);
        if (!sprite) return;
        into[at] = sprite;
        if (auto shown = engine::render::RuntimeSprite::FromPng(name, sprite->PngBytes()))
            shownPictures_[name] = std::move(shown);
    };
    keep("bottle_festival_" + n, BottleFestival, index);
    keep("bottle_festival_big_" + n, BottleFestivalBig, index);
    keep("bottle" + n, Bottle_, index);
}

std::string RemoteBottleManager::ShopPicture(int index) const {
    auto it = Bottle_.find(index);
    return it != Bottle_.end() && it->second ? it->second->Name() : std::string();
}

void RemoteBottleManager::DisposeAllBottleAssetBundle() {
    if (mSingleABLoader) mSingleABLoader->DisposeALL();
    // Loader and index are cleared together, so the index never names a loader that is gone.
    mSingleABLoader.reset();
    mSingleABIndex = -1;
    auto* assets = AssetManager::GetInstance();
    for (int n : LocalBottles)
        if (assets->AssetBundleLoaded(BottleGroup, std::to_string(n)))
            assets->DisposeAssetBundle(BottleGroup, std::to_string(n), true);
}

void RemoteBottleManager::ReleaseOtherBottleBundles(int keep) {
    // The downloaded skin's loader survives when the same skin is asked for again, which lets
    // LoadRemoteTemplate answer without opening the file a second time.
    if (mSingleABLoader && mSingleABIndex != keep) {
        mSingleABLoader->Dispose();
        mSingleABLoader.reset();
        mSingleABIndex = -1;
    }
    // Skins still loading for their pictures and tables are left alone.
    auto* assets = AssetManager::GetInstance();
    for (int n : LocalBottles)
        if (n != keep && !initPending_.contains(n) &&
            assets->AssetBundleLoaded(BottleGroup, std::to_string(n)))
            assets->DisposeAssetBundle(BottleGroup, std::to_string(n), false);
}

void RemoteBottleManager::GetBottleTemplate(int index, TemplateAction action) {
    // Set before anything is released or loaded, because the callback in Init checks it to decide
    // whether to leave a bundle open.
    templateSkin_ = index;
    ReleaseOtherBottleBundles(index);
    // Local skins win over a downloaded file with the same number. An unknown skin such as 40
    // without a path restarts the search with 0; if 0 has neither source the action gets null, so
    // the recursion ends after one step.
    if (std::find(LocalBottles.begin(), LocalBottles.end(), index) != LocalBottles.end()) {
        LoadLocalTemplate(index, std::move(action));
    } else if (!GetStorePath(index).empty()) {
        LoadRemoteTemplate(index, std::move(action));
    } else if (index != 0) {
        GetBottleTemplate(0, std::move(action));
    } else if (action) {
        action(nullptr, 0);
    }
}

void RemoteBottleManager::LoadLocalTemplate(int index, TemplateAction action) {
    const std::string bundle = std::to_string(index);
    engine::Handle<RemoteBottleManager> self(this);
    auto failed = [self, index, action](const std::string&) {
        RemoteBottleManager* me = self.Get();
        if (!me) return;
        engine::Log::Error("RemoteBottleManager: the skin bundle " + Key(index) +
                           " cannot be read; " +
                           (index != 0 ? "skin 0 is drawn" : "no bottle template"));
        // Only a skin other than 0 may fall back; without this test a failing skin 0 would ask for
        // itself without end.
        if (index != 0)
            me->GetBottleTemplate(0, action);
        else if (action)
            action(nullptr, 0);
    };
    AssetManager::GetInstance()->LoadAssetBundle(
        BottleGroup, bundle,
        [self, index, bundle, action](const std::string& key) {
            RemoteBottleManager* me = self.Get();
            if (!me || key != Key(index)) return;
            auto table = CSVDataHelper::Instance()->LoadFromAssetBundle(BottleGroup, bundle,
                                                                        "Config", false);
            std::shared_ptr<engine::TextAsset> found;
            // The angle table is registered before the template is fetched, so the angles are in
            // place when the action receives the template. If the table is refused, the template
            // is not loaded at all.
            if (BottleParametersManager::AddBottleAngleConfig(index, table.get(), true))
                found = AssetManager::GetInstance()->LoadObject<engine::TextAsset>(
                    BottleGroup, bundle, bundle, false);
            // A skin without its table or its template is drawn as skin 0.
            if (found) {
                if (action) action(std::move(found), index);
            } else if (index != 0) {
                me->GetBottleTemplate(0, action);
            } else if (action) {
                action(nullptr, 0);
            }
        },
        failed);
}

void RemoteBottleManager::LoadRemoteTemplate(int index, TemplateAction action) {
    // Reuse needs a held loader, the same skin and a finished load; a loader still busy is
    // replaced by a new one below.
    if (mSingleABLoader && mSingleABIndex == index && mSingleABLoader->IsLoaded()) {
        AnswerRemoteTemplate(index, std::move(action));  // already open
        return;
    }
    engine::Handle<RemoteBottleManager> self(this);
    mSingleABIndex = index;
    // The assignment destroys any previous loader. Its waiting AnswerFailedSkin routine then finds
    // that it is no longer current and ends without an answer.
    mSingleABLoader = std::make_unique<SingleABLoader>(
        Key(index), GetStorePath(index),
        [self, index, action](const std::string&) {
            RemoteBottleManager* me = self.Get();
            // The loader may have been released since the request, and AnswerRemoteTemplate
            // dereferences it without a check of its own.
            if (me && me->mSingleABLoader) me->AnswerRemoteTemplate(index, action);
        },
        true);
    StartRoutine(mSingleABLoader->LoadAssetBundleLocalAsync());
    // The second routine watches the first: success is answered by the callback above, failure by
    // AnswerFailedSkin. The callback captured its own copy of the action, so it can be moved away
    // here.
    StartRoutine(AnswerFailedSkin(self, mSingleABLoader.get(), index, std::move(action)));
}

void RemoteBottleManager::AnswerRemoteTemplate(int index, const TemplateAction& action) {
    // Both callers make sure that a loader is held before they get here.
    auto& loader = *mSingleABLoader;
    auto text = loader.LoadResource<engine::TextAsset>("Config", false);
    // Skin 40's table is named "bottleConfig40". Without a "Config" text the table is null, and
    // the result of AddBottleAngleConfig decides whether the template is looked up.
    auto table = text ? GameFrameWork::CSVTable::CreateTable("bottleConfig" + std::to_string(index),
                                                             text->Text())
                      : nullptr;
    std::shared_ptr<engine::TextAsset> found;
    if (BottleParametersManager::AddBottleAngleConfig(index, table.get(), false))
        found = loader.LoadResource<engine::TextAsset>(std::to_string(index), false);
    if (found) {
        if (action) action(std::move(found), index);
        return;
    }
    // A downloaded skin without its table or its template is drawn as skin 0,
    // as a local one is: the play screen never goes without bottles.
    engine::Log::Error("RemoteBottleManager: the downloaded skin " + std::to_string(index) +
                       " lacks its angle table or its bottle template; skin 0 is drawn");
    // Asking for skin 0 releases the downloaded skin's loader, so the reference above must not be
    // used after this call. The action is passed by value and therefore copied before that loader
    // and its callback go away.
    GetBottleTemplate(0, action);
}

/*
 * Turns the manifest bundle on disk into a parsed manifest held in memory and answers dependency
 * queries from it. LoadNow is a chain of read, open, take the text asset and parse, and the first
 * step that fails ends it with the failure flag set. Queries look at the stored manifest alone, so
 * they give nothing until the last step has succeeded.
 */
#include "framework/assets/ABManifestLoader.h"

#include "engine/Bundle.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/assets/ABDefine.h"
#include "framework/assets/AssetBundleMgr.h"
#include "framework/assets/PathTools.h"

namespace GameFrameWork::AssetHelper {
namespace {
const std::string kClass = "GameFrameWork.AssetHelper.ABManifestLoader";
}

ABManifestLoader* ABManifestLoader::GetInstance() {
    return AssetBundleMgr::HasInstance() ? AssetBundleMgr::GetInstance()->ManifestLoader()
                                         : nullptr;
}

ABManifestLoader::ABManifestLoader(std::string manifestPath)
    : _StrManifestPath(std::move(manifestPath)) {}

// The routine holds a weak reference across the frame wait, so it does not keep the loader alive;
// the lock then holds it for the length of LoadNow.
engine::Routine ABManifestLoader::LoadMainifestFileLocal(std::weak_ptr<ABManifestLoader> loader) {
    co_await engine::NextFrame{};
    if (auto self = loader.lock()) self->LoadNow();
}

void ABManifestLoader::LoadNow() {
    // A loaded manifest is not read again, but a failed attempt leaves this flag false, so a later
    // call tries anew.
    if (_IsLoadFinish) return;
    auto fail = [this](const std::string& why) {
        failed_ = true;
        engine::Log::Error("加载失败：" + why);
    };
    auto bytes = engine::Files::ReadBytes(_StrManifestPath);
    if (!bytes) return fail("cannot read the manifest bundle " + _StrManifestPath);
    std::string error;
    auto bundle = engine::Bundle::LoadFromMemory(*bytes, error);
    if (!bundle) return fail(_StrManifestPath + ": " + error);
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(
        bundle->LoadAsset(ABDefine::ASSETBUNDLE_MANIFEST, engine::AssetKind::Text));
    if (!text)
        return fail(_StrManifestPath + ": no " + std::string(ABDefine::ASSETBUNDLE_MANIFEST));
    auto manifest = engine::BundleManifest::Parse(text->Text(), error);
    if (!manifest) return fail(_StrManifestPath + ": " + error);
    _ManifestObj = std::move(*manifest);
    _IsLoadFinish = true;
    failed_ = false;
    engine::Log::Info("加载成功：" + engine::Files::FileName(_StrManifestPath));
}

// The pointer leads into this loader's own storage and is no longer valid after Dispose.
const engine::BundleManifest* ABManifestLoader::GetABManifest() const {
    if (_ManifestObj) return &*_ManifestObj;
    if (failed_)
        engine::Log::Info(kClass + "/GetABManifest()/_ManifestObj==null ! 请检查");
    else
        engine::Log::Info(kClass +
                          "/GetABManifest()/_IsLoadFinish==false , Manifest没有加载完毕，请检查！");
    return nullptr;
}

std::optional<std::vector<std::string>> ABManifestLoader::RetrivalDependce(
    std::string_view key) const {
    // nullopt means that no answer could be given, which differs from an empty list.
    if (!_ManifestObj || key.empty()) return std::nullopt;
    return _ManifestObj->GetAllDependencies(key);
}

void ABManifestLoader::Dispose() {
    _ManifestObj.reset();
    _IsLoadFinish = false;
    failed_ = false;
}

}  // namespace GameFrameWork::AssetHelper

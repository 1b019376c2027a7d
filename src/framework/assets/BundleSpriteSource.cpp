#include "framework/assets/BundleSpriteSource.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/SingleABLoader.h"

namespace GameFrameWork::AssetHelper {

namespace {
std::shared_ptr<const std::vector<unsigned char>> CopyBytes(std::span<const std::uint8_t> bytes) {
    return std::make_shared<const std::vector<unsigned char>>(bytes.begin(), bytes.end());
}
}  // namespace

namespace {
// The named sprite of a loaded bundle: a sprite asset, or a sprite of one of its
// atlases. Assets of other kinds may bear the name ("button" is a sound of the
// audio bundle and a sprite of the reward box's atlas): they are passed over,
// not asked for as sprites.
std::shared_ptr<engine::Sprite> SpriteIn(SingleABLoader& loader, std::string_view name) {
    const std::vector<std::shared_ptr<engine::AssetObject>> assets = loader.LoadAllAssets();
    for (const auto& asset : assets)
        if (asset->Kind() == engine::AssetKind::Sprite && asset->Name() == name)
            return AssetCast<engine::Sprite>(asset);
    for (const auto& asset : assets)
        if (auto* atlas = dynamic_cast<engine::SpriteAtlas*>(asset.get()))
            if (auto sprite = atlas->GetSprite(name)) return sprite;
    return nullptr;
}
}  // namespace

std::string BundleSpriteSource::Qualified(std::string_view fileName, std::string_view bundleName,
                                          std::string_view sprite) {
    return AssetManager::BundleKey(fileName, bundleName) + ":" + std::string(sprite);
}

std::uint64_t BundleSpriteSource::Revision() const {
    return AssetManager::HasInstance() ? AssetManager::Instance()->AllLoadBundle.Count() : 0;
}

bool BundleSpriteSource::Find(std::string_view name, engine::render::SpriteImage& out) {
    if (auto it = found_.find(name); it != found_.end()) {
        out = it->second;
        return true;
    }
    if (!AssetManager::HasInstance()) return false;
    LoadedBundleRegistry& registry = AssetManager::Instance()->AllLoadBundle;
    std::vector<std::pair<std::string, std::shared_ptr<SingleABLoader>>> loaded;
    std::string loadedSet;
    for (const std::string& key : registry.Keys())
        if (auto loader = registry.Find(key); loader && loader->IsLoaded()) {
            loadedSet += key + '\n';
            loaded.emplace_back(key, std::move(loader));
        }
    // A name missed with the same bundles loaded is not searched again (a
    // bundle that finishes loading changes the set).
    if (auto miss = missed_.find(name); miss != missed_.end() && miss->second == loadedSet)
        return false;
    // "<bundle key>:<sprite>" names its bundle.
    std::string_view only, spriteName = name;
    if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
        only = name.substr(0, colon);
        spriteName = name.substr(colon + 1);
    }
    for (const auto& [key, loader] : loaded) {
        if (!only.empty() && key != only) continue;
        if (auto sprite = SpriteIn(*loader, spriteName)) {
            engine::render::SpriteImage image;
            image.sheet = key + ":" + std::string(name);
            image.bytes = CopyBytes(sprite->PngBytes());
            missed_.erase(std::string(name));
            out = found_.emplace(std::string(name), std::move(image)).first->second;
            return true;
        }
    }
    if (!missed_.contains(name))
        engine::Log::Warning("BundleSpriteSource: no loaded bundle holds the sprite " +
                             std::string(name));
    missed_[std::string(name)] = std::move(loadedSet);
    return false;
}

}  // namespace GameFrameWork::AssetHelper

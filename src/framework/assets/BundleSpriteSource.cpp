#include "framework/assets/BundleSpriteSource.h"

#include <algorithm>
#include <memory>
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

bool BundleSpriteSource::Find(std::string_view name, engine::render::SpriteImage& out) {
    if (auto it = found_.find(name); it != found_.end()) {
        out = it->second;
        return true;
    }
    if (!AssetManager::HasInstance()) return false;
    LoadedBundleRegistry& registry = AssetManager::Instance()->AllLoadBundle;
    for (const std::string& key : registry.Keys()) {
        std::shared_ptr<SingleABLoader> loader = registry.Find(key);
        if (!loader || !loader->IsLoaded()) continue;
        std::vector<std::string> names = loader->RetrivalAllAssetName();
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        if (auto sprite = loader->LoadResource<engine::Sprite>(name, false)) {
            engine::render::SpriteImage image;
            image.sheet = key + ":" + std::string(name);
            image.bytes = CopyBytes(sprite->PngBytes());
            out = found_.emplace(std::string(name), std::move(image)).first->second;
            return true;
        }
    }
    if (reported_.emplace(name).second)
        engine::Log::Warning("BundleSpriteSource: no loaded bundle holds the sprite " +
                             std::string(name));
    return false;
}

}  // namespace GameFrameWork::AssetHelper

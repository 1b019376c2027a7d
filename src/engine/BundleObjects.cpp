#include "engine/BundleObjects.h"

namespace engine {

void AssetObject::Destroy() {
    destroyed_ = true;
}

std::span<const std::uint8_t> BytesAsset::Bytes() const {
    if (!bytes_) return {};
    return {bytes_->data(), bytes_->size()};
}

void BytesAsset::Destroy() {
    bytes_.reset();
    AssetObject::Destroy();
}

std::string_view TextAsset::Text() const {
    auto bytes = Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const Entry& e : sprites_)
        if (e.name == name) return std::make_shared<Sprite>(e.name, e.png);
    return nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(sprites_.size());
    for (const Entry& e : sprites_) out.push_back(std::make_shared<Sprite>(e.name, e.png));
    return out;
}

void SpriteAtlas::Destroy() {
    sprites_.clear();
    AssetObject::Destroy();
}

}  // namespace engine

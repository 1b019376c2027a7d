/*
 * Reads and releases the payloads of loaded objects. Payload bytes sit behind shared pointers, so
 * destroying one object frees them only if nothing else still shares them.
 */
#include "engine/BundleObjects.h"

#include <algorithm>
#include <iterator>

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

std::pair<int, int> Sprite::PixelSize() const {
    // Signature (8), the first chunk's length and type "IHDR" (8), then width and height.
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto bytes = Bytes();
    // 8 signature + 4 length + 4 type + 4 width + 4 height = 24 bytes, so the reads below stay
    // within bounds.
    if (bytes.size() < 24 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + 12, 4) != "IHDR")
        return {0, 0};
    // PNG stores numbers high byte first: the bytes 0, 0, 1, 0 give 256.
    const auto be32 = [&](size_t at) {
        return static_cast<int>((std::uint32_t{bytes[at]} << 24) |
                                (std::uint32_t{bytes[at + 1]} << 16) |
                                (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]});
    };
    return {be32(16), be32(20)};
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    // The first match wins. The new sprite shares the PNG bytes, so it stays usable after the
    // atlas is destroyed.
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

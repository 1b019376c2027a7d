#pragma once
// The objects a bundle hands out: text assets (CSV tables, JSON layouts),
// sprites (PNG bytes; the renderer decodes them), sound clips (WAV/OGG bytes)
// and sprite atlases (named sprites).
//
// Ownership: objects are shared between the bundle that made them and whoever
// loaded them. Destroying an object (a bundle unloaded with its objects) drops
// its payload; the object stays a valid, empty value, so a holder never dangles.
// Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Stored in bundle files: never renumber.
enum class AssetKind : std::uint8_t { Any = 0, Text = 1, Sprite = 2, Audio = 3, SpriteAtlas = 4 };

// An object of kind `actual` answers a request for `requested`.
constexpr bool KindMatches(AssetKind requested, AssetKind actual) {
    return requested == AssetKind::Any || requested == actual;
}

using AssetBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

class AssetObject {
  public:
    static constexpr AssetKind kKind = AssetKind::Any;

    virtual ~AssetObject() = default;
    AssetObject(const AssetObject&) = delete;
    AssetObject& operator=(const AssetObject&) = delete;

    const std::string& Name() const { return name_; }
    AssetKind Kind() const { return kind_; }
    // True once destroyed; the payload reads as empty from then on.
    bool IsDestroyed() const { return destroyed_; }
    virtual void Destroy();

  protected:
    AssetObject(std::string name, AssetKind kind) : name_(std::move(name)), kind_(kind) {}

  private:
    std::string name_;
    AssetKind kind_;
    bool destroyed_ = false;
};

// Raw bytes shared with the bundle's entry, released on Destroy.
class BytesAsset : public AssetObject {
  public:
    std::span<const std::uint8_t> Bytes() const;
    void Destroy() override;

  protected:
    BytesAsset(std::string name, AssetKind kind, AssetBytes bytes)
        : AssetObject(std::move(name), kind), bytes_(std::move(bytes)) {}

  private:
    AssetBytes bytes_;
};

class TextAsset final : public BytesAsset {
  public:
    static constexpr AssetKind kKind = AssetKind::Text;
    TextAsset(std::string name, AssetBytes bytes)
        : BytesAsset(std::move(name), kKind, std::move(bytes)) {}
    // The bytes as UTF-8 text, valid while this object lives and is not destroyed.
    std::string_view Text() const;
};

class Sprite final : public BytesAsset {
  public:
    static constexpr AssetKind kKind = AssetKind::Sprite;
    Sprite(std::string name, AssetBytes png) : BytesAsset(std::move(name), kKind, std::move(png)) {}
    // The PNG file's bytes.
    std::span<const std::uint8_t> PngBytes() const { return Bytes(); }
    // Width and height in pixels from the PNG header; zero when the bytes are no PNG.
    std::pair<int, int> PixelSize() const;
};

enum class AudioFormat { Wav, Ogg };

class AudioClip final : public BytesAsset {
  public:
    static constexpr AssetKind kKind = AssetKind::Audio;
    AudioClip(std::string name, AudioFormat format, AssetBytes bytes)
        : BytesAsset(std::move(name), kKind, std::move(bytes)), format_(format) {}
    AudioFormat Format() const { return format_; }

  private:
    AudioFormat format_;
};

class SpriteAtlas final : public AssetObject {
  public:
    static constexpr AssetKind kKind = AssetKind::SpriteAtlas;
    struct Entry {
        std::string name;
        AssetBytes png;
    };
    SpriteAtlas(std::string name, std::vector<Entry> sprites)
        : AssetObject(std::move(name), kKind), sprites_(std::move(sprites)) {}

    size_t SpriteCount() const { return sprites_.size(); }
    // A new sprite object for the named sprite, or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    // A new sprite object for every sprite, in atlas order.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;
    void Destroy() override;

  private:
    std::vector<Entry> sprites_;
};

}  // namespace engine

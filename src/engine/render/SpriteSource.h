#pragma once
// Where renderers get sprite art: encoded image bytes (PNG, JPG) by sprite name,
// optionally a region of a larger sheet.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine::render {

struct SpriteImage {
    std::string sheet;  // key of the encoded image; sprites of one sheet share it
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    bool hasRegion = false;
    Rect region;  // pixels of the sheet, origin top-left, when hasRegion
};

class SpriteSource {
  public:
    virtual ~SpriteSource() = default;
    // Fills `out` for `name`; false when there is no such sprite.
    virtual bool Find(std::string_view name, SpriteImage& out) = 0;
    // Changes whenever a sprite not found before may now be found (art arrived).
    virtual std::uint64_t Revision() const { return 0; }
};

// Sprites kept in memory, registered by name.
class SpriteRegistry : public SpriteSource {
  public:
    // A sprite that is a whole image.
    void Add(const std::string& name, std::vector<unsigned char> bytes);
    // A sprite that is a region of a sheet added with AddSheet.
    void AddSheet(const std::string& sheet, std::vector<unsigned char> bytes);
    void AddRegion(const std::string& name, const std::string& sheet, Rect region);
    bool Find(std::string_view name, SpriteImage& out) override;

  private:
    std::map<std::string, SpriteImage, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>, std::less<>> sheets_;
};

// Sprites the game makes while it runs from PNG bytes (the atlas of a
// downloaded bundle, a downloaded picture). Every renderer looks a name up here
// before its own source, so an image shows one by naming it. An entry lives as
// long as the RuntimeSprite that registered it; renderers free its texture once
// it is gone. Main thread only.
class RuntimeSprite {
  public:
    // Registers `png` under `name`, in place of an earlier sprite of that name.
    // Null (logged, nothing registered) when the bytes are not a whole PNG.
    static std::shared_ptr<RuntimeSprite> FromPng(std::string name,
                                                  std::span<const std::uint8_t> png);
    // Unregisters, unless a later sprite has taken the name.
    ~RuntimeSprite();
    RuntimeSprite(const RuntimeSprite&) = delete;
    RuntimeSprite& operator=(const RuntimeSprite&) = delete;

    const std::string& Name() const { return name_; }

    // The registered sprites. Their sheet keys are never reused, so a
    // renderer's texture of a sheet key stays right for as long as the key is held.
    static SpriteSource& Registry();
    // True while a registered sprite uses the sheet key.
    static bool HoldsSheet(std::string_view sheet);

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    // Made by FromPng only.
    RuntimeSprite(Key, std::string name, std::string sheet)
        : name_(std::move(name)), sheet_(std::move(sheet)) {}

  private:
    std::string name_;
    std::string sheet_;
};

// True when `bytes` are a PNG whose chunks are whole and whose image data
// inflates to the size its header gives; else false with the reason in `why`.
bool IsWholePng(std::span<const std::uint8_t> bytes, std::string& why);

}  // namespace engine::render

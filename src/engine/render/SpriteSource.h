#pragma once
// Where renderers get sprite art: encoded image bytes (PNG, JPG) by sprite name,
// optionally a region of a larger sheet.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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

}  // namespace engine::render

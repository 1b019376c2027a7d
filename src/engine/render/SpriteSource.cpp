#include "engine/render/SpriteSource.h"

namespace engine::render {

void SpriteRegistry::Add(const std::string& name, std::vector<unsigned char> bytes) {
    auto shared = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
    sprites_[name] = SpriteImage{name, shared, false, {}};
}

void SpriteRegistry::AddSheet(const std::string& sheet, std::vector<unsigned char> bytes) {
    sheets_[sheet] = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
}

void SpriteRegistry::AddRegion(const std::string& name, const std::string& sheet, Rect region) {
    auto it = sheets_.find(sheet);
    sprites_[name] = SpriteImage{sheet, it == sheets_.end() ? nullptr : it->second, true, region};
}

bool SpriteRegistry::Find(std::string_view name, SpriteImage& out) {
    auto it = sprites_.find(name);
    if (it == sprites_.end() || !it->second.bytes) return false;
    out = it->second;
    return true;
}

}  // namespace engine::render

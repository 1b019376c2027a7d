#pragma once
// Sprite art for the renderer from the loaded asset bundles: an image's sprite
// name is looked up in every loaded bundle, its sprites and then its sprite
// atlases; what is found is kept. Names that two bundles share ("1" is both a
// background and a stream piece) are told apart by naming the bundle:
// "<bundle key>:<sprite>" (Qualified) is looked up in that bundle only.

#include <map>
#include <string>

#include "engine/render/SpriteSource.h"

namespace GameFrameWork::AssetHelper {

class BundleSpriteSource final : public engine::render::SpriteSource {
  public:
    bool Find(std::string_view name, engine::render::SpriteImage& out) override;
    // The name of sprite `sprite` of the bundle `fileName`/`bundleName` alone.
    static std::string Qualified(std::string_view fileName, std::string_view bundleName,
                                 std::string_view sprite);
    // The number of bundles registered: a bundle that arrives may hold missed sprites.
    std::uint64_t Revision() const override;

  private:
    std::map<std::string, engine::render::SpriteImage, std::less<>> found_;
    // Names not found, with the loaded bundles they were searched in.
    std::map<std::string, std::string, std::less<>> missed_;
};

}  // namespace GameFrameWork::AssetHelper

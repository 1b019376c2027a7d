#pragma once
// Sprite art for the renderer from the loaded asset bundles: an image's sprite
// name is looked up in every loaded bundle (its sprites and sprite atlases).

#include <map>
#include <set>
#include <string>

#include "engine/render/SpriteSource.h"

namespace GameFrameWork::AssetHelper {

class BundleSpriteSource final : public engine::render::SpriteSource {
public:
    bool Find(std::string_view name, engine::render::SpriteImage& out) override;

private:
    std::map<std::string, engine::render::SpriteImage, std::less<>> found_;
    std::set<std::string, std::less<>> reported_;  // missing names logged once
};

}  // namespace GameFrameWork::AssetHelper

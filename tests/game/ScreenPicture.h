#pragma once
// A picture of the frame on screen, drawn offscreen with the game's sprites, for
// the tests that look at a screen.

#include <optional>
#include <string>

#include "engine/sdl/Window.h"
#include "framework/assets/BundleSpriteSource.h"
#include "support/TestRuntime.h"

namespace gametest {

// Draws the frame into `dir`/`name` (540 x 960), keeps it when FLASKWISE_KEEP_SHOT
// asks, and reads it back; nothing when it did not draw.
inline std::optional<engine::sdl::Picture> DrawScreen(engine::Runtime& runtime,
                                                      const std::string& dir,
                                                      const std::string& name) {
    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
    engine::sdl::OffscreenDef def;
    def.sprites = &sprites;
    const std::string png = dir + "/" + name;
    if (!engine::sdl::RenderToPng(runtime, png, 0, def)) return std::nullopt;
    testsupport::KeepPicture(png, name);
    return engine::sdl::LoadPicture(png);
}

}  // namespace gametest

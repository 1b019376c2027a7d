#pragma once
// The SDL2 renderer back end: draws a draw list with an SDL_Renderer (a window's
// or a software one on a surface): images as sprites or flat colour, fills and
// rotation as triangles, text with SDL2_ttf, scroll-view clipping as clip rects.
// The picture is kept from frame to frame (in the target itself, or in a
// texture copied to it), so that a frame where little changed redraws only
// those pixels.
// This header names SDL types only by declaration; SDL itself stays inside engine/sdl.

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSource.h"

struct SDL_Renderer;

namespace engine::sdl {

// The font the game's texts use unless told otherwise.
inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class SdlRenderer : public render::Renderer {
  public:
    // `renderer` must outlive this object; `sprites` (may be null) too.
    SdlRenderer(SDL_Renderer* renderer, std::string fontPath, render::SpriteSource* sprites);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the target, then draws the list letterboxed into it (no present).
    void Draw(const render::DrawList& list) override;
    // Draws the list again only where `changes` (against the list drawn last)
    // shows in pixels, over the picture kept from the frames before; the whole
    // list when they change all of it or the target's size changed. The target
    // then holds the whole picture (no present).
    void Draw(const render::DrawList& list, const render::ItemChanges& changes) override;
    void SetSprites(render::SpriteSource* sprites);
    // The mapping used by the last Draw (for turning mouse pixels into canvas units).
    const render::Viewport& LastViewport() const;

    Color backgroundColor{0, 0, 0, 1};  // the canvas
    Color letterboxColor{0, 0, 0, 1};   // the bars around it

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl

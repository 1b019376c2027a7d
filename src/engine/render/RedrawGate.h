#pragma once
// Whether a frame needs drawing: a digest of everything a draw list shows
// (placement, colour, clipping, sprite and text, fill) is compared with the
// last frame drawn. A screen where nothing moves is drawn once, then left on
// the display until something changes.

#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine::render {

// A 64-bit digest of what `list` shows; equal lists give equal digests.
std::uint64_t LookDigest(const DrawList& list);

class RedrawGate {
  public:
    // True when `list` (with `extra`, anything else the picture depends on, such
    // as the sprites available) differs from the last frame that was let through,
    // or when Invalidate was called since; that frame is then the last one.
    bool Changed(const DrawList& list, std::uint64_t extra = 0);
    // The next frame is drawn whatever it shows (the window was resized or uncovered).
    void Invalidate() { valid_ = false; }

  private:
    std::uint64_t last_ = 0;
    bool valid_ = false;
};

}  // namespace engine::render

#pragma once
// Whether a frame needs drawing, and which of its items: a digest of everything
// each item of a draw list shows (placement, colour, clipping, sprite and text,
// fill, material) is compared with the last frame drawn. Placement is compared
// in whole pixels of the target and colour in the target's 8 bits, so an ease
// that moves by less than a pixel, or a fade by less than 1/255, draws nothing.
// A screen where nothing moves is drawn once, then left on the display until
// something changes.

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::render {

// Which items of a frame differ from the frame drawn before it.
struct ItemChanges {
    bool all = true;                  // everything: the frame has nothing to build on
    std::vector<std::uint8_t> items;  // otherwise: 1 for each item (by index) that changed
};

class RedrawGate {
  public:
    // True when `list`, seen on a target of `pixelsPerUnit` (with `extra`,
    // anything else the picture depends on, such as the sprites available),
    // differs from the last frame that was let through, or when Invalidate was
    // called since; that frame is then the last one, and Changes tells what
    // differs. The default scale is the canvas at its own size.
    bool Changed(const DrawList& list, float pixelsPerUnit = 1, std::uint64_t extra = 0);
    // What the last frame let through changed against the one before it: all of
    // it on the first frame, after Invalidate, a new scale or `extra`, or when
    // items came or went; else the items that changed.
    const ItemChanges& Changes() const { return changes_; }
    // The next frame is drawn whole, whatever it shows (the window was resized or uncovered).
    void Invalidate() { valid_ = false; }

  private:
    std::vector<std::uint64_t> last_, next_;  // digests of the items, last frame drawn and now
    std::uint64_t lastFrame_ = 0;             // canvas, scale and `extra` of the last frame
    bool valid_ = false;
    ItemChanges changes_;
};

}  // namespace engine::render

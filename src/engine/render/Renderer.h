#pragma once
// The renderer interface, and the mapping between canvas units and the pixels
// of a target: the portrait canvas scaled to fit, letterboxed, centred.

#include <cstdint>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RedrawGate.h"

namespace engine::render {

struct Viewport {
    float scale = 1;  // pixels per canvas unit
    float offsetX = 0, offsetY = 0;
    int pixelWidth = 0, pixelHeight = 0;
    float canvasWidth = 1080, canvasHeight = 1920;

    // Canvas units (y up) to target pixels (y down), and back.
    Vector2 ToPixel(Vector2 p) const {
        return {offsetX + p.x * scale, offsetY + (canvasHeight - p.y) * scale};
    }
    Vector2 ToCanvas(Vector2 px) const {
        return {(px.x - offsetX) / scale, canvasHeight - (px.y - offsetY) / scale};
    }
};

Viewport Letterbox(float canvasWidth, float canvasHeight, int pixelWidth, int pixelHeight);

// What a target shows of a drawn item, shared by the renderers and by the
// redraw gate's comparison, so that the gate sees a change exactly when the
// drawn picture changes.
// A colour channel (0 to 1) as the target stores it.
std::uint8_t ChannelByte(float v);
// The pixel size of the letters of text `d` on a target of `pixelsPerUnit`.
int TextPixelSize(const DrawItem& d, float pixelsPerUnit);
// The width in pixels at which text `d` breaks its lines; 0 when it does not wrap.
int TextWrapPixels(const DrawItem& d, float pixelsPerUnit);

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws the list into the whole target, letterboxed.
    virtual void Draw(const DrawList& list) = 0;
    // Draws the list over the one drawn before it, which `changes` compares it with
    // (RedrawGate::Changes): the target then shows the whole list.
    virtual void Draw(const DrawList& list, const ItemChanges& changes) = 0;
};

}  // namespace engine::render

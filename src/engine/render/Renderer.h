#pragma once
// The renderer interface, and the mapping between canvas units and the pixels
// of a target: the portrait canvas scaled to fit, letterboxed, centred.

#include "engine/Math.h"
#include "engine/render/DrawList.h"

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

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws the list into the whole target, letterboxed.
    virtual void Draw(const DrawList& list) = 0;
};

}  // namespace engine::render

/*
 * Fits a canvas into a pixel target and rounds what a drawn item shows to the target's whole
 * values. Letterbox fills the Viewport that ToPixel and ToCanvas then map through.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

// The smaller ratio wins so both sides fit: 1080x1920 on 1920x1080 gives scale 0.5625 and offsetX
// 656.25. An empty size returns early with scale 1.
Viewport Letterbox(float canvasWidth, float canvasHeight, int pixelWidth, int pixelHeight) {
    Viewport v;
    v.pixelWidth = pixelWidth;
    v.pixelHeight = pixelHeight;
    v.canvasWidth = canvasWidth;
    v.canvasHeight = canvasHeight;
    if (canvasWidth <= 0 || canvasHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return v;
    v.scale = std::min(static_cast<float>(pixelWidth) / canvasWidth,
                       static_cast<float>(pixelHeight) / canvasHeight);
    v.offsetX = (static_cast<float>(pixelWidth) - canvasWidth * v.scale) / 2;
    v.offsetY = (static_cast<float>(pixelHeight) - canvasHeight * v.scale) / 2;
    return v;
}

std::uint8_t ChannelByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int TextPixelSize(const DrawItem& d, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(d.fontSize * d.textScale * pixelsPerUnit)), 1,
                      512);
}

int TextWrapPixels(const DrawItem& d, float pixelsPerUnit) {
    if (!d.wrap) return 0;
    // At least 1, since 0 means no wrapping.
    return std::max(1,
                    static_cast<int>(d.local.width * std::max(1e-6f, pixelsPerUnit * d.scale.x)));
}

}  // namespace engine::render

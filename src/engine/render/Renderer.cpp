#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine::render {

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

}  // namespace engine::render

#pragma once
// Where a text's words lie on screen as the pictures draw them: its glyphs laid
// out with the drawn font, at the half size of the pictures of docs/screens.

#include <algorithm>
#include <optional>

#include "engine/SceneObject.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"

namespace gametest {

// Lays every text out with the drawn font while it lives.
class DrawnFont {
  public:
    DrawnFont() : metrics_(engine::sdl::kDefaultFont) {
        metrics_.SetPixelsPerUnit(0.5f);
        engine::ui::SetFontMetrics(&metrics_);
    }
    ~DrawnFont() { engine::ui::SetFontMetrics(nullptr); }
    DrawnFont(const DrawnFont&) = delete;
    DrawnFont& operator=(const DrawnFont&) = delete;

  private:
    engine::sdl::TtfFontMetrics metrics_;
};

// The world rect the glyphs of `node`'s text cover; nothing without a text or a glyph.
inline std::optional<engine::Rect> WordsRect(engine::SceneObject& node) {
    auto* text = node.GetComponent<engine::ui::Text>();
    if (!text || text->Mesh().vertices.empty()) return std::nullopt;
    const auto toWorld = engine::ui::GeometryOf(node).toWorld;
    engine::Vector2 low = toWorld.Apply(text->Mesh().vertices.front().position), high = low;
    for (const auto& v : text->Mesh().vertices) {
        const engine::Vector2 p = toWorld.Apply(v.position);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// Whether `inner` lies inside `outer` shrunk by `margin` on every side.
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float margin = 0) {
    return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
           inner.x + inner.width <= outer.x + outer.width - margin &&
           inner.y + inner.height <= outer.y + outer.height - margin;
}

}  // namespace gametest

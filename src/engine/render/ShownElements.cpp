/*
 * Turns a draw list into the rectangles a user can read or tap. ShownElements walks the items in
 * drawing order, measures texts by their glyph vertices and credits pictures to the nearest
 * tappable parent, then clips, filters and removes duplicates. TappableFrom walks the same list
 * from the end to find where the topmost full-canvas tap catcher sits.
 */
#include "engine/render/ShownElements.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Events.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

namespace engine::render {

namespace {

// A picture over this share of the canvas is a mask or a backdrop.
constexpr float kCoverShare = 0.8f;

}  // namespace

bool Tappable(const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (dynamic_cast<ui::PointerClickHandler*>(o.ComponentAt(i))) return true;
    return false;
}

// Counts an object as holding itself; a null `inner` gives false.
bool Holds(const SceneObject* outer, const SceneObject* inner) {
    for (const SceneObject* o = inner; o; o = o->Parent())
        if (o == outer) return true;
    return false;
}

// Rectangles that do not meet would give a negative size, so it is cut to 0: x spans 0 to 10 and
// 20 to 25 give x0 20, x1 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::vector<ShownElement> ShownElements(const DrawList& list) {
    std::vector<ShownElement> out;
    const float canvas = list.canvasWidth * list.canvasHeight;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        ShownElement e;
        e.object = item.object;
        e.drawn = i;
        if (item.kind == DrawKind::Text) {
            auto* text = item.object->GetComponent<ui::Text>();
            if (!text || item.color.a < 0.05f) continue;
            const auto& vertices = text->Mesh().vertices;
            if (vertices.empty()) continue;
            // The bounds start inside out, so the first vertex replaces them.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const auto& v : vertices) {
                const Vector2 p = item.toWorld.Apply(v.position);
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            e.rect = {x0, y0, x1 - x0, y1 - y0};
            e.text = true;
        } else {
            // A picture stands for the nearest tappable holding it (a toggle's
            // own image may be clear while its knob and track show).
            SceneObject* tap = item.object;
            while (tap && !Tappable(*tap)) tap = tap->Parent();
            // Skips pictures with no tappable parent and nearly clear ones; a later, visible
            // picture of the same tappable can still stand for it.
            if (!tap || item.color.a < 0.05f) continue;
            e.object = tap;
            e.rect = ui::WorldRect(*tap);
        }
        if (item.clipped) e.rect = Intersect(e.rect, item.clip);
        if (e.rect.width <= 1 || e.rect.height <= 1) continue;
        // On a 1080x1920 canvas this drops a full-width element taller than 1536. It is tested
        // after clipping, so a large picture cut to a small area stays.
        if (e.rect.width * e.rect.height > kCoverShare * canvas) continue;
        // The first item of an object wins, so a button's own text drawn after its picture adds
        // nothing and `drawn` keeps the earlier index.
        if (std::any_of(out.begin(), out.end(),
                        [&](const ShownElement& o) { return o.object == e.object; }))
            continue;
        out.push_back(e);
    }
    return out;
}

size_t TappableFrom(const DrawList& list) {
    const float canvas = list.canvasWidth * list.canvasHeight;
    // Counting down with the decrement inside the test lets the unsigned index reach 0 without
    // wrapping; an empty list skips the loop.
    for (size_t i = list.items.size(); i-- > 0;) {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawKind::Image) continue;
        auto* graphic = item.object->GetComponent<ui::Graphic>();
        if (graphic && graphic->raycastTarget &&
            item.bounds.width * item.bounds.height > kCoverShare * canvas)
            return i + 1;
    }
    return 0;
}

}  // namespace engine::render

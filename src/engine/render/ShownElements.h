#pragma once
// The tappable and text elements a frame shows, measured on its draw list: a
// text by its laid-out glyphs, a tappable by its drawn picture. What the screens'
// overlap checks and the desktop notice's placing look at.

#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class SceneObject;
}

namespace engine::render {

struct ShownElement {
    SceneObject* object = nullptr;
    Rect rect;
    bool text = false;
    size_t drawn = 0;  // its place in the frame's draw list
};

// Whether a component of `object` takes pointer clicks.
bool Tappable(const SceneObject& object);
// Whether `outer` is `inner` or one of its parents.
bool Holds(const SceneObject* outer, const SceneObject* inner);
// The overlap of two rectangles (empty: zero width or height).
Rect Intersect(const Rect& a, const Rect& b);

// The frame's tappable and text elements, in drawing order, one a node (a
// tappable picture and its own text are one); masks and backdrops are left out.
// Texts are measured with the font metrics installed.
std::vector<ShownElement> ShownElements(const DrawList& list);

// The place in `list` after the last picture over the whole canvas that takes
// taps (a screen's backdrop or the dim of a pop-up): nothing drawn before it can
// be tapped. No such picture: 0.
size_t TappableFrom(const DrawList& list);

}  // namespace engine::render

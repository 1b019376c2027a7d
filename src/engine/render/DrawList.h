#pragma once
// What a frame shows: every visible image and text of the UI model, bottom-most
// first, with world placement, final colour, fill and clipping. Built without
// any window code; a renderer back end turns it into pixels.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicList.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace engine::render {

enum class DrawKind { Image, Text };

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    SceneObject* object = nullptr;  // valid until the scene changes
    ui::Affine toWorld;             // the node's own space to canvas units
    Rect local;                     // its rectangle in its own space
    Vector2 corners[4];             // world: bottom-left, bottom-right, top-right, top-left
    Rect bounds;                    // axis-aligned world bounds
    float rotation = 0;             // degrees, counter-clockwise
    Vector2 scale{1, 1};            // world scale of the node's axes
    Color color;                    // with the canvas groups' alpha
    bool clipped = false;
    Rect clip;                  // world bounds of `clipShape`, when clipped
    ui::ClipPolygon clipShape;  // the region that shows, when clipped
    bool gray = false;          // the grey material: drawn desaturated
    // The guide mask's material: the rectangle darkened in `color` but for a clear
    // circle of `holeRadius` around `holeCentre`, both in the node's own space.
    bool hole = false;
    Vector2 holeCentre;
    float holeRadius = 0;
    // Image: `sprite` empty draws flat colour.
    const std::string* sprite = nullptr;
    ui::ImageType imageType = ui::ImageType::Simple;
    ui::FillMethod fillMethod = ui::FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    const ui::Material* material = nullptr;  // none: drawn plainly
    // Text: a plain one as the UI model laid it out (its lines broken, `wrap`
    // off); a rich one as written, wrapped between words by the renderer.
    const std::string* text = nullptr;
    float fontSize = 14;  // canvas units, with the node's vertical scale
    float textScale = 1;  // the share of its sizes the layout fitted it to
    ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
    ui::FontStyle fontStyle = ui::FontStyle::Normal;
    bool wrap = true;
    float lineSpacing = 1;

    bool IsFilled() const { return kind == DrawKind::Image && imageType == ui::ImageType::Filled; }
};

struct DrawList {
    std::vector<DrawItem> items;
    float canvasWidth = 1080;
    float canvasHeight = 1920;
};

// Whether a text element without text is an item of the list: a renderer
// draws none; a look at what labels a frame shows keeps them (an empty label).
enum class EmptyTexts { Skip, Keep };

// Builds draw lists; keeps its buffers so a steady frame allocates nothing.
class DrawListBuilder {
  public:
    // Applies the layouts, then fills `out` with what `runtime`'s scene shows.
    // Invisible items (alpha 0, empty fill, empty text unless kept, clipped
    // away) are left out.
    void Build(const Runtime& runtime, DrawList& out, EmptyTexts empty = EmptyTexts::Skip);

  private:
    std::vector<ui::GraphicNode> graphics_;
};

}  // namespace engine::render

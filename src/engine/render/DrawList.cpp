/*
 * Flattens the UI model into a list of draw items that a renderer can go through in order. One
 * pass applies the layouts, gathers the graphic nodes, then turns each node into an item with its
 * placement, colour and clip, dropping those that would show nothing. Items point at strings and
 * materials held by the graphics rather than copying them, so a list must be used before those
 * change.
 */
#include "engine/render/DrawList.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::render {

namespace {

// Strict comparisons, so rectangles that only touch do not overlap: spans 0 to 10 and 10 to 20
// fail at 10 < 10.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

void DrawListBuilder::Build(const Runtime& runtime, DrawList& out, EmptyTexts empty) {
    // Must come before the gathering, which reads the geometry the layouts settle.
    ui::RebuildLayouts();
    ui::GatherGraphics(runtime, graphics_);
    ui::NodeGeometry canvas = ui::CanvasGeometry();
    out.canvasWidth = canvas.local.width;
    out.canvasHeight = canvas.local.height;
    out.items.clear();
    for (const ui::GraphicNode& n : graphics_) {
        DrawItem d;
        d.object = n.object;
        d.toWorld = n.geometry.toWorld;
        d.local = n.geometry.local;
        const Rect& r = d.local;
        d.corners[0] = d.toWorld.Apply({r.x, r.y});
        d.corners[1] = d.toWorld.Apply({r.x + r.width, r.y});
        d.corners[2] = d.toWorld.Apply({r.x + r.width, r.y + r.height});
        d.corners[3] = d.toWorld.Apply({r.x, r.y + r.height});
        d.bounds = ui::BoundsOf(d.corners);
        d.rotation = d.toWorld.RotationDegrees();
        d.scale = d.toWorld.ScaleFactors();
        d.color = n.graphic->color;
        d.material = n.graphic->material.get();
        d.gray = d.material && d.material->shader == ui::kGrayShader;
        if (d.material && d.material->shader == ui::kGuideMaskShader) {
            const auto c = d.material->GetVector("_Center");
            d.hole = true;
            d.holeCentre = {c[0], c[1]};
            d.holeRadius = d.material->GetFloat("_Silder");
        }
        // Applied before the alpha test below, so a group faded to 0 drops its graphics too; 0.5
        // in a group at 0.5 gives 0.25.
        d.color.a *= n.alpha;
        d.clipped = n.clipped;
        d.clip = n.clip;
        d.clipShape = n.clipShape;
        if (d.color.a <= 0 || r.width == 0 || r.height == 0) continue;
        // A coarse test on bounding rectangles: an item that passes may still lie partly or wholly
        // outside `clipShape`, which goes along with it for the exact cut.
        if (d.clipped && (d.clip.width <= 0 || d.clip.height <= 0 || !Overlaps(d.clip, d.bounds)))
            continue;
        if (n.graphic->Role() == ui::UiRole::Image) {
            auto* img = static_cast<const ui::Image*>(n.graphic);
            d.kind = DrawKind::Image;
            d.sprite = &img->sprite;
            d.imageType = img->type;
            d.fillMethod = img->fillMethod;
            d.fillOrigin = img->fillOrigin;
            d.fillAmount = img->fillAmount;
            d.fillClockwise = img->fillClockwise;
            d.preserveAspect = img->preserveAspect;
            // The amount counts only for the filled type; a simple image with amount 0 stays in
            // the list.
            if (d.IsFilled() && d.fillAmount <= 0) continue;
        } else if (n.graphic->Role() == ui::UiRole::Text) {
            auto* txt = static_cast<ui::Text*>(n.graphic);
            if (txt->fontSize <= 0 || (txt->text.empty() && empty == EmptyTexts::Skip)) continue;
            d.kind = DrawKind::Text;
            d.text = &txt->text;
            d.fontSize = static_cast<float>(txt->fontSize) * d.scale.y;
            d.alignment = txt->alignment;
            d.fontStyle = txt->fontStyle;
            d.lineSpacing = txt->lineSpacing;
            d.wrap = txt->wrap;
            if (!txt->text.empty()) {
                const ui::TextMesh& laid = txt->Mesh();  // laid out again only when changed
                // The broken lines replace the source string, and wrapping goes off with them so
                // that they are not broken twice. Without laid-out lines the item keeps the raw
                // text and its own wrap setting.
                if (!laid.lines.empty()) d.text = &laid.lines;
                d.textScale = laid.scale;
                d.wrap = laid.lines.empty() && txt->wrap;
            }
        } else {
            continue;  // a graphic kind no renderer knows
        }
        out.items.push_back(d);
    }
}

}  // namespace engine::render

/*
 * Flattens the scene tree into a sorted list of drawable nodes and tests points against them.
 * GatherGraphics starts Visit at every root with a Walk holding the canvas defaults; Visit updates
 * its own copy from the node's components, records the node's graphics and hands the copy on to
 * the children. A sort then puts the list in drawing order. HitsNode works on a finished entry
 * alone, using the geometry and clip stored there.
 */
#include "engine/ui/GraphicList.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// State inherited down the tree. It is passed by value, so what a node changes reaches its
// descendants but not its siblings.
struct Walk {
    NodeGeometry geometry;
    bool clipped = false;
    ClipPolygon clip;
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    int layer = 0, order = 0;
    std::uint32_t canvas = 0;
    bool inCanvas = false;
};

// An inactive or dying node drops its whole subtree and uses up no tree index. `index` is shared
// by reference across the walk, so numbers rise parent first, then children in order.
void Visit(SceneObject* o, Walk w, std::uint32_t& index, std::vector<GraphicNode>& out) {
    if (!o->ActiveSelf() || o->IsDestroyPending()) return;
    std::uint32_t mine = index++;
    w.geometry = ChildGeometry(w.geometry, o->Transform());
    // Settings of this node first, so its own graphic sorts and fades with them.
    // One cast per component: the role says what it is.
    bool hasGraphic = false;
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (c->IsDestroyPending() || !c->Enabled()) continue;
        auto* u = UiComponent::Of(c);
        if (!u) continue;
        switch (u->Role()) {
            case UiRole::Canvas: {
                auto* canvas = static_cast<Canvas*>(u);
                // A nested canvas without overrideSorting leaves the layer, order and canvas index
                // of the outer one in force.
                if (!w.inCanvas || canvas->overrideSorting) {
                    w.layer = canvas->sortingLayer;
                    w.order = canvas->sortingOrder;
                    w.canvas = mine;
                }
                w.inCanvas = true;
                break;
            }
            case UiRole::Group: {
                auto* group = static_cast<CanvasGroup*>(u);
                // Groups multiply: 0.5 inside 0.5 gives 0.25, and one group with a flag off turns
                // it off below. With ignoreParentGroups the inner group starts afresh, so the same
                // node gets 0.5.
                if (group->ignoreParentGroups) {
                    w.alpha = group->alpha;
                    w.interactable = group->interactable;
                    w.blocks = group->blocksRaycasts;
                } else {
                    w.alpha *= group->alpha;
                    w.interactable = w.interactable && group->interactable;
                    w.blocks = w.blocks && group->blocksRaycasts;
                }
                break;
            }
            case UiRole::Mask: {
                const Rect& r = w.geometry.local;
                // Corner order matters: OfCorners expects bottom-left, bottom-right, top-right,
                // top-left.
                const Vector2 c[4] = {w.geometry.toWorld.Apply({r.x, r.y}),
                                      w.geometry.toWorld.Apply({r.x + r.width, r.y}),
                                      w.geometry.toWorld.Apply({r.x + r.width, r.y + r.height}),
                                      w.geometry.toWorld.Apply({r.x, r.y + r.height})};
                const ClipPolygon mine = ClipPolygon::OfCorners(c);
                // The default clip has no points, so the first mask must replace it; later masks
                // cut it down.
                w.clip = w.clipped ? w.clip.Intersect(mine) : mine;
                w.clipped = true;
                break;
            }
            case UiRole::Image:
            case UiRole::Text:
                hasGraphic = true;
                break;
            default:
                break;
        }
    }
    // A second pass, because a group or mask may come after the graphic in the component list and
    // still has to affect it.
    for (size_t i = 0; hasGraphic && i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (c->IsDestroyPending() || !c->Enabled()) continue;
        auto* u = UiComponent::Of(c);
        if (!u || (u->Role() != UiRole::Image && u->Role() != UiRole::Text)) continue;
        auto* g = static_cast<Graphic*>(u);
        GraphicNode n;
        n.graphic = g;
        n.object = o;
        n.geometry = w.geometry;
        n.clipped = w.clipped;
        n.clipShape = w.clip;
        n.clip = w.clip.Bounds();
        n.alpha = w.alpha;
        n.interactable = w.interactable;
        n.blocksRaycasts = w.blocks;
        n.sortingLayer = w.layer;
        n.sortingOrder = w.order;
        n.canvasIndex = w.canvas;
        n.treeIndex = mine;
        // The list size before the push is unique per entry and puts a parent's graphics before
        // those of its children.
        n.sequence = static_cast<std::uint32_t>(out.size());
        out.push_back(n);
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) Visit(o->Child(i), w, index, out);
}

}  // namespace

void GatherGraphics(const Runtime& runtime, std::vector<GraphicNode>& out) {
    out.clear();
    std::uint32_t index = 0;
    Walk root;
    root.geometry = CanvasGeometry();
    // Children start from the canvas space; ChildGeometry composes from there.
    for (size_t i = 0; i < runtime.RootCount(); ++i) Visit(runtime.Root(i), root, index, out);
    // std::sort with a unique last key: a steady order without a temporary buffer.
    std::sort(out.begin(), out.end(), [](const GraphicNode& a, const GraphicNode& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Keeps canvases of equal layer and order apart: an entry of canvas 0 with sequence 9
        // still comes before one of canvas 3 with sequence 4.
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex < b.canvasIndex;
        return a.sequence < b.sequence;
    });
}

// Tests shape only; raycastTarget, interactable and blocksRaycasts are left to the caller. The
// point is taken back into the node's own space, where the rectangle is upright even if the node
// is rotated.
bool HitsNode(const GraphicNode& node, Vector2 world) {
    if (node.clipped && !node.clipShape.Contains(world)) return false;
    return node.geometry.local.Contains(node.geometry.toWorld.Inverse().Apply(world));
}

}  // namespace engine::ui

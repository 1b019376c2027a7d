#pragma once
// Every visible graphic of the scene in drawing order, with what drawing and
// hit tests need: world placement, clipping, group alpha and input flags.
// Drawing order: canvas sorting layer, then sorting order, then tree order.

#include <cstdint>
#include <vector>

#include "engine/ui/Geometry.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Graphic;

struct GraphicNode {
    Graphic* graphic = nullptr;     // owned by the scene; valid until the scene changes
    SceneObject* object = nullptr;  // the graphic's owner
    NodeGeometry geometry;
    bool clipped = false;   // inside a RectMask: only `clipShape` shows
    Rect clip;              // world bounds of `clipShape`, when clipped
    ClipPolygon clipShape;  // the masks' (possibly rotated) rectangles, overlapped
    float alpha = 1;        // product of the canvas groups above
    bool interactable = true;
    bool blocksRaycasts = true;
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::uint32_t canvasIndex = 0;  // tree index of the sorting canvas
    std::uint32_t treeIndex = 0;    // of the owner
    std::uint32_t sequence = 0;     // gathering order (tree order, then component order)
};

// Fills `out` (cleared first) with the active, enabled graphics of the scene of
// `runtime`, bottom-most first. Reusing `out` keeps a steady frame free of allocation.
void GatherGraphics(const Runtime& runtime, std::vector<GraphicNode>& out);

// True when the world point is inside the node's rectangle and its clip.
bool HitsNode(const GraphicNode& node, Vector2 world);

}  // namespace engine::ui

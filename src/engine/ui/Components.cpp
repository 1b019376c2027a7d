/*
 * Implements copying for the canvas, group, mask, image and text components, the group check for
 * input, and the text mesh cache. Each CopyTo adds a fresh component to the target and carries any
 * settings over field by field, so a new setting must be added there too or copies keep its
 * default. Text::Mesh refills the mesh through OnPopulateMesh only when it is marked dirty or
 * something it was built from has changed.
 */
#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

Component* Canvas::CopyTo(SceneObject& copy) const {
    auto* c = copy.AddComponent<Canvas>();
    c->sortingLayer = sortingLayer;
    c->sortingOrder = sortingOrder;
    c->overrideSorting = overrideSorting;
    return c;
}

Component* CanvasGroup::CopyTo(SceneObject& copy) const {
    auto* g = copy.AddComponent<CanvasGroup>();
    g->alpha = alpha;
    g->interactable = interactable;
    g->blocksRaycasts = blocksRaycasts;
    g->ignoreParentGroups = ignoreParentGroups;
    return g;
}

Component* RectMask::CopyTo(SceneObject& copy) const {
    return copy.AddComponent<RectMask>();
}

bool GroupsAllowInteraction(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->Parent()) {
        auto* group = o->GetComponent<CanvasGroup>();
        // A disabled group is passed over whole, its ignoreParentGroups included.
        if (!group || !group->Enabled()) continue;
        // Tested before ignoreParentGroups, so a group that is off blocks even when it cuts the
        // chain. An interactable, chain-cutting group below a non-interactable one gives true: the
        // walk ends before reaching the upper group.
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) return true;
    }
    return true;
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Component* Image::CopyTo(SceneObject& copy) const {
    auto* i = copy.AddComponent<Image>();
    CopyGraphic(*i);
    i->sprite = sprite;
    i->type = type;
    i->fillMethod = fillMethod;
    i->fillOrigin = fillOrigin;
    i->fillAmount = fillAmount;
    i->fillClockwise = fillClockwise;
    i->preserveAspect = preserveAspect;
    return i;
}

Rect Text::LocalRect() const {
    return GeometryOf(*Owner()).local;
}

const TextMesh& Text::Mesh() {
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
    TextSettings st{
        static_cast<float>(fontSize), static_cast<int>(alignment), wrap, lineSpacing, color, bold};
    Rect r = LocalRect();
    // The rectangle is in local space, so moving or turning the text keeps the mesh, while a new
    // size or pivot rebuilds it.
    bool same = meshText_ == text && st.fontSize == meshSettings_.fontSize &&
                st.alignment == meshSettings_.alignment && st.wrap == meshSettings_.wrap &&
                st.lineSpacing == meshSettings_.lineSpacing && st.color == meshSettings_.color &&
                st.bold == meshSettings_.bold && r == meshRect_ &&
                meshMetrics_ == FontMetricsGeneration();
    if (meshDirty_ || !same) {
        meshDirty_ = false;
        meshMetrics_ = FontMetricsGeneration();
        // Stored before the call below, since OnPopulateMesh reads these members.
        meshText_ = text;
        meshSettings_ = st;
        meshRect_ = r;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
    }
    return mesh_;
}

void Text::OnPopulateMesh(TextMesh& mesh) {
    BuildTextMesh(meshText_, meshSettings_, meshRect_, mesh);
}

Component* Text::CopyTo(SceneObject& copy) const {
    auto* t = copy.AddComponent<Text>();
    CopyGraphic(*t);
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->fontStyle = fontStyle;
    t->wrap = wrap;
    t->lineSpacing = lineSpacing;
    return t;
}

}  // namespace engine::ui

/*
 * Maps type names used in layouts to builders that add the matching component to a scene object
 * and copy its settings out of the layout's fields. Widgets without settings are just added;
 * numbers and flags fall back to a default when their key is absent; links to other nodes arrive
 * through a callback. Registration has to run before a layout using these names is instantiated.
 * The name and key strings are the contract with the layout data, so renaming a class or field in
 * code must leave them as they are.
 */
#include "framework/ui/WidgetLayoutTypes.h"

#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"
#include "framework/listview/VNLoopListView.h"
#include "framework/ui/CustomButton.h"
#include "framework/ui/CustomDrag.h"
#include "framework/ui/CustomLayerShow.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/EffectStateCtrl.h"
#include "framework/ui/FallLoop.h"
#include "framework/ui/GuideCtrl.h"
#include "framework/ui/PageViewCtrl.h"
#include "framework/ui/ScrollTemplate.h"
#include "framework/ui/SkeletonEventCtrl.h"
#include "framework/ui/UIGray.h"
#include "framework/ui/UIHyperlinkText.h"

namespace GameFrameWork {

using engine::SceneObject;
using engine::ui::LayoutFields;
using engine::ui::RegisterLayoutComponent;

namespace {

// A list view setting that stays unset (taken from the templates) when absent.
float Size(const LayoutFields& f, const char* key) {
    // An explicit 0 in the layout stays 0 and is not taken for an absent key.
    return f.Float(key, VNLoopListView::Unset);
}

}  // namespace

void RegisterWidgetLayoutTypes() {
    // UIGray brings its own registration, so its type name and fields are kept with that class.
    UIGray::RegisterLayoutType();
    RegisterLayoutComponent("CustomScrollRect", [](SceneObject& o, const LayoutFields& f) {
        // Reads the engine's scroll view fields, so a layout can swap a plain scroll view for this
        // type without changing its settings.
        engine::ui::ReadScrollViewFields(*o.AddComponent<CustomScrollRect>(), f);
    });
    RegisterLayoutComponent("PageViewCtrl", [](SceneObject& o, const LayoutFields& f) {
        auto* p = o.AddComponent<PageViewCtrl>();
        // Passing the current value as the fallback keeps the default in one place, the
        // component's own initializer.
        p->speed = f.Float("speed", p->speed);
    });
    RegisterLayoutComponent("UIHyperlinkText", [](SceneObject& o, const LayoutFields& f) {
        // Only the ordinary text fields are read here; link tags are not handled until Init is
        // called with the tagged text.
        engine::ui::ReadTextFields(*o.AddComponent<UIHyperlinkText>(), f);
    });
    RegisterLayoutComponent(
        "CustomDrag", [](SceneObject& o, const LayoutFields&) { o.AddComponent<CustomDrag>(); });
    RegisterLayoutComponent("CustomButton", [](SceneObject& o, const LayoutFields&) {
        o.AddComponent<CustomButton>();
    });
    RegisterLayoutComponent("RewardDetailCtrl", [](SceneObject& o, const LayoutFields&) {
        o.AddComponent<RewardDetailCtrl>();
    });
    RegisterLayoutComponent("CustomLayerShow", [](SceneObject& o, const LayoutFields&) {
        o.AddComponent<CustomLayerShow>();
    });
    RegisterLayoutComponent("FallLoop", [](SceneObject& o, const LayoutFields& f) {
        auto* fall = o.AddComponent<FallLoop>();
        fall->speed = f.Float("speed", fall->speed);
        fall->span = f.Float("span", fall->span);
    });
    RegisterLayoutComponent("EffectStateCtrl", [](SceneObject& o, const LayoutFields&) {
        o.AddComponent<EffectStateCtrl>();
    });
    RegisterLayoutComponent("SkeletonEventCtrl", [](SceneObject& o, const LayoutFields& f) {
        // Replaces the whole list with the layout's; unlike the numeric settings, no component
        // default is passed as a fallback.
        o.AddComponent<SkeletonEventCtrl>()->ExchangeEventName = f.Strings("ExchangeEventName");
    });
    RegisterLayoutComponent("GuideCtrl", [](SceneObject& o, const LayoutFields& f) {
        // The callback captures a handle by value, so it does not depend on this builder's locals,
        // and the test inside skips the write if the component is gone by the time the target is
        // delivered.
        engine::Handle<GuideCtrl> g(o.AddComponent<GuideCtrl>());
        f.Reference("FingerAni", [g](SceneObject* t) {
            if (g) g->FingerAni = t;
        });
    });
    RegisterLayoutComponent("ScrollTemplate", [](SceneObject& o, const LayoutFields& f) {
        engine::Handle<ScrollTemplate> h(o.AddComponent<ScrollTemplate>());
        h->ColCount = f.Int("ColCount", h->ColCount);
        h->RowCount = f.Int("RowCount", h->RowCount);
        h->viewColCount = f.Int("viewColCount", h->viewColCount);
        h->xSpacing = f.Float("xSpacing", h->xSpacing);
        h->ySpacing = f.Float("ySpacing", h->ySpacing);
        // Guarded in the same way as FingerAni above; the plain numbers can be written at once
        // because they need no other node.
        f.Reference("itemTemplate", [h](SceneObject* t) {
            if (h) h->itemTemplate = t;
        });
    });
    RegisterLayoutComponent("VNLoopListView", [](SceneObject& o, const LayoutFields& f) {
        auto* v = o.AddComponent<VNLoopListView>();
        // Three kinds of fallback meet in this builder. A layout that gives only ContentItemHeight
        // leaves ContentItemWidth at Unset, ItemSpace_Y at 0 and RecycleDistance at the
        // component's own value. A new setting should use Size only if the list view knows how to
        // fill in an unset value.
        v->ViewPortHeight = Size(f, "ViewPortHeight");
        v->ViewPortWidth = Size(f, "ViewPortWidth");
        v->MoveCheckThreshold = f.Int("MoveCheckThreshold", v->MoveCheckThreshold);
        v->TopBlankSpace_Y = f.Float("TopBlankSpace_Y", 0);
        v->BottomBlankSpace_Y = f.Float("BottomBlankSpace_Y", 0);
        v->LeftBlankSpace_X = f.Float("LeftBlankSpace_X", 0);
        v->RightBlankSpace_X = f.Float("RightBlankSpace_X", 0);
        v->TitleItemHeight = Size(f, "TitleItemHeight");
        v->TitleItemWidth = Size(f, "TitleItemWidth");
        v->TitleItemOffset = f.Vec2("TitleItemOffset", {});
        v->ContentItemHeight = Size(f, "ContentItemHeight");
        v->ContentItemWidth = Size(f, "ContentItemWidth");
        v->ContentItemOffset = f.Vec2("ContentItemOffset", {});
        v->ItemSpace_Y = f.Float("ItemSpace_Y", 0);
        v->ItemSpace_X = f.Float("ItemSpace_X", 0);
        v->RecycleDistance = f.Float("RecycleDistance", v->RecycleDistance);
        v->NewItemDistance = f.Float("NewItemDistance", v->NewItemDistance);
        v->SubContentItemHeight = Size(f, "SubContentItemHeight");
        v->SubContentItemWidth = Size(f, "SubContentItemWidth");
        v->SubContentItemDeltaPos = f.Vec2("SubContentItemDeltaPos", {});
        v->EnableHeadToTail = f.Bool("EnableHeadToTail", false);
    });
}

}  // namespace GameFrameWork

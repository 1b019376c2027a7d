/*
 * Checks where rectangles land, how layouts size and place children, and what a copied object tree
 * keeps. The geometry tests fill a transform through one builder and compare world rectangles
 * within a small tolerance, first from a table and then by round trips through the setters. The
 * layout and clone tests build trees directly, and layout results are read only after an explicit
 * rebuild. World coordinates start at the bottom-left corner with y going up, so positions
 * measured from the top appear as 1920 minus a distance.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/SceneObject.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::ui;

namespace {

// With equal anchors `size` is the rectangle's own size; with anchors apart it is added to the
// span between them, so negative values inset it. Rotation is in degrees.
RectTransform Make(Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 pos, Vector2 size,
                   Vector3 scale = Vector3::One(), float rotation = 0) {
    RectTransform t;
    t.anchorMin = aMin;
    t.anchorMax = aMax;
    t.pivot = pivot;
    t.anchoredPosition = pos;
    t.sizeDelta = size;
    t.localScale = scale;
    t.localRotation = rotation;
    return t;
}

// The sides are compared one by one with a tolerance because rotation and scale leave rounding
// errors in the floats.
void ExpectRect(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.x, want.x, 1e-3);
    EXPECT_NEAR(r.y, want.y, 1e-3);
    EXPECT_NEAR(r.width, want.width, 1e-3);
    EXPECT_NEAR(r.height, want.height, 1e-3);
}

// `world` is the upright box around the node, given as left, bottom, width and height. Without a
// parent the node sits directly on the canvas.
struct RectCase {
    const char* name;
    std::optional<RectTransform> parent;  // placed on the 1080 x 1920 canvas
    RectTransform node;
    Rect world;
};

const Vector2 kCenter{0.5f, 0.5f};

}  // namespace

TEST(UiGeometry, WorldRectanglesFromAnchorsAndPivots) {
    // In the rotated case the offset (100, 0) turns into (0, 100), putting the centre at (540,
    // 1060); the 10 x 20 box becomes 20 x 10, so its corner is (530, 1055). In the scaled case
    // both offset and size double: the centre is 540 + 10 * 2 = 560 and the left edge 550.
    const RectCase cases[] = {
        {"centred",
         std::nullopt,
         Make(kCenter, kCenter, kCenter, {0, 0}, {100, 200}),
         {490, 860, 100, 200}},
        {"stretched full",
         std::nullopt,
         Make({0, 0}, {1, 1}, kCenter, {0, 0}, {0, 0}),
         {0, 0, 1080, 1920}},
        {"stretched with insets",
         std::nullopt,
         Make({0, 0}, {1, 1}, kCenter, {0, 0}, {-100, -200}),
         {50, 100, 980, 1720}},
        {"top-left corner",
         std::nullopt,
         Make({0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}),
         {10, 1850, 100, 50}},
        {"bottom-right pivot",
         std::nullopt,
         Make({1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}),
         {970, 10, 100, 100}},
        {"stretched with a moved pivot",
         std::nullopt,
         Make({0, 0}, {1, 0}, {0, 0}, {0, 100}, {0, 50}),
         {0, 100, 1080, 50}},
        {"child at the parent's top-right",
         Make(kCenter, kCenter, kCenter, {0, 0}, {200, 200}),
         Make({1, 1}, {1, 1}, kCenter, {0, 0}, {20, 20}),
         {630, 1050, 20, 20}},
        {"child of a scaled parent",
         Make(kCenter, kCenter, kCenter, {0, 0}, {100, 100}, {2, 2, 1}),
         Make(kCenter, kCenter, kCenter, {10, 0}, {10, 10}),
         {550, 950, 20, 20}},
        {"child of a rotated parent",
         Make(kCenter, kCenter, kCenter, {0, 0}, {100, 100}, {1, 1, 1}, 90),
         Make(kCenter, kCenter, kCenter, {100, 0}, {10, 20}),
         {530, 1055, 20, 10}},
        {"child stretched in a parent with a corner pivot",
         Make(kCenter, kCenter, {0, 0}, {0, 0}, {200, 100}),
         Make({0, 0}, {1, 1}, kCenter, {0, 0}, {-20, -20}),
         {550, 970, 180, 80}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestRuntime rt;
        SceneObject* parent = nullptr;
        if (c.parent) {
            parent = CreateObject("parent");
            parent->Transform() = *c.parent;
        }
        SceneObject* node = CreateObject("node", parent);
        node->Transform() = c.node;
        ExpectRect(WorldRect(*node), c.world);
    }
}

TEST(UiGeometry, PositionsRoundTripAndPivotMovesKeepThePlace) {
    testsupport::TestRuntime rt;
    SceneObject* parent = CreateObject("parent");
    // Rotation, uneven scale and separated anchors are combined so that a setter that ignores one
    // of them misses its target.
    parent->Transform() = Make({0, 0}, {1, 1}, {0, 0}, {0, 0}, {-80, -80}, {1, 1, 1}, 30);
    SceneObject* node = CreateObject("node", parent);
    node->Transform() =
        Make({0.2f, 0.1f}, {0.4f, 0.3f}, {0.3f, 0.7f}, {12, -7}, {40, 60}, {1.5f, 0.5f, 1}, -20);

    SetWorldPosition(*node, {300, 400});
    Vector2 w = WorldPosition(*node);
    EXPECT_NEAR(w.x, 300, 1e-2);
    EXPECT_NEAR(w.y, 400, 1e-2);

    Rect before = WorldRect(*node);
    // Moving the pivot alone would shift the rectangle, so the position has to change with it,
    // through the node's own scale and rotation.
    SetPivotKeepingPlace(*node, {1, 0});
    ExpectRect(WorldRect(*node), before);
    EXPECT_EQ(node->Transform().pivot, (Vector2{1, 0}));

    // The parent measures 1000 x 1840 and the anchors span 0.2 of each side, 200 x 368, so the
    // requested size cannot simply be stored in `sizeDelta`.
    SetRectSize(*node, {50, 70});
    Vector2 size = RectSize(*node);
    EXPECT_NEAR(size.x, 50, 1e-3);
    EXPECT_NEAR(size.y, 70, 1e-3);
}

TEST(UiLayout, VerticalRowsGridsAndFitters) {
    testsupport::TestRuntime rt;
    SceneObject* list = CreateObject("list");
    // The height starts at 0, so the fitter must supply it. The top pivot keeps the upper edge at
    // 1920 while the list grows downwards.
    list->Transform() = Make({0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 0});
    auto* v = list->AddComponent<VerticalLayout>();
    v->padding = {10, 10, 20, 5};
    v->spacing = 4;
    auto* fit = list->AddComponent<SizeFitter>();
    fit->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        SceneObject* item = CreateObject("item", list);
        item->Transform().sizeDelta = {100, 50};
    }
    SceneObject* hidden = CreateObject("hidden", list);
    // An inactive child takes neither a row nor a gap; counting it would change the height
    // expected below.
    hidden->SetActive(false);
    RebuildLayouts();
    // 20 + 3 * 50 + 2 * 4 + 5
    EXPECT_NEAR(RectSize(*list).y, 183, 1e-3);
    ExpectRect(WorldRect(*list->Child(0)), {10, 1920 - 70, 100, 50});
    ExpectRect(WorldRect(*list->Child(2)), {10, 1920 - 20 - 50 * 3 - 8, 100, 50});

    SceneObject* grid = CreateObject("grid");
    grid->Transform() = Make({0, 1}, {0, 1}, {0, 1}, {0, 0}, {250, 400});
    auto* g = grid->AddComponent<GridLayout>();
    // Two cells need 2 * 100 + 10 = 210 of the 250 width, while three would need 320.
    g->cellSize = {100, 80};
    g->spacing = {10, 5};
    for (int i = 0; i < 5; ++i) CreateObject("cell", grid);
    RebuildLayouts();
    // Two columns fit in 250; the fifth cell starts the third row.
    ExpectRect(WorldRect(*grid->Child(1)), {110, 1920 - 80, 100, 80});
    ExpectRect(WorldRect(*grid->Child(4)), {0, 1920 - 3 * 80 - 2 * 5, 100, 80});
    // Three rows and two gaps give 3 * 80 + 2 * 5 = 250, whatever the grid's own height of 400.
    EXPECT_NEAR(g->PreferredSize().y, 250, 1e-3);
}

TEST(UiClone, CopiesTreeSettingsAndInnerReferences) {
    testsupport::TestRuntime rt;
    SceneObject* tpl = CreateObject("Toggle");
    tpl->Transform().anchoredPosition = {5, 6};
    auto* toggle = tpl->AddComponent<Toggle>();
    SceneObject* mark = CreateObject("Mark", tpl);
    // Switched off so that the copy must include inactive children and keep them inactive.
    mark->SetActive(false);
    auto* img = mark->AddComponent<Image>();
    img->sprite = "check";
    img->color = {1, 0, 0, 0.5f};
    // This reference points inside the template's tree, so copying has to redirect it to the
    // matching component in the new tree.
    toggle->graphic = img;

    SceneObject* copy = Instantiate(*tpl, nullptr);
    EXPECT_EQ(copy->Name(), "Toggle(Clone)");
    EXPECT_EQ(copy->Transform().anchoredPosition, (Vector2{5, 6}));
    SceneObject* copyMark = copy->FindChild("Mark");
    // A fatal check, since the lines after it dereference the pointer.
    ASSERT_NE(copyMark, nullptr);
    EXPECT_FALSE(copyMark->ActiveSelf());
    auto* copyImg = copyMark->GetComponent<Image>();
    ASSERT_NE(copyImg, nullptr);
    EXPECT_EQ(copyImg->sprite, "check");
    EXPECT_EQ(copyImg->color, (Color{1, 0, 0, 0.5f}));
    // The copy's check mark is its own, not the template's.
    EXPECT_EQ(copy->GetComponent<Toggle>()->graphic.Get(), copyImg);
}

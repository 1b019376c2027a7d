/*
 * Checks what a renderer is handed before any pixel is drawn: the triangles of partly filled
 * images, the list of items built from a scene, and the mapping between canvas and window. Fill
 * shapes are judged by area and by one point inside and one outside, not by their exact triangles.
 * The list tests create objects under a TestRuntime, run DrawListBuilder over it, and read order,
 * colour, size and text from the resulting items.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fill.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::render;

namespace {

float Area(const std::vector<Vector2>& tris) {
    float a = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 p = tris[i], q = tris[i + 1], r = tris[i + 2];
        // Half the absolute cross product, so the winding does not matter and overlapping
        // triangles would be counted twice.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// Each of the three values tells on which side of one edge the point lies. Mixed signs mean it is
// outside that triangle; zeros count as inside, so a point on an edge is covered whichever way the
// corners run.
bool Covers(const std::vector<Vector2>& tris, Vector2 pt) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
        float d1 = (pt.x - b.x) * (a.y - b.y) - (a.x - b.x) * (pt.y - b.y);
        float d2 = (pt.x - c.x) * (b.y - c.y) - (b.x - c.x) * (pt.y - c.y);
        float d3 = (pt.x - a.x) * (c.y - a.y) - (c.x - a.x) * (pt.y - a.y);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace

TEST(RenderFill, AreasAndSidesOfEveryMethod) {
    struct Case {
        const char* name;
        ui::FillMethod method;
        // Its meaning depends on the method: for horizontal, 0 is left and 1 right; for vertical,
        // 0 is bottom and 1 top; for radial 360, 0 is bottom and 2 top.
        int origin;
        float amount;
        bool clockwise;
        float area;
        // The area alone cannot tell left from right or one turning direction from the other;
        // these two points can. Clockwise from the bottom, a quarter turn covers the lower left,
        // so (0.2, 0.2) is in and (0.8, 0.2) is out.
        Vector2 inside, outside;
    };
    using M = ui::FillMethod;
    const Case cases[] = {
        {"horizontal from the left",
         M::Horizontal,
         0,
         0.25f,
         true,
         0.25f,
         {0.1f, 0.5f},
         {0.5f, 0.5f}},
        {"horizontal from the right",
         M::Horizontal,
         1,
         0.25f,
         true,
         0.25f,
         {0.9f, 0.5f},
         {0.5f, 0.5f}},
        {"vertical from the bottom", M::Vertical, 0, 0.5f, true, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {"vertical from the top", M::Vertical, 1, 0.5f, true, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
        {"radial 360 from the bottom, clockwise",
         M::Radial360,
         0,
         0.25f,
         true,
         0.25f,
         {0.2f, 0.2f},
         {0.8f, 0.2f}},
        {"radial 360 from the bottom, counter-clockwise",
         M::Radial360,
         0,
         0.25f,
         false,
         0.25f,
         {0.8f, 0.2f},
         {0.2f, 0.2f}},
        {"radial 360 from the top, half",
         M::Radial360,
         2,
         0.5f,
         true,
         0.5f,
         {0.8f, 0.5f},
         {0.2f, 0.5f}},
        {"radial 90 from the bottom-left",
         M::Radial90,
         0,
         0.5f,
         true,
         0.5f,
         {0.2f, 0.8f},
         {0.8f, 0.2f}},
        {"radial 180 from the bottom",
         M::Radial180,
         0,
         0.5f,
         true,
         0.5f,
         {0.2f, 0.5f},
         {0.8f, 0.5f}},
        {"radial whole", M::Radial360, 0, 1, true, 1, {0.9f, 0.1f}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector2> tris;
        FillTriangles(c.method, c.origin, c.amount, c.clockwise, tris);
        // The shapes lie in a unit square, so the covered area equals the fill amount in these
        // cases, also for the radial ones.
        EXPECT_NEAR(Area(tris), c.area, 1e-3);
        EXPECT_TRUE(Covers(tris, c.inside));
        EXPECT_FALSE(Covers(tris, c.outside));
    }
    std::vector<Vector2> none;
    // An amount of zero must give no triangles, not flat ones without area.
    FillTriangles(M::Radial360, 0, 0, true, none);
    EXPECT_TRUE(none.empty());
}

TEST(RenderDrawList, DrawingOrderColoursAndWhatIsLeftOut) {
    testsupport::TestRuntime rt;
    SceneObject* top = CreateObject("top");
    // Created first but on the higher layer, so an order that followed creation alone would put it
    // first in the list and fail.
    top->AddComponent<ui::Canvas>()->sortingLayer = 2;
    top->AddComponent<ui::Image>()->color = {0, 0, 1, 1};
    SceneObject* bottom = CreateObject("bottom");
    bottom->AddComponent<ui::Canvas>();
    auto* group = bottom->AddComponent<ui::CanvasGroup>();
    group->alpha = 0.5f;
    auto* faded = CreateObject("faded", bottom)->AddComponent<ui::Image>();
    faded->color = {1, 0, 0, 0.8f};
    faded->sprite = "bottle";
    SceneObject* tilted = CreateObject("tilted", bottom);
    tilted->Transform().localRotation = 30;
    // The scale reaches the letters too: size 40 doubled is the 80 expected below.
    tilted->Transform().localScale = {2, 2, 1};
    auto* label = tilted->AddComponent<ui::Text>();
    label->text = "Level 7";
    label->fontSize = 40;
    CreateObject("empty", bottom)->AddComponent<ui::Text>();  // no text: nothing to draw
    auto* unfilled = CreateObject("unfilled", bottom)->AddComponent<ui::Image>();
    unfilled->type = ui::ImageType::Filled;
    // Nothing of the image is filled, so it must not become an item, just like the label without
    // text.
    unfilled->fillAmount = 0;

    DrawListBuilder builder;
    DrawList list;
    builder.Build(rt.Rt(), list);
    // Five graphics were created and two have nothing to show. Asserted, since the checks below
    // index the items.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].object->Name(), "faded");
    EXPECT_EQ(*list.items[0].sprite, "bottle");
    // The image's own alpha times its group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.4f);
    EXPECT_EQ(list.items[1].kind, DrawKind::Text);
    EXPECT_NEAR(list.items[1].rotation, 30, 1e-3);
    EXPECT_NEAR(list.items[1].fontSize, 80, 1e-3);
    EXPECT_EQ(list.items[2].object->Name(), "top") << "the higher sorting layer last";
    // Bounds are in canvas units from the left edge: a box 100 wide in the middle of 1080 starts
    // at 540 - 50 = 490.
    EXPECT_NEAR(list.items[2].bounds.x, 490, 1e-3);
}

// A renderer draws a plain text in the lines the UI model laid out, at the size
// it fitted, so it cannot break a word the model kept whole; a rich text keeps
// its tags and is wrapped between words by the renderer.
TEST(RenderDrawList, TextsCarryTheirLaidOutLines) {
    testsupport::TestRuntime rt;
    SceneObject* canvas = CreateObject("canvas");
    canvas->AddComponent<ui::Canvas>();
    // Both labels get the same narrow box, 100 units wide, so the long words have to shrink to
    // fit.
    const auto label = [&](const char* name, const char* words) {
        SceneObject* o = CreateObject(name, canvas);
        o->Transform().sizeDelta = {100, 200};
        auto* t = o->AddComponent<ui::Text>();
        t->text = words;
        t->fontSize = 20;
        return t;
    };
    label("plain", "Datenschutz-Einstellungen");
    label("rich", "<b>Nutzungsbedingungen</b>");
    DrawList list;
    DrawListBuilder().Build(rt.Rt(), list);
    ASSERT_EQ(list.items.size(), 2u);
    // The hyphen is the only place to break; the words themselves stay whole.
    EXPECT_EQ(*list.items[0].text, "Datenschutz-\nEinstellungen");
    EXPECT_FALSE(list.items[0].wrap) << "the renderer would wrap the lines again";
    // The longest line, "Einstellungen", has 13 letters and measures 130 at size 20, so it is
    // scaled by 100/130 to fit the width.
    EXPECT_NEAR(list.items[0].textScale, 100.0f / 130, 1e-3f);
    EXPECT_EQ(*list.items[1].text, "<b>Nutzungsbedingungen</b>");
    EXPECT_TRUE(list.items[1].wrap);
    // The word's 19 letters measure 190; the tags stay in the text but must not count towards its
    // width.
    EXPECT_NEAR(list.items[1].textScale, 100.0f / 190, 1e-3f);
}

TEST(RenderViewport, LetterboxesThePortraitCanvas) {
    // Height is the tighter side: 1000/1920 is about 0.52 against 1000/1080 at 0.93. The canvas
    // then takes 562.5 pixels of the width, leaving bands of 218.75 at the left and right.
    Viewport v = Letterbox(1080, 1920, 1000, 1000);
    EXPECT_NEAR(v.scale, 1000.0f / 1920, 1e-6);
    EXPECT_NEAR(v.offsetY, 0, 1e-4);
    EXPECT_NEAR(v.offsetX, (1000 - 1080 * v.scale) / 2, 1e-4);
    // Canvas y runs up and pixel y runs down, so the canvas's top left corner lands on pixel row
    // 0, just right of the left band.
    Vector2 px = v.ToPixel({0, 1920});
    EXPECT_NEAR(px.x, v.offsetX, 1e-3);
    EXPECT_NEAR(px.y, 0, 1e-3);
    // The two mappings must undo each other, offset and flipped y included, or a point taken from
    // the window would land elsewhere on the canvas.
    Vector2 back = v.ToCanvas(v.ToPixel({300, 400}));
    EXPECT_NEAR(back.x, 300, 1e-2);
    EXPECT_NEAR(back.y, 400, 1e-2);
}

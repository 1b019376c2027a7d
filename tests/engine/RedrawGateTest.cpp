// The redraw gate lets a frame through when its picture changes by at least a
// pixel of the window (or by one step of a colour's 8 bits), and names the
// items that changed; what the eye cannot see draws nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RedrawGate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// The window's usual scale: the 1080 x 1920 canvas in 540 x 960 pixels.
constexpr float kPixelsPerUnit = 0.5f;
// At half a pixel per unit, one pixel is 2 canvas units; the moves below are written as fractions
// of this.
constexpr float kPixel = 1 / kPixelsPerUnit;  // canvas units

// A box, a label, a fill and a guide mask, each placed on whole pixels.
struct Scene {
    Scene() {
        SceneObject* root = CreateObject("root");
        root->AddComponent<ui::Canvas>();
        // Sits on the root, so its alpha reaches the items created below it.
        group = root->AddComponent<ui::CanvasGroup>();
        box = Image("box", root, {0, 0}, {100, 100});
        box->sprite = "red";
        bar = Image("bar", root, {0, -400}, {400, 40});
        bar->type = ui::ImageType::Filled;
        bar->fillMethod = ui::FillMethod::Horizontal;
        // The bar is 400 units wide, so its fill ends at 200; a change of 0.005 in the amount
        // moves that edge by 2 units, one pixel.
        bar->fillAmount = 0.5f;
        SceneObject* l = CreateObject("label", root);
        l->Transform().sizeDelta = {400, 100};
        l->Transform().anchoredPosition = {0, 400};
        label = l->AddComponent<ui::Text>();
        label->text = "Level 7";
        label->fontSize = 40;
        mask = Image("mask", root, {0, 0}, {1080, 1920});
        mask->color = {0, 0, 0, 184 / 255.0f};  // the game's mask colour
        mask->material = std::make_shared<ui::Material>(ui::kGuideMaskShader);
        mask->material->SetVector("_Center", {-300, -700, 0, 0});
        // The radius of the clear circle in canvas units, 150 pixels at this scale.
        mask->material->SetFloat("_Silder", 300);
    }
    // Places the object before adding its image. A null parent is allowed and puts it outside the
    // root.
    ui::Image* Image(const char* name, SceneObject* parent, Vector2 at, Vector2 size) {
        SceneObject* o = CreateObject(name, parent);
        o->Transform().anchoredPosition = at;
        o->Transform().sizeDelta = size;
        return o->AddComponent<ui::Image>();
    }
    // True when the frame after `change` is let through.
    bool Draws() {
        // One whole frame: the runtime steps so that the change takes effect, the list is rebuilt
        // from the scene, and only then can the gate compare it. A call also moves the gate on, so
        // calling it twice is two frames.
        rt.Step();
        builder.Build(rt.Rt(), list);
        return gate.Changed(list, kPixelsPerUnit);
    }
    // The index of `image`'s item in the last list.
    size_t IndexOf(const ui::Image* image) const {
        for (size_t i = 0; i < list.items.size(); ++i)
            if (list.items[i].object == image->Owner()) return i;
        // One past the end when the image has no item, an index that no loop over the items
        // reaches.
        return list.items.size();
    }

    testsupport::TestRuntime rt;  // first: the scene lives in its runtime
    render::DrawListBuilder builder;
    render::DrawList list;
    render::RedrawGate gate;
    ui::CanvasGroup* group = nullptr;
    ui::Image *box = nullptr, *bar = nullptr, *mask = nullptr;
    ui::Text* label = nullptr;
};

}  // namespace

TEST(RedrawGate, AChangeDrawsOnlyWhenItShowsInAPixelOrAColourStep) {
    // Changes come in pairs on either side of the threshold. For colours the step is 1/255: a fade
    // of 1/1000 is about a quarter of a step and stays hidden, while one of 1/255 shows.
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool draws;
    } cases[] = {
        {"nothing", [](Scene&) {}, false},
        {"moved a quarter pixel",
         [](Scene& t) { t.box->Owner()->Transform().anchoredPosition.x += kPixel / 4; }, false},
        {"moved a pixel",
         [](Scene& t) { t.box->Owner()->Transform().anchoredPosition.x += kPixel; }, true},
        {"grown by a fifth of a pixel at each side",
         [](Scene& t) {
             t.box->Owner()->Transform().localScale = {1.004f, 1.004f, 1};
         },
         false},
        {"grown by a pixel at each side",
         [](Scene& t) {
             // Four per cent of 100 units is 4, so each side moves out by 2 units, which is one
             // pixel.
             t.box->Owner()->Transform().localScale = {1.04f, 1.04f, 1};
         },
         true},
        {"turned by three degrees", [](Scene& t) { t.box->Owner()->Transform().localRotation = 3; },
         true},
        {"faded by less than 1/255", [](Scene& t) { t.box->color.a = 1 - 1.0f / 1000; }, false},
        {"faded by 1/255", [](Scene& t) { t.box->color.a = 1 - 1.0f / 255; }, true},
        {"its group faded by less than 1/255", [](Scene& t) { t.group->alpha = 1 - 1.0f / 1000; },
         false},
        {"reddened by 1/255", [](Scene& t) { t.box->color.g = 1 - 1.0f / 255; }, true},
        {"another sprite", [](Scene& t) { t.box->sprite = "blue"; }, true},
        {"another text", [](Scene& t) { t.label->text = "Level 8"; }, true},
        {"letters grown by a tenth of a pixel",
         [](Scene& t) {
             // Letters of size 40 grow by 0.16 units, about 0.08 of a pixel.
             t.label->Owner()->Transform().localScale = {1, 1.004f, 1};
         },
         false},
        {"letters grown by a pixel", [](Scene& t) { t.label->fontSize = 42; }, true},
        {"fill grown by a tenth of a pixel",
         [](Scene& t) { t.bar->fillAmount = 0.5f + 0.1f * kPixel / 400; }, false},
        {"fill grown by a pixel", [](Scene& t) { t.bar->fillAmount = 0.5f + kPixel / 400; }, true},
        {"mask opening narrowed by a quarter pixel",
         [](Scene& t) { t.mask->material->SetFloat("_Silder", 300 - kPixel / 4); }, false},
        {"mask opening narrowed by a pixel",
         [](Scene& t) { t.mask->material->SetFloat("_Silder", 300 - kPixel); }, true},
        {"mask opening moved by a pixel",
         [](Scene& t) {
             t.mask->material->SetVector("_Center", {-300 + kPixel, -700, 0, 0});
         },
         true},
        {"a new image",
         [](Scene& t) {
             // Nothing already on screen changes here; the extra item alone must let the frame
             // through.
             t.Image("new", nullptr, {0, 0}, {10, 10});
         },
         true},
        {"an image hidden", [](Scene& t) { t.box->Owner()->SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        // The gate remembers what it let through, so a shared scene would carry one case's change
        // into the next.
        Scene scene;  // each from the same start
        ASSERT_TRUE(scene.Draws()) << "the first frame draws";
        // Proves the scene is still by itself, so that a later draw can only come from the change.
        EXPECT_FALSE(scene.Draws()) << "the same frame again";
        c.change(scene);
        EXPECT_EQ(scene.Draws(), c.draws) << c.what;
    }
}

// The gate has to compare with the last frame it let through, not with the last one it saw.
// Against the previous frame, each step would be a quarter pixel and the box could creep across
// the window without being drawn.
TEST(RedrawGate, QuarterPixelStepsDrawOnceTheyAddUpToAPixel) {
    Scene s;
    ASSERT_TRUE(s.Draws());
    int drawn = 0;
    // The fourth step reaches a full pixel and draws, which starts the sum afresh; the eighth does
    // so again.
    for (int i = 0; i < 8; ++i) {
        s.box->Owner()->Transform().anchoredPosition.x += kPixel / 4;
        drawn += s.Draws() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 2) << "eight quarter pixels are two pixels";
}

TEST(RedrawGate, ItNamesTheItemsThatChangedAndAllOfThemWhenItemsComeOrGo) {
    Scene s;
    ASSERT_TRUE(s.Draws());
    EXPECT_TRUE(s.gate.Changes().all) << "the first frame has nothing to build on";
    s.box->Owner()->Transform().anchoredPosition.x += kPixel;
    ASSERT_TRUE(s.Draws());
    const render::ItemChanges& changes = s.gate.Changes();
    ASSERT_FALSE(changes.all);
    // Flags and items share their index, so the sizes must agree before the loop reads both.
    ASSERT_EQ(changes.items.size(), s.list.items.size());
    for (size_t i = 0; i < s.list.items.size(); ++i)
        EXPECT_EQ(changes.items[i] != 0, i == s.IndexOf(s.box)) << s.list.items[i].object->Name();

    // Hiding the bar takes its item out of the list, so old and new items no longer pair up by
    // position and the gate reports everything as changed.
    s.bar->Owner()->SetActive(false);
    ASSERT_TRUE(s.Draws());
    EXPECT_TRUE(s.gate.Changes().all) << "an item went";
    EXPECT_FALSE(s.Draws());
    // The scene has not changed since the refused frame above, so only this call can make the next
    // one draw.
    s.gate.Invalidate();
    ASSERT_TRUE(s.Draws()) << "an uncovered window draws again";
    EXPECT_TRUE(s.gate.Changes().all);
    // Calls the gate directly with the same list, because Draws is tied to the scale 0.5; the new
    // scale alone must count as a change.
    ASSERT_TRUE(s.gate.Changed(s.list, 1.0f)) << "a window of another size draws again";
    EXPECT_TRUE(s.gate.Changes().all);
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSystem.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 200 x 200 view over a 200 x 600 content anchored at its top.
class ScrollModes : public ::testing::Test {
  protected:
    ScrollModes() {
        view = CreateObject("view");
        view->Transform().sizeDelta = {200, 200};
        view->AddComponent<Image>();
        content = CreateObject("content", view);
        content->Transform().anchorMin = content->Transform().anchorMax = {0.5f, 1};
        content->Transform().pivot = {0.5f, 1};
        content->Transform().sizeDelta = {200, 600};
        scroll = view->AddComponent<ScrollView>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->onValueChanged.AddListener([this](Vector2 v) { reported.push_back(v.y); });
    }
    float Y() const { return content->Transform().anchoredPosition.y; }
    testsupport::TestRuntime rt;
    UiSystem& ui = UiSystem::Get();
    const Vector2 c{540, 960};
    SceneObject* view = nullptr;
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<float> reported;
};

}  // namespace

TEST_F(ScrollModes, ElasticPullsPastTheEndWithResistanceAndSpringsBack) {
    scroll->movementType = ScrollMovement::Elastic;
    ui.PointerDown(c);
    ui.PointerMove({c.x, c.y + 500});  // 100 past the end of the range (400)
    rt.Step();
    EXPECT_GT(Y(), 400);
    EXPECT_LT(Y(), 500) << "a pull past the end meets resistance";
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0);
    ui.PointerUp({c.x, c.y + 500});
    rt.Run(120);
    EXPECT_NEAR(Y(), 400, 0.01);
    EXPECT_NEAR(reported.back(), 0, 1e-4);
}

TEST_F(ScrollModes, UnrestrictedGoesAnywhereAndClampedStops) {
    struct Case {
        ScrollMovement mode;
        float want;
    };
    for (Case k : {Case{ScrollMovement::Unrestricted, 900}, Case{ScrollMovement::Clamped, 400}}) {
        content->Transform().anchoredPosition.y = 0;
        rt.Step();
        scroll->movementType = k.mode;
        ui.PointerDown(c);
        ui.PointerMove({c.x, c.y + 900});
        ui.PointerUp({c.x, c.y + 900});
        rt.Step();
        EXPECT_NEAR(Y(), k.want, 1e-3) << static_cast<int>(k.mode);
    }
}

TEST_F(ScrollModes, MovesFromOutsideAreReportedOncePerFrame) {
    rt.Step();
    reported.clear();
    content->Transform().anchoredPosition.y = 200;
    rt.Step();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0], 0.5f, 1e-4);
    rt.Step();
    EXPECT_EQ(reported.size(), 1u) << "no move, no report";
    scroll->SetVelocity({0, 120});
    EXPECT_EQ(scroll->Velocity().y, 120);
}

TEST_F(ScrollModes, ABeginDragDuringADragGoesOnFromThePointer) {
    scroll->movementType = ScrollMovement::Unrestricted;
    PointerEvent e;
    e.pressPosition = c;
    e.position = {c.x, c.y + 20};
    scroll->OnBeginDrag(e);
    e.position = {c.x, c.y + 100};
    scroll->OnDrag(e);
    EXPECT_NEAR(Y(), 100, 1e-3);
    // Someone moves the content under the finger and hands the old event back.
    content->Transform().anchoredPosition.y = 300;
    PointerEvent old;
    old.pressPosition = c;
    scroll->OnBeginDrag(old);
    e.position = {c.x, c.y + 130};
    scroll->OnDrag(e);
    EXPECT_NEAR(Y(), 330, 1e-3) << "from the new place, by the pointer's further 30";
}

TEST(UiAnchors, ReanchoringKeepsTheRectangleInPlace) {
    testsupport::TestRuntime rt;
    SceneObject* parent = CreateObject("parent");
    parent->Transform().sizeDelta = {400, 300};
    SceneObject* o = CreateObject("o", parent);
    RectTransform& t = o->Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.sizeDelta = {-100, -50};  // 300 x 250, stretched
    t.anchoredPosition = {10, 20};
    const Rect before = WorldRect(*o);
    for (Vector2 anchor : {Vector2{0.5f, 1}, Vector2{0, 0.5f}, Vector2{1, 0}}) {
        SetAnchorKeepingPlace(*o, anchor);
        EXPECT_EQ(t.anchorMin, anchor);
        EXPECT_EQ(t.anchorMax, anchor);
        const Rect after = WorldRect(*o);
        EXPECT_NEAR(after.x, before.x, 1e-3);
        EXPECT_NEAR(after.y, before.y, 1e-3);
        EXPECT_NEAR(after.width, 300, 1e-3);
        EXPECT_NEAR(after.height, 250, 1e-3);
    }
}

TEST(UiTextMesh, QuadsForVisibleCharactersOnly) {
    // Default metrics: narrow characters half the size, blanks 0.3 of it.
    struct Case {
        const char* text;
        size_t quads;
    };
    const Case cases[] = {{"ab c", 3},
                          {"a\nb", 2},
                          {"<color=#f00>red</color>", 3},
                          {"<b>x</b> y", 2},
                          {"\xE4\xBD\xA0\xE5\xA5\xBD", 2},
                          {"", 0}};
    TextSettings st;
    st.fontSize = 20;
    for (const Case& c : cases) {
        TextMesh mesh;
        BuildTextMesh(c.text, st, {0, 0, 1000, 100}, mesh);
        EXPECT_EQ(mesh.vertices.size(), c.quads * 4) << c.text;
    }
    // Wrapping at the last blank that fits puts the next word on a lower line.
    TextMesh mesh;
    BuildTextMesh("aaaa bbbb", st, {0, 0, 60, 100}, mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u * 4);
    EXPECT_FLOAT_EQ(mesh.vertices[16].position.x, 0);
    EXPECT_LT(mesh.vertices[16].position.y, mesh.vertices[0].position.y);
}

// A wrapped text breaks between words and never inside one: a word wider than
// its rectangle makes the text smaller until it fits. Default metrics at size 20:
// a narrow character is 10 wide, a wide one 20, a blank 6.
TEST(UiTextMesh, WrappingNeverCutsAWord) {
    struct Case {
        const char* text;
        float width;
        const char* lines;
        float scale;
    };
    const Case cases[] = {
        {"aaaa bbbb", 60, "aaaa\nbbbb", 1},
        {"Nutzungsbedingungen", 100, "Nutzungsbedingungen", 100.0f / 190},
        // After the hyphen of a compound, at its size while both halves fit.
        {"Datenschutz-Einstellungen", 140, "Datenschutz-\nEinstellungen", 1},
        {"Datenschutz-Einstellungen", 100, "Datenschutz-\nEinstellungen", 100.0f / 130},
        {"a - b", 30, "a -\nb", 1},  // a dash between blanks is no word of its own
        {"/home/someone/.local/share", 100, "/home/\nsomeone/\n.local/\nshare", 1},
        // Japanese and Chinese break between characters, but a full stop never
        // starts a line; Korean keeps its words whole.
        {"利用規約に同意", 60, "利用規\n約に同\n意", 1},
        {"はい。", 40, "は\nい。", 1},
        {"개인정보 처리방침", 100, "개인정보\n처리방침", 1},
        {"개인정보 처리방침", 60, "개인정보\n처리방침", 60.0f / 80},
        {"two\nlines", 1000, "two\nlines", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings st;
        st.fontSize = 20;
        TextMesh mesh;
        BuildTextMesh(c.text, st, {0, 0, c.width, 400}, mesh);
        EXPECT_EQ(mesh.lines, c.lines);
        EXPECT_NEAR(mesh.scale, c.scale, 0.01f);
        for (const UIVertex& v : mesh.vertices) {
            EXPECT_GE(v.position.x, -1e-3f);
            EXPECT_LE(v.position.x, c.width + 1e-3f) << "a glyph spills out of the rectangle";
        }
    }
    // Bold letters are measured as the wider letters they are.
    struct BoldWider : FontMetrics {
        float Advance(char32_t c, float size, bool bold) const override {
            return FontMetrics::Advance(c, size, bold) * (bold ? 1.5f : 1);
        }
    } metrics;
    SetFontMetrics(&metrics);
    TextSettings bold;
    bold.fontSize = 20;
    bold.bold = true;
    TextMesh mesh;
    BuildTextMesh("abcd", bold, {0, 0, 50, 100}, mesh);
    SetFontMetrics(nullptr);
    EXPECT_NEAR(mesh.scale, 50.0f / 60, 1e-3f);
    // Without wrapping a line is as long as it is written.
    TextSettings oneLine;
    oneLine.fontSize = 20;
    oneLine.wrap = false;
    TextMesh unwrapped;
    BuildTextMesh("Nutzungsbedingungen", oneLine, {0, 0, 100, 100}, unwrapped);
    EXPECT_EQ(unwrapped.scale, 1);
}

TEST(UiRichText, TagsCutTheTextIntoRunsOfTheirLook) {
    const Color white{1, 1, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", white, 20}}},
        {"a<color=#ff0000>b</color>c", {{"a", white, 20}, {"b", red, 20}, {"c", white, 20}}},
        {"<size=50>\u221E</size> 45s", {{"\u221E", white, 50}, {" 45s", white, 20}}},
        {"<size=150%>x</size>", {{"x", white, 30}}},
        {"<b>B</b><i>I</i>", {{"B", white, 20, true}, {"I", white, 20, false, true}}},
        // Nested: the inner end gives back the outer colour.
        {"<color=red>r<color=lime>g</color>r</color>",
         {{"r", red, 20}, {"g", green, 20}, {"r", red, 20}}},
        // Closing the outer tag closes the inner one too.
        {"<color=red><b>x</color>y", {{"x", red, 20, true}, {"y", white, 20}}},
        // What is not a tag it reads stays text, as do ends with nothing open.
        {"<color=nope>x</color><u>y</u> 1<2", {{"<color=nope>x<u>y</u> 1<2", white, 20}}},
        {"<size=50>unclosed", {{"unclosed", white, 50}}},
        {"<color=red></color>", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, white, 20), c.runs) << c.text;
        EXPECT_EQ(HasRichTextTags(c.text), std::string(c.text) != "plain") << c.text;
    }
    // A tag's colour keeps the text's own transparency.
    EXPECT_EQ(ParseRichText("<color=#00ff00>g</color>", {1, 1, 1, 0.5f}, 20)[0].color,
              (Color{0, 1, 0, 0.5f}));
}

TEST(UiTextMesh, RunsGiveTheirCharactersTheirSizeAndColour) {
    TextSettings st;
    st.fontSize = 20;
    st.color = {1, 1, 1, 1};
    st.alignment = 6;  // lower left: the line's bottom is the rect's bottom
    TextMesh mesh;
    BuildTextMesh("<size=50><color=#0d7a07>W</color></size>w", st, {0, 0, 1000, 200}, mesh);
    ASSERT_EQ(mesh.vertices.size(), 2u * 4);
    const UIVertex* big = &mesh.vertices[0];
    const UIVertex* small = &mesh.vertices[4];
    EXPECT_FLOAT_EQ(big[1].position.x - big[0].position.x, 25);  // half of 50
    EXPECT_FLOAT_EQ(small[1].position.x - small[0].position.x, 10);
    EXPECT_FLOAT_EQ(small[0].position.x, 25);  // after the big one
    EXPECT_FLOAT_EQ(big[0].position.y - big[3].position.y, 50 * 1.15f);
    EXPECT_FLOAT_EQ(small[0].position.y - small[3].position.y, 20 * 1.15f);
    EXPECT_FLOAT_EQ(small[3].position.y, big[3].position.y);  // one baseline
    EXPECT_EQ(big[0].color, (Color{0x0d / 255.0f, 0x7a / 255.0f, 0x07 / 255.0f, 1}));
    EXPECT_EQ(small[0].color, st.color);
    // Wrapping measures each character at its own size: two big ones overflow 60.
    TextMesh wrapped;
    BuildTextMesh("<size=50>W W</size>", st, {0, 0, 60, 400}, wrapped);
    ASSERT_EQ(wrapped.vertices.size(), 2u * 4);
    EXPECT_FLOAT_EQ(wrapped.vertices[4].position.x, 0);
    EXPECT_FLOAT_EQ(wrapped.vertices[0].position.y - wrapped.vertices[4].position.y, 50 * 1.15f);
}

TEST(UiTextMesh, NewFontMetricsLayTextsOutAgain) {
    testsupport::TestRuntime rt;
    struct Wide : FontMetrics {
        float Advance(char32_t, float size, bool) const override { return size; }
    } wide;
    SceneObject* o = CreateObject("label");
    o->Transform().sizeDelta = {1000, 100};
    auto* text = o->AddComponent<Text>();
    text->text = "ab";
    text->fontSize = 20;
    const float before = text->Mesh().vertices[4].position.x;
    SetFontMetrics(&wide);
    const float after = text->Mesh().vertices[4].position.x;
    SetFontMetrics(nullptr);
    EXPECT_FLOAT_EQ(after - before, 10);  // the second glyph starts one full size in
    EXPECT_FLOAT_EQ(text->Mesh().vertices[4].position.x, before);
}

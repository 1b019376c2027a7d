/*
 * Text with anchor tags is followed from parsing to link records, mesh and clicks. Positions for
 * the pointer events are taken from the link boxes or the glyph quads, so they hold whatever the
 * font's measures are. The fixture replaces the application's URL opener with one that writes
 * addresses into a list, and the tests read that list to see what a click did. Blanks make no
 * vertices, so glyph numbers in the mesh count visible characters only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "framework/ui/UIHyperlinkText.h"
#include "support/TestRuntime.h"

using engine::SceneObject;
using GameFrameWork::UIHyperlinkText;

namespace {

class LinkText : public ::testing::Test {
  protected:
    LinkText() {
        SceneObject* o = engine::CreateObject("Consent");
        o->Transform().sizeDelta = {1000, 400};
        link = o->AddComponent<UIHyperlinkText>();
        link->fontSize = 40;
        engine::Application::SetUrlOpener(
            [this](const std::string& url) { opened.push_back(url); });
    }
    // The opener holds a pointer to this fixture, so it must be removed before the fixture is
    // gone.
    ~LinkText() override { engine::Application::SetUrlOpener(nullptr); }
    // A pointer event at the centre of a link's first box.
    engine::ui::PointerEvent At(size_t k) {
        // The mesh is asked for first because the boxes are laid out along with it. A link without
        // a box makes at() throw instead of giving a wrong position.
        link->Mesh();
        const engine::Rect b = link->Links()[k].BoxList.at(0);
        return AtLocal({b.x + b.width / 2, b.y + b.height / 2});
    }
    engine::ui::PointerEvent AtLocal(engine::Vector2 local) {
        engine::ui::PointerEvent e;
        // Events carry world positions, while boxes and vertices are in the text's own space.
        e.position = engine::ui::GeometryOf(*link->Owner()).toWorld.Apply(local);
        return e;
    }
    // The colour of the first vertex of a link's label.
    engine::Color LabelColour(size_t k) {
        // A glyph has four vertices, so glyph n starts at vertex 4n. StartIndex can serve as the
        // glyph number because the blanks before a link are not counted in it.
        return link->Mesh().vertices[static_cast<size_t>(link->Links()[k].StartIndex) * 4].color;
    }
    // Built before the constructor's body creates the text object, and destroyed after the members
    // declared below it.
    testsupport::TestRuntime rt;
    UIHyperlinkText* link = nullptr;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(LinkText, IndexTextDropsBlanksBeforeEachLink) {
    // The blank after "See" is dropped, so the label starts at 3. Its nine characters, the inner
    // blank included, put the end at 12, one past the last. The blank after the link stays.
    const std::string out = link->GetOutputText("See <a href=terms>our terms</a> now");
    EXPECT_EQ(out, "Seeour terms now");
    ASSERT_EQ(link->Links().size(), 1u);
    const auto& l = link->Links()[0];
    EXPECT_EQ(l.RefValue, "terms");
    EXPECT_EQ(l.InnerValue, "our terms");
    EXPECT_EQ(l.StartIndex, 3);
    EXPECT_EQ(l.EndIndex, 12);
    // A second call starts the link list afresh, so the new link is again number 0. Tags inside
    // the label do not count as part of it.
    link->GetOutputText("<a href=x><color=#00f>terms</color></a>");
    EXPECT_EQ(link->Links()[0].InnerValue, "terms");
}

TEST_F(LinkText, PlainBeforeInit) {
    link->text = "See <b>it</b>";
    EXPECT_EQ(link->Mesh().vertices.size(), 5u * 4);  // S e e i t
    EXPECT_TRUE(link->Links().empty());
}

TEST_F(LinkText, BoxesCoverTheLabelsAndAreUnderlined) {
    link->Init("See <a href=https://x.example/terms>our terms</a> now");
    // The text that is shown keeps the blank which the index text drops.
    EXPECT_EQ(link->text, "See our terms now");
    const auto& mesh = link->Mesh();
    // 14 glyphs and one underline.
    EXPECT_EQ(mesh.vertices.size(), 14u * 4 + 4);
    ASSERT_EQ(link->Links()[0].BoxList.size(), 1u);
    const engine::Rect box = link->Links()[0].BoxList[0];
    EXPECT_FLOAT_EQ(box.x, mesh.vertices[3 * 4].position.x);                   // 'o'
    // The label's eight visible letters are glyphs 3 to 10, and vertex 1 of a quad lies on its
    // right edge. The box thus ends with the last letter, not with the blank after it.
    EXPECT_FLOAT_EQ(box.x + box.width, mesh.vertices[10 * 4 + 1].position.x);  // 's'
    EXPECT_EQ(LabelColour(0), UIHyperlinkText::blueNeed);
    EXPECT_EQ(mesh.vertices[11 * 4].color, link->color);  // "now" stays as it is
}

// A label that starts a line and wraps onto a shorter one: each line has a box
// of its own, and the word after it on the second line opens nothing.
TEST_F(LinkText, AWrappedLabelHasABoxPerLineAndNothingBeside) {
    // Glyphs 0 to 47 are the a's, 48 and 49 the b's, and 50 is the first letter of "tail", as the
    // two blanks have no quads.
    link->Init("<a href=https://x.example/t>" + std::string(48, 'a') + " bb</a> tail");
    const auto& quads = link->Mesh().vertices;
    const auto& boxes = link->Links()[0].BoxList;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[1].x + boxes[1].width, quads[49 * 4 + 1].position.x);  // the last 'b'
    // Vertices 0 and 2 are opposite corners, so their mean is the middle of the glyph.
    const auto middle = [&quads](size_t glyph) {
        const engine::Vector2 a = quads[glyph * 4].position, b = quads[glyph * 4 + 2].position;
        return engine::Vector2{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    link->OnPointerClick(AtLocal(middle(50)));  // the 't' of "tail"
    EXPECT_TRUE(opened.empty());
    link->OnPointerClick(AtLocal(middle(49)));
    EXPECT_EQ(opened, std::vector<std::string>{"https://x.example/t"});
}

TEST_F(LinkText, APressTurnsOneLinkRedUntilAfterRelease) {
    link->Init(
        "Read <a href=https://x.example/p>privacy</a> and <a href=https://x.example/t>terms</a>");
    link->OnPointerDown(At(1));
    EXPECT_EQ(link->InnerTextColor()[1], UIHyperlinkText::redNeed);
    EXPECT_EQ(link->InnerTextColor()[0], UIHyperlinkText::blueNeed);
    EXPECT_EQ(LabelColour(1), UIHyperlinkText::redNeed);
    // The drawn underlines follow: one per link, the pressed one red.
    ASSERT_EQ(link->Owner()->ChildCount(), 2u);
    EXPECT_EQ(link->Owner()->Child(1)->GetComponent<engine::ui::Image>()->color,
              UIHyperlinkText::redNeed);
    EXPECT_EQ(link->Owner()->Child(0)->GetComponent<engine::ui::Image>()->color,
              UIHyperlinkText::blueNeed);
    // The release carries no position: the colour goes back wherever the pointer is let go.
    link->OnPointerUp({});
    // The red outlasts the release for a while: it is still there after 3 * 0.05 = 0.15 s and gone
    // after 0.25 s.
    rt.Run(3, 0.05);
    EXPECT_EQ(LabelColour(1), UIHyperlinkText::redNeed);
    rt.Run(2, 0.05);
    EXPECT_EQ(LabelColour(1), UIHyperlinkText::blueNeed);
    EXPECT_EQ(LabelColour(0), UIHyperlinkText::blueNeed);
}

TEST_F(LinkText, OnlyWebAddressesOpen) {
    link->Init(
        "<a href=https://x.example/p>privacy</a> <a href=file:///etc/passwd>file</a> "
        "<a href=HTTP://x.example/q>old</a>");
    link->OnPointerClick(AtLocal({490, -190}));  // far from every label
    EXPECT_TRUE(opened.empty());
    // The label has a box and is hit like the others, but its address is neither http nor https,
    // so the opener is not called.
    link->OnPointerClick(At(1));
    EXPECT_TRUE(opened.empty());
    link->OnPointerClick(At(0));
    link->OnPointerClick(At(2));
    // The scheme is matched without regard to case, and the address is handed over as it was
    // written.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://x.example/p", "HTTP://x.example/q"}));
}

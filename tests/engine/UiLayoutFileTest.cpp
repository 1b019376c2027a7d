/*
 * Builds a scene tree from a JSON screen text and checks what InstantiateLayout made of it: names,
 * rectangles, component fields, a reference between nodes and the start animation. A table of
 * broken texts then has to give a null result, a log line telling what was wrong and an empty
 * scene. ErrorLog gathers those lines, so it must be alive before the call it watches. Both tests
 * set up a TestRuntime before they create anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Collects error lines of the log while alive.
class ErrorLog {
  public:
    // The callback writes through this, so the object has to stay where it was built until the
    // destructor unsubscribes.
    ErrorLog() {
        id_ = Log::Subscribe([this](std::string_view m, std::string_view, LogType t) {
            // The message comes as a view; emplace_back makes a string of its own, which can still
            // be read after the callback has returned.
            if (t == LogType::Error) lines.emplace_back(m);
        });
    }
    ~ErrorLog() { Log::Unsubscribe(id_); }
    // Plain, case-sensitive search for a part of a line, so a test can leave out the rest of the
    // wording. With no lines gathered the answer is false, even for an empty part.
    bool Mentions(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    int id_;
};

// Gives the same kind of value in several forms on purpose: a colour as hex text and as four
// numbers, an anchor as one point and as a min/max pair, an animation as a bare duration and as an
// object with events. FutureWidget is a type the layout must put up with: the tests expect this
// text to load all the same.
const char* kScreen = R"({
  "name": "ShopLayer",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [
    {"type": "Canvas", "sortingLayer": 3, "sortingOrder": 7, "overrideSorting": true},
    {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}
  ],
  "children": [
    {"name": "Title", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -40], "size": [600, 80]},
     "components": [{"type": "Text", "text": "Shop", "fontSize": 48, "color": "#FFCC00", "alignment": "MiddleCenter"}]},
    {"name": "Close", "active": false, "rect": {"position": [400, 800], "size": [96, 96], "scale": 1.5, "rotation": 30},
     "components": [{"type": "Image", "sprite": "btn_close", "color": [1, 0, 0, 0.25], "imageType": "Filled",
                     "fillMethod": "Vertical", "fillAmount": 0.4},
                    {"type": "Button", "interactable": false}]},
    {"name": "List", "components": [{"type": "ScrollView", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false}],
     "children": [{"name": "Viewport", "components": [{"type": "RectMask"}],
                   "children": [{"name": "Content"}]}]},
    {"name": "Star", "components": [{"type": "Skeleton", "animations": {"idle": 1.5, "win": {"duration": 2, "events": {"pop": 0.5}}},
                                     "animation": "idle", "loop": true},
                                    {"type": "FutureWidget", "x": 1}]}
  ]
})";

}  // namespace

TEST(UiLayoutFile, BuildsNamedNodesWithTheirValues) {
    testsupport::TestRuntime rt;
    SceneObject* parent = CreateObject("ViewRoot");
    // The last argument differs from the JSON name in its capitals, so the name check below proves
    // that the object is called after the text and not after this argument.
    SceneObject* root = InstantiateLayout(kScreen, parent, "shoplayer");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "ShopLayer");
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(root->Transform().anchorMax, (Vector2{1, 1}));
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingLayer, 3);
    EXPECT_EQ(canvas->sortingOrder, 7);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_FALSE(root->GetComponent<CanvasGroup>()->blocksRaycasts);

    auto* title = root->FindChild("Title")->GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Shop");
    EXPECT_EQ(title->fontSize, 48);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    // Hex CC is 204, and 204 / 255 is 0.8.
    EXPECT_NEAR(title->color.g, 0.8f, 1e-6);
    EXPECT_EQ(root->FindChild("Title")->Transform().anchoredPosition, (Vector2{0, -40}));

    SceneObject* close = root->FindChild("Close");
    EXPECT_FALSE(close->ActiveSelf());
    // The text gives scale as the single number 1.5, which has to reach all three axes.
    EXPECT_EQ(close->Transform().localScale, (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(close->Transform().localRotation, 30);
    auto* image = close->GetComponent<Image>();
    EXPECT_EQ(image->sprite, "btn_close");
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.25f}));
    EXPECT_FALSE(close->GetComponent<Button>()->interactable);

    auto* scroll = root->FindChild("List")->GetComponent<ScrollView>();
    ASSERT_NE(scroll, nullptr);
    // The path "Viewport/Content" starts at the node that holds the ScrollView, here List, and not
    // at the root. Both nodes it passes stand later in the text than the reference itself.
    EXPECT_EQ(scroll->content.Get(),
              root->FindChild("List")->FindChild("Viewport")->FindChild("Content"));
    EXPECT_FALSE(scroll->horizontal);

    auto* star = root->FindChild("Star")->GetComponent<anim::SkeletonAnimation>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->CurrentAnimation(), "idle") << "the start animation plays once active";
    // "win" is written as an object, so its 2 seconds come from the "duration" field, while "idle"
    // gives its length directly.
    EXPECT_FLOAT_EQ(star->AnimationDuration("win"), 2);

    // A template instantiates again and again, with the engine's copy suffix when asked.
    auto tpl = LayoutTemplate::Parse(kScreen, "shoplayer");
    ASSERT_TRUE(tpl);
    SceneObject* again = tpl->Instantiate(nullptr, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "ShopLayer(Clone)");
}

TEST(UiLayoutFile, BadTextIsLoggedAndRefused) {
    struct Case {
        const char* name;
        const char* json;
        const char* logged;
    };
    // The logged column is a part of the expected line. Two entries also fix how the faulty node
    // is named: by its path from the root, so a bad field on child B of A is reported under "A/B".
    const Case cases[] = {
        {"not JSON", R"({"name": "A", )", "not valid JSON"},
        {"no name", R"({"children": []})", "not a node with a name"},
        {"root is an array", R"([1, 2])", "not a node with a name"},
        {"wrong field type",
         R"({"name": "A", "components": [{"type": "Text", "fontSize": "big"}]})",
         "A: field \"fontSize\" must be a whole number"},
        {"unknown enum",
         R"({"name": "A", "components": [{"type": "Text", "alignment": "Middle"}]})",
         "field \"alignment\" must be one of"},
        {"bad rect", R"({"name": "A", "rect": {"size": [1]}})", "rect \"size\" must be [x, y]"},
        {"child without name", R"({"name": "A", "children": [{"active": true}]})",
         "a child is not a node with a name"},
        {"dangling reference",
         R"({"name": "A", "children": [{"name": "B", "components": [{"type": "ScrollView", "content": "Nope"}]}]})",
         "A/B: field \"content\" names no node: \"Nope\""},
        {"bad colour", R"({"name": "A", "components": [{"type": "Image", "color": "#12"}]})",
         "field \"color\" must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case keeps objects of one case out of the next one's root count.
        // ErrorLog is declared after it and so unsubscribes before the runtime goes.
        testsupport::TestRuntime rt;
        ErrorLog errors;
        EXPECT_EQ(InstantiateLayout(c.json, nullptr, "broken"), nullptr);
        // The streamed text is evaluated only when the check fails; the test for empty keeps
        // lines[0] from being read when nothing was logged.
        EXPECT_TRUE(errors.Mentions(c.logged)) << (errors.lines.empty() ? "" : errors.lines[0]);
        rt.Step();  // nothing of a refused layout stays in the scene
        // The layout was given no parent, so a node left behind would show up as a root object.
        EXPECT_EQ(rt.Rt().RootCount(), 0u);
    }
}

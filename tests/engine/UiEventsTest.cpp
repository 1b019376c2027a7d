#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Writes every event it gets as "<object>:<event>".
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
  public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(const PointerEvent&) override { Add("enter"); }
    void OnPointerExit(const PointerEvent&) override { Add("exit"); }
    void OnPointerDown(const PointerEvent&) override { Add("down"); }
    void OnPointerUp(const PointerEvent&) override { Add("up"); }
    void OnPointerClick(const PointerEvent&) override { Add("click"); }
    void OnBeginDrag(const PointerEvent&) override { Add("begindrag"); }
    void OnDrag(const PointerEvent&) override { Add("drag"); }
    void OnEndDrag(const PointerEvent&) override { Add("enddrag"); }

  private:
    void Add(const char* what) { log_->push_back(Owner()->Name() + ":" + what); }
    std::vector<std::string>* log_;
};

// Only clicks, to see bubbling skip objects that lack a handler.
class ClickCounter : public Component, public PointerClickHandler {
  public:
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

SceneObject* Box(const char* name, SceneObject* parent, Vector2 pos, Vector2 size) {
    SceneObject* o = CreateObject(name, parent);
    o->Transform().anchoredPosition = pos;
    o->Transform().sizeDelta = size;
    o->AddComponent<Image>();
    return o;
}

// Writes the name of its object when the back key comes to it.
class BackKeyTaker : public Component, public BackKeyHandler {
  public:
    explicit BackKeyTaker(std::vector<std::string>* log) : log_(log) {}
    void OnBackKey() override { log_->push_back(Owner()->Name()); }

  private:
    std::vector<std::string>* log_;
};

// A root panel from the bottom-left corner up to `anchorMax` of the screen,
// drawn on `layer`, its face an image.
SceneObject* ScreenPanel(const char* name, Vector2 anchorMax, int layer) {
    SceneObject* o = CreateObject(name);
    o->Transform().anchorMin = {0, 0};
    o->Transform().anchorMax = anchorMax;
    o->AddComponent<Canvas>()->sortingLayer = layer;
    o->AddComponent<Image>();
    return o;
}

class UiEvents : public ::testing::Test {
  protected:
    testsupport::TestRuntime rt;
    UiSystem& ui = UiSystem::Get();
    std::vector<std::string> log;
    // Canvas centre.
    const Vector2 c{540, 960};
};

}  // namespace

TEST_F(UiEvents, TopMostRaycastTargetWinsByLayerOrderThenTree) {
    SceneObject* low = CreateObject("lowCanvas");
    low->AddComponent<Canvas>()->sortingLayer = 5;
    SceneObject* lowBox = Box("lowBox", low, {0, 0}, {100, 100});
    SceneObject* high = CreateObject("highCanvas");
    high->AddComponent<Canvas>()->sortingLayer = 1;
    SceneObject* highBox = Box("highBox", high, {0, 0}, {100, 100});
    // A higher sorting layer draws on top whatever the tree says.
    EXPECT_EQ(ui.Raycast(c), lowBox);

    high->GetComponent<Canvas>()->sortingLayer = 5;
    high->GetComponent<Canvas>()->sortingOrder = 2;
    EXPECT_EQ(ui.Raycast(c), highBox);

    // Same layer and order: the later one in the tree.
    high->GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(ui.Raycast(c), highBox);
    SceneObject* later = Box("later", low, {0, 0}, {10, 10});
    EXPECT_EQ(ui.Raycast(c), highBox) << "the canvas decides before the tree";
    later->SetParent(high);
    EXPECT_EQ(ui.Raycast(c), later);

    // Not a raycast target: the pointer goes through.
    later->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui.Raycast(c), highBox);
    // Outside everything.
    EXPECT_EQ(ui.Raycast({5, 5}), nullptr);
}

TEST_F(UiEvents, CanvasGroupsBlockOrDisableWhatIsBelow) {
    SceneObject* root = CreateObject("root");
    root->AddComponent<Canvas>();
    SceneObject* back = Box("back", root, {0, 0}, {200, 200});
    auto* backButton = back->AddComponent<Button>();
    int backClicks = 0;
    backButton->onClick.AddListener([&] { ++backClicks; });
    SceneObject* panel = CreateObject("panel", root);
    auto* group = panel->AddComponent<CanvasGroup>();
    SceneObject* front = Box("front", panel, {0, 0}, {200, 200});
    int frontClicks = 0;
    front->AddComponent<Button>()->onClick.AddListener([&] { ++frontClicks; });

    ui.Tap(c);
    rt.Step();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    // Not interactable: the front button ignores the tap, and still covers the back one.
    group->interactable = false;
    ui.Tap(c);
    rt.Step();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    // Not blocking: the tap goes through to the back.
    group->interactable = true;
    group->blocksRaycasts = false;
    ui.Tap(c);
    rt.Step();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // A button of its own switched off also ignores taps.
    group->blocksRaycasts = true;
    front->GetComponent<Button>()->interactable = false;
    ui.Tap(c);
    rt.Step();
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(UiEvents, MasksClipHits) {
    SceneObject* view = Box("view", nullptr, {0, 0}, {100, 100});
    view->AddComponent<RectMask>();
    view->GetComponent<Image>()->raycastTarget = false;
    SceneObject* item = Box("item", view, {100, 0}, {150, 50});  // sticks out to the right
    EXPECT_EQ(ui.Raycast({c.x + 40, c.y}), item);
    EXPECT_EQ(ui.Raycast({c.x + 100, c.y}), nullptr) << "outside the mask";
}

TEST_F(UiEvents, ClickSequenceAndBubbling) {
    SceneObject* parent = Box("parent", nullptr, {0, 0}, {400, 400});
    parent->AddComponent<Recorder>(&log);
    SceneObject* child = Box("child", parent, {-100, 0}, {100, 100});
    auto* counter = child->AddComponent<ClickCounter>();
    SceneObject* plain = Box("plain", parent, {100, 0}, {100, 100});

    // The child handles clicks itself; down and up bubble to the parent.
    ui.Tap({c.x - 100, c.y});
    ui.DispatchPending();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:enter", "parent:down", "parent:up"}));

    // A plain image without handlers: everything bubbles to the parent.
    log.clear();
    ui.Tap({c.x + 100, c.y});
    ui.DispatchPending();
    EXPECT_EQ(log, (std::vector<std::string>{"parent:down", "parent:up", "parent:click"}));
    EXPECT_EQ(ui.Hovered(), plain);

    // Released somewhere else: no click.
    log.clear();
    ui.PointerDown({c.x + 100, c.y});
    ui.PointerUp({5, 5});
    ui.DispatchPending();
    EXPECT_EQ(log, (std::vector<std::string>{"parent:down", "parent:up", "parent:exit"}));
}

TEST_F(UiEvents, EnterAndExitFollowTheHoveredChain) {
    SceneObject* a = Box("a", nullptr, {-100, 0}, {100, 100});
    a->AddComponent<Recorder>(&log);
    SceneObject* b = Box("b", nullptr, {100, 0}, {100, 100});
    b->AddComponent<Recorder>(&log);
    SceneObject* bChild = Box("bChild", b, {0, 0}, {20, 20});
    bChild->AddComponent<Recorder>(&log);

    ui.PointerMove({c.x - 100, c.y});
    ui.PointerMove({c.x + 130, c.y});
    ui.PointerMove({c.x + 100, c.y});  // onto the child: b stays hovered
    ui.PointerMove({c.x + 130, c.y});
    ui.PointerLeave();
    ui.DispatchPending();
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "b:enter", "bChild:enter",
                                             "bChild:exit", "b:exit"}));
}

TEST_F(UiEvents, DragTakesOverFromThePress) {
    SceneObject* area = Box("area", nullptr, {0, 0}, {600, 600});
    area->AddComponent<Recorder>(&log);
    SceneObject* button = Box("button", area, {0, 0}, {100, 100});
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    // A small wobble stays a click.
    ui.PointerDown(c);
    ui.PointerMove({c.x + 3, c.y});
    ui.PointerUp({c.x + 3, c.y});
    ui.DispatchPending();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"area:enter", "area:down", "area:up"}));

    // Past the threshold the area drags and the button gets no click.
    log.clear();
    ui.PointerDown(c);
    ui.PointerMove({c.x + 30, c.y});
    ui.PointerMove({c.x + 60, c.y});
    ui.PointerUp({c.x + 60, c.y});
    ui.DispatchPending();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"area:down", "area:begindrag", "area:drag",
                                             "area:drag", "area:up", "area:enddrag"}));
}

TEST_F(UiEvents, ScrollViewDragsItsContentWithinBounds) {
    SceneObject* view = Box("view", nullptr, {0, 0}, {200, 200});
    view->AddComponent<RectMask>();
    SceneObject* content = CreateObject("content", view);
    content->Transform().anchorMin = content->Transform().anchorMax = {0.5f, 1};
    content->Transform().pivot = {0.5f, 1};
    content->Transform().sizeDelta = {200, 600};
    SceneObject* item = Box("item", content, {0, -50}, {200, 100});
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->inertia = false;
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);

    ui.PointerDown(c);
    ui.PointerMove({c.x, c.y + 40});
    ui.PointerMove({c.x + 50, c.y + 150});
    ui.PointerUp({c.x + 50, c.y + 150});
    rt.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 150, 1e-3);
    EXPECT_NEAR(content->Transform().anchoredPosition.x, 0, 1e-3) << "vertical only";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.625f, 1e-4);

    // Dragging far past the end stops at the end.
    ui.PointerDown(c);
    ui.PointerMove({c.x, c.y + 1000});
    ui.PointerUp({c.x, c.y + 1000});
    rt.Step();
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 400, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);

    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 0, 1e-3);
}

TEST_F(UiEvents, TogglesSlidersAndInputFields) {
    SceneObject* group = CreateObject("group");
    auto* tg = group->AddComponent<ToggleGroup>();
    SceneObject* t1o = Box("t1", group, {-100, 0}, {80, 80});
    SceneObject* t2o = Box("t2", group, {100, 0}, {80, 80});
    auto* t1 = t1o->AddComponent<Toggle>();
    auto* t2 = t2o->AddComponent<Toggle>();
    t1->SetGroup(tg);
    t2->SetGroup(tg);
    t1->SetIsOn(true);
    std::vector<bool> changes;
    t1->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ui.Tap({c.x + 100, c.y});
    ui.Tap({c.x + 100, c.y});  // the only one on stays on
    ui.DispatchPending();
    EXPECT_FALSE(t1->IsOn());
    EXPECT_TRUE(t2->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    EXPECT_EQ(tg->ActiveToggle(), t2);
    group->SetActive(false);

    SceneObject* so = Box("slider", nullptr, {0, 0}, {400, 40});
    auto* slider = so->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    SceneObject* fill = CreateObject("fill", so);
    slider->fillRect = fill;
    float reported = -1;
    slider->onValueChanged.AddListener([&](float v) { reported = v; });
    ui.PointerDown({c.x + 100, c.y});  // three quarters along
    ui.DispatchPending();
    EXPECT_EQ(slider->Value(), 8);  // 7.5 rounds to a whole number
    EXPECT_EQ(reported, 8);
    EXPECT_NEAR(fill->Transform().anchorMax.x, 0.8f, 1e-5);
    ui.PointerMove({c.x - 300, c.y});
    ui.PointerUp({c.x - 300, c.y});
    ui.DispatchPending();
    EXPECT_EQ(slider->Value(), 0);
    so->SetActive(false);

    SceneObject* fo = Box("field", nullptr, {0, 0}, {300, 60});
    auto* field = fo->AddComponent<InputField>();
    auto* shown = CreateObject("text", fo)->AddComponent<Text>();
    field->textComponent = shown;
    field->characterLimit = 4;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    ui.TextInput("ignored");  // not focused yet
    ui.Tap(c);
    ui.TextInput("h\xC3\xA9llo");
    ui.KeyDown(Key::Backspace);
    ui.DispatchPending();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_FALSE(ui.BackKeyDown()) << "a Backspace typed into the field went back";
    EXPECT_EQ(field->GetText(), "h\xC3\xA9l");
    EXPECT_EQ(shown->text, "h\xC3\xA9l");
    ui.Tap({5, 5});  // a press elsewhere ends the edit
    ui.DispatchPending();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(ui.BackKeyDown()) << "Backspace outside a field is the back key";
    EXPECT_EQ(ended, "h\xC3\xA9l");
}

// A panel over the screens takes the back key before any screen asks for it: the
// top-most drawn handler gets it, once, and the frame's BackKeyDown is false.
TEST_F(UiEvents, TheTopMostBackKeyHandlerTakesTheBackKeyFromTheFrame) {
    const auto panel = [&](const char* name, int layer) {
        SceneObject* o = CreateObject(name);
        o->AddComponent<Canvas>()->sortingLayer = layer;
        Box("face", o, {0, 0}, {100, 100});
        o->AddComponent<BackKeyTaker>(&log);
        return o;
    };
    SceneObject* lower = panel("lower", 1);
    SceneObject* upper = panel("upper", 2);
    const auto back = [&](Key key) {
        ui.KeyDown(key);
        rt.Step();
        return ui.BackKeyDown();
    };
    EXPECT_FALSE(back(Key::Escape)) << "the screens saw a back key a panel took";
    EXPECT_FALSE(back(Key::Backspace));
    EXPECT_EQ(log, (std::vector<std::string>{"upper", "upper"}));
    upper->SetActive(false);
    EXPECT_FALSE(back(Key::Escape));
    EXPECT_EQ(log.back(), "lower");
    lower->SetActive(false);
    log.clear();
    EXPECT_TRUE(back(Key::Escape)) << "with no panel up the screens get the key";
    EXPECT_TRUE(log.empty());
    // Backspace typed into a field is no back key for a panel either.
    lower->SetActive(true);
    SceneObject* fo = Box("field", nullptr, {0, -300}, {300, 60});
    auto* field = fo->AddComponent<InputField>();
    field->textComponent = CreateObject("text", fo)->AddComponent<Text>();
    ui.Tap({c.x, c.y - 300});
    EXPECT_FALSE(back(Key::Backspace));
    EXPECT_TRUE(log.empty());
}

// The top-most panel answers the back key. One that takes every tap on the
// screen but names no back action holds it: nothing beneath gets it. A strip, a
// toast that takes no tap, or a panel whose group lets taps through leaves what
// lies beneath tappable, and the key goes on to that.
TEST_F(UiEvents, APanelThatTakesEveryTapHoldsTheBackKeyAndAStripDoesNot) {
    SceneObject* beneath = CreateObject("beneath");
    beneath->AddComponent<Canvas>()->sortingLayer = 1;
    Box("face", beneath, {0, 0}, {100, 100});
    beneath->AddComponent<BackKeyTaker>(&log);
    const struct {
        const char* over;
        Vector2 reach;  // the panel's top-right corner, as a part of the screen
        bool takesTaps, groupBlocks, passes;
    } cases[] = {
        {"a panel over the whole screen", {1, 1}, true, true, false},
        {"a strip along the bottom", {1, 0.1f}, true, true, true},
        {"a toast that takes no tap", {1, 1}, false, true, true},
        {"a panel whose group lets taps through", {1, 1}, true, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.over);
        log.clear();
        SceneObject* over = ScreenPanel("over", k.reach, 2);
        over->GetComponent<Image>()->raycastTarget = k.takesTaps;
        over->AddComponent<CanvasGroup>()->blocksRaycasts = k.groupBlocks;
        ui.KeyDown(Key::Escape);
        rt.Step();
        EXPECT_FALSE(ui.BackKeyDown());
        EXPECT_EQ(log, k.passes ? std::vector<std::string>{"beneath"} : std::vector<std::string>{});
        Destroy(over);
        rt.Step();
    }
}

// The screens read the back key in their own frame: the walk ends at their
// graphics and leaves the key to them, and a panel over them that holds the key
// holds it from them too.
TEST_F(UiEvents, TheScreensGetTheBackKeyThatNoPanelOverThemTookOrHeld) {
    SceneObject* beneath = ScreenPanel("beneath", {1, 1}, 1);
    beneath->AddComponent<BackKeyTaker>(&log);
    SceneObject* screens = ScreenPanel("screens", {1, 1}, 2);
    Box("button", screens, {0, 0}, {100, 100});
    ui.SetScreensRoot(screens);
    const auto back = [&] {
        ui.KeyDown(Key::Escape);
        rt.Step();
        return ui.BackKeyDown();
    };
    EXPECT_TRUE(back()) << "the screens did not get the key";
    EXPECT_TRUE(log.empty()) << "the key went past the screens";
    SceneObject* over = ScreenPanel("over", {1, 1}, 3);
    EXPECT_FALSE(back()) << "a panel over the screens let the key through to them";
    over->AddComponent<BackKeyTaker>(&log);
    EXPECT_FALSE(back());
    EXPECT_EQ(log, std::vector<std::string>{"over"});
}

TEST_F(UiEvents, ScrollViewGlidesAfterAFlingAndStopsAtTheEnd) {
    SceneObject* view = Box("view", nullptr, {0, 0}, {200, 200});
    SceneObject* content = CreateObject("content", view);
    content->Transform().anchorMin = content->Transform().anchorMax = {0.5f, 1};
    content->Transform().pivot = {0.5f, 1};
    content->Transform().sizeDelta = {200, 2000};
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->content = content;
    scroll->horizontal = false;
    ui.PointerDown(c);
    rt.Step();
    for (int i = 1; i <= 4; ++i) {
        ui.PointerMove({c.x, c.y + 20.0f * static_cast<float>(i)});
        rt.Step();
    }
    ui.PointerUp({c.x, c.y + 80});
    rt.Step();
    float released = content->Transform().anchoredPosition.y;
    EXPECT_GT(scroll->Velocity().y, 0);
    rt.Run(10);
    float glided = content->Transform().anchoredPosition.y;
    EXPECT_GT(glided, released + 50) << "inertia carries the content on";
    rt.Run(600);
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_LE(content->Transform().anchoredPosition.y, 1800.001f);
}

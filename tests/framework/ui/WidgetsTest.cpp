/*
 * UI widgets are driven one by one: paging, nested scrolling, opening and closing a layer, a guide
 * spotlight, animation events, greying, a frame counter and a falling picture, and some of them
 * are also built from layout text. Time passes only when a test runs the runtime, with frame
 * lengths it chooses, so animations can be checked at known moments. Drags are made by calling the
 * handlers directly. Results are read from the objects' transforms and fields, or from messages
 * sent through Messenger.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "framework/Messenger.h"
#include "framework/listview/VNLoopListView.h"
#include "framework/ui/CustomLayerShow.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/FallLoop.h"
#include "framework/ui/FrameRate.h"
#include "framework/ui/GuideCtrl.h"
#include "framework/ui/PageViewCtrl.h"
#include "framework/ui/SkeletonEventCtrl.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIGray.h"
#include "framework/ui/UIHyperlinkText.h"
#include "support/TestRuntime.h"

using engine::SceneObject;
using namespace GameFrameWork;

namespace {

class Widgets : public ::testing::Test {
  protected:
    // Messenger's listeners outlast a test, and those added here refer to its local variables, so
    // they have to go before the next test runs.
    ~Widgets() override { Messenger::Cleanup(); }
    // Pages of 1080 in a 1080-wide view.
    PageViewCtrl* Pages(int count) {
        SceneObject* o = engine::CreateObject("Pages");
        o->Transform().sizeDelta = {1080, 1920};
        auto* view = o->AddComponent<CustomScrollRect>();
        view->vertical = false;
        SceneObject* content = engine::CreateObject("Content", o);
        content->Transform().sizeDelta = {1080.0f * static_cast<float>(count), 1920};
        for (int i = 0; i < count; ++i) engine::CreateObject("Page", content);
        view->content = content;
        auto* pages = o->AddComponent<PageViewCtrl>();
        // Init takes the page count from the content's children, so the content and its pages must
        // be in place before it.
        pages->Init();
        return pages;
    }
    testsupport::TestRuntime rt;
};

}  // namespace

TEST_F(Widgets, PagesSnapTowardsTheDrag) {
    std::vector<int> selected;
    Messenger::AddListener<int>("MSG_REFRESH_SELECT_BTN",
                                MsgCallback<int>([&](int page) { selected.push_back(page); }));
    PageViewCtrl* pages = Pages(3);
    // Positions are normalised over the scroll range: page i of 3 lies at i / 2. The view starts
    // on the middle page.
    EXPECT_EQ(pages->posList, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(pages->GetNowPage(), 1);
    auto* view = pages->Owner()->GetComponent<CustomScrollRect>();
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0.5f, 1e-5);
    struct Case {
        float dragTo;
        int page;
    };
    // The direction of the drag decides, not the nearest page: from 0.5, a drag to 0.6 is still
    // closer to page 1 but goes to page 2. Without movement the page stays.
    for (Case c : {Case{0.6f, 2}, Case{0.4f, 0}, Case{0.5f, 1}}) {
        // The case before left the view on another page, so the start is set anew.
        view->SetHorizontalNormalizedPosition(0.5f);
        pages->OnBeginDrag({});
        view->SetHorizontalNormalizedPosition(c.dragTo);
        pages->OnEndDrag({});
        // The message goes out as soon as the drag ends, before the view has moved to the page.
        EXPECT_EQ(selected.back(), c.page) << c.dragTo;
        rt.Run(3);
        EXPECT_NEAR(view->HorizontalNormalizedPosition(), pages->posList[c.page], 1e-4) << c.dragTo;
    }
    EXPECT_EQ(pages->GetNowPage(), 1);  // a drag does not change the current page
    pages->ToRigthPage();
    EXPECT_EQ(pages->GetNowPage(), 2);
    pages->ToRigthPage();  // there is no page 3
    EXPECT_EQ(pages->GetNowPage(), 2);
}

TEST_F(Widgets, OnePageIsNoPageView) {
    PageViewCtrl* pages = Pages(1);
    // With one page there is no range to scroll, and i / (count - 1) would divide by zero, so the
    // list stays empty.
    EXPECT_TRUE(pages->posList.empty());
}

TEST_F(Widgets, NestedScrollViewKeepsItsFirstParentAndHandsOverCrossDrags) {
    SceneObject* outer = engine::CreateObject("Outer");
    auto* outerView = outer->AddComponent<CustomScrollRect>();
    outerView->horizontal = false;
    SceneObject* outerContent = engine::CreateObject("OuterContent", outer);
    outerContent->Transform().sizeDelta = {100, 1000};
    outerView->content = outerContent;
    SceneObject* inner = engine::CreateObject("Inner", outerContent);
    auto* innerView = inner->AddComponent<CustomScrollRect>();
    innerView->vertical = false;
    SceneObject* innerContent = engine::CreateObject("InnerContent", inner);
    innerContent->Transform().sizeDelta = {1000, 100};
    innerView->content = innerContent;

    innerView->handleInit(outerView);
    // The second call must change nothing: with itself as parent, the view would hand its cross
    // drags back to itself.
    innerView->handleInit(innerView);
    EXPECT_EQ(innerView->Parent(), outerView);

    engine::ui::PointerEvent up;
    // 30 up against 2 sideways counts as vertical. The inner view scrolls sideways only, so the
    // drag belongs to the outer one.
    up.delta = {2, 30};
    innerView->OnBeginDrag(up);
    EXPECT_EQ(innerView->BeginDragDirection(), CustomScrollRect::Direction::Vertical);
    EXPECT_FALSE(innerView->IsDragging());
    EXPECT_TRUE(outerView->IsDragging());
    // The end has to be passed on as well, or the outer view would go on dragging.
    innerView->OnEndDrag(up);
    EXPECT_FALSE(outerView->IsDragging());

    engine::ui::PointerEvent side;
    side.delta = {30, 2};
    // The direction is judged anew for this drag, so the hand-over before it leaves no trace.
    innerView->OnBeginDrag(side);
    EXPECT_TRUE(innerView->IsDragging());
    EXPECT_FALSE(outerView->IsDragging());
}

TEST_F(Widgets, LayerOpensAndClosesOnItsTimes) {
    SceneObject* layer = engine::CreateObject("Layer");
    auto* group = layer->AddComponent<engine::ui::CanvasGroup>();
    auto* show = layer->AddComponent<CustomLayerShow>();
    // The opening starts at once from scale 0.44 and alpha 0. It is opaque after 2 frames (0.13
    // s), overshoots to 1.03 after 5 (0.33 s) and rests at 1 after 9 (0.6 s).
    show->GeneralLayerOpenAction();
    EXPECT_FLOAT_EQ(layer->Transform().localScale.x, 0.44f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    const double frame = 1.0 / 15;  // every time here is a whole number of frames
    rt.Run(2, frame);
    EXPECT_NEAR(group->alpha, 1, 1e-5);
    rt.Run(3, frame);
    EXPECT_NEAR(layer->Transform().localScale.x, 1.03f, 1e-5);
    rt.Run(4, frame);
    EXPECT_NEAR(layer->Transform().localScale.x, 1, 1e-5);

    int closed = 0;
    // Closing first swells to 1.02 in 0.2 s, then shrinks and fades. The fade is done at 0.35 s
    // and the shrinking at 0.45 s, and only then is the callback called, once.
    show->GeneralLayerCloseAction([&] { ++closed; });
    rt.Run(3, frame);
    EXPECT_NEAR(layer->Transform().localScale.x, 1.02f, 1e-5);
    EXPECT_EQ(closed, 0);
    rt.Run(3, 0.05);  // + 0.15 s: faded, still shrinking
    EXPECT_NEAR(group->alpha, 0, 1e-5);
    EXPECT_GT(layer->Transform().localScale.x, 0.5f);
    rt.Run(2, 0.05);
    EXPECT_NEAR(layer->Transform().localScale.x, 0.5f, 1e-5);
    EXPECT_EQ(closed, 1);

    // The key T replays the opening.
    rt.Run(5, frame);
    EXPECT_NEAR(layer->Transform().localScale.x, 0.5f, 1e-5) << "nothing without the key";
    engine::ui::UiSystem::Get().KeyDown(engine::ui::Key::T);
    rt.Run(1, frame);
    // The layer rested at 0.5 and the opening begins at 0.44, so a value above 0.55 after one
    // frame shows that the animation is running.
    EXPECT_GT(layer->Transform().localScale.x, 0.55f) << "growing again";
    EXPECT_GT(group->alpha, 0);
    rt.Run(10, frame);
    EXPECT_NEAR(layer->Transform().localScale.x, 1, 1e-5);
    EXPECT_NEAR(group->alpha, 1, 1e-5);
}

TEST_F(Widgets, SpotlightShrinksOntoTheTarget) {
    SceneObject* area = engine::CreateObject("CenterArea");
    area->Transform().sizeDelta = {1080, 1920};
    SceneObject* target = engine::CreateObject("Target", area);
    target->Transform().sizeDelta = {120, 160};
    SceneObject* guideObject = engine::CreateObject("Guide", area);
    // Inactive at first, because OpenCircleGuide is what switches the guide on.
    guideObject->SetActive(false);
    auto* guide = guideObject->AddComponent<GuideCtrl>();
    guide->OpenCircleGuide(target);
    EXPECT_TRUE(guideObject->ActiveSelf());
    EXPECT_FLOAT_EQ(guide->diameter, 10 + 100);                     // half the 200 diagonal
    // The target sits in the middle of the area, so the corners are half its width and half its
    // height away: about 1101.
    EXPECT_NEAR(guide->current, std::hypot(540.0f, 960.0f), 1e-3);  // to the canvas corners
    float last = guide->current;
    for (int i = 0; i < 100; ++i) {
        rt.Step(1.0 / 60);
        // The circle must neither grow in between nor shoot past its final size, so both bounds
        // are checked in each frame and not just at the end.
        EXPECT_LE(guide->current, last);
        EXPECT_GE(guide->current, guide->diameter);
        last = guide->current;
    }
    EXPECT_NEAR(guide->current, guide->diameter, 0.5);
    EXPECT_GT(target->Transform().localScale.x, 1);  // pulsing
    // A second call for the same target closes the guide, and it must undo the pulse, or the
    // target would keep the size it had at that moment.
    guide->OpenCircleGuide(target);
    EXPECT_FALSE(guideObject->ActiveSelf());
    EXPECT_FLOAT_EQ(target->Transform().localScale.x, 1);
}

TEST_F(Widgets, SkeletonEventsRelayedOncePerListing) {
    int heard = 0;
    Messenger::AddListener("hit", MsgCallback<>([&] { ++heard; }));
    SceneObject* o = engine::CreateObject("Spine");
    auto* skeleton = o->AddComponent<engine::anim::SkeletonAnimation>();
    skeleton->DefineAnimation({"idle", 1, {{"hit", 0.5f}, {"miss", 0.6f}}});
    auto* relay = o->AddComponent<SkeletonEventCtrl>();
    // The name is listed twice on purpose: the one event at 0.5 s is sent on once per entry, which
    // makes two. "miss" also occurs within the second but is not listed, so it is not sent on.
    relay->ExchangeEventName = {"hit", "hit"};
    skeleton->SetAnimation("idle", false);
    rt.RunFor(1, 0.1);
    EXPECT_EQ(heard, 2);
}

TEST_F(Widgets, GreyAndFrameRate) {
    SceneObject* o = engine::CreateObject("Button");
    auto* image = o->AddComponent<engine::ui::Image>();
    auto* gray = o->AddComponent<UIGray>();
    gray->SetGray(true);
    ASSERT_TRUE(image->material);
    EXPECT_EQ(image->material->shader, engine::ui::kGrayShader);
    gray->SetGray(false);
    // The image had no material of its own before, so switching grey off has to leave it with
    // none.
    EXPECT_FALSE(image->material);

    // The object is created without a text component, so the label must come from FrameRate
    // itself.
    auto* fps = engine::CreateObject("Fps")->AddComponent<FrameRate>();
    ASSERT_NE(fps->Label(), nullptr);
    EXPECT_EQ(fps->Label()->fontSize, 50);
    // 30 frames of 1/60 s are half a second, which has to be enough for the counter to arrive at
    // its first figure.
    rt.Run(30, 1.0 / 60);
    EXPECT_NEAR(fps->m_FPS, 60, 0.5);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // number open.
    EXPECT_EQ(fps->Label()->text.rfind("FPS: ", 0), 0u);
}

TEST_F(Widgets, LayoutsBuildTheWidgets) {
    // The layout names its components by type, so the types have to be registered before it is
    // built.
    UIHelper::UICtrlRegistry::RegisterFrameworkTypes();
    // Two nodes are called "Content", one under Pages and one under List. The first is 3240 wide,
    // which is three pages of 1080.
    SceneObject* root = engine::ui::InstantiateLayout(R"({"name": "Home", "children": [
        {"name": "Pages", "rect": {"size": [1080, 1920]}, "components": [
            {"type": "CustomScrollRect", "content": "Content", "vertical": false},
            {"type": "PageViewCtrl", "speed": 20}],
         "children": [{"name": "Content", "rect": {"size": [3240, 1920]},
                       "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}]},
        {"name": "Link", "components": [{"type": "UIHyperlinkText", "fontSize": 30}]},
        {"name": "List", "components": [
            {"type": "ScrollView", "content": "Content"},
            {"type": "VNLoopListView", "ItemSpace_Y": 20, "EnableHeadToTail": true}],
         "children": [{"name": "Content"}]},
        {"name": "Grey", "components": [{"type": "Image"}, {"type": "UIGray"}]}]})",
                                                      nullptr, "home");
    ASSERT_NE(root, nullptr);
    auto* pages = root->FindChild("Pages")->GetComponent<PageViewCtrl>();
    ASSERT_NE(pages, nullptr);
    EXPECT_FLOAT_EQ(pages->speed, 20);
    pages->Init();
    // The count comes from the children A, B and C, as the layout does not state it.
    EXPECT_EQ(pages->PageCount, 3);
    EXPECT_EQ(root->FindChild("Link")->GetComponent<UIHyperlinkText>()->fontSize, 30);
    auto* list = root->FindChild("List")->GetComponent<VNLoopListView>();
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->ItemSpace_Y, 20);
    EXPECT_TRUE(list->EnableHeadToTail);
    // The layout does not give this field, so it keeps its default.
    EXPECT_EQ(list->ContentItemHeight, VNLoopListView::Unset);
    ASSERT_NE(root->FindChild("Grey")->GetComponent<UIGray>(), nullptr);
}

// A falling picture goes down at its speed and is put back up each span, from
// where it was laid out; a copy falls alike.
TEST_F(Widgets, AFallLoopFallsAtItsSpeedAndStartsOverEachSpan) {
    SceneObject* o = engine::CreateObject("Confetti");
    // A start other than 0 shows that the picture goes back to where it was laid out and not to
    // the origin.
    o->Transform().anchoredPosition = {0, 40};
    auto* fall = o->AddComponent<FallLoop>();
    fall->speed = 100;
    fall->span = 300;
    rt.RunFor(1.0, 0.02);
    // A frame of 0.02 s at speed 100 is 2 units, so the tolerance of 3 allows for one frame more
    // or less.
    EXPECT_NEAR(o->Transform().anchoredPosition.y, 40 - 100, 3);
    rt.RunFor(2.5, 0.02);  // 350 fallen in all: one span and 50 more
    EXPECT_NEAR(fall->Fallen(), 50, 4);
    EXPECT_NEAR(o->Transform().anchoredPosition.y, 40 - 50, 4);
    // 40 steps of 0.1 s make 400 units, more than the span of 300, so at least one restart falls
    // inside the loop. The height must stay between the start and one span below it throughout.
    for (int i = 0; i < 40; ++i) {
        rt.Step(0.1);
        const float y = o->Transform().anchoredPosition.y;
        EXPECT_LE(y, 40.01f);
        EXPECT_GT(y, 40 - 300.01f);
    }
    SceneObject* copy = engine::CreateObject("Copy");
    // The result is cast to the widget's own type so that its fields can be compared.
    auto* copied = static_cast<FallLoop*>(fall->CopyTo(*copy));
    EXPECT_EQ(copied->speed, 100);
    EXPECT_EQ(copied->span, 300);
}

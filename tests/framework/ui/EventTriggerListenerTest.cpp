#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/EventTriggerListener.h"
#include "support/TestRuntime.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using GameFrameWork::EventTriggerListener;
using GameFrameWork::EventTriggerType;

namespace {

class ListenerTest : public ::testing::Test {
  protected:
    ListenerTest() {
        canvas = engine::CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        button = engine::CreateObject("Btn", canvas);
        button->Transform().sizeDelta = {200, 200};
        button->AddComponent<engine::ui::Image>();
    }
    void Register(int anim, EventTriggerType type = EventTriggerType::OnClick) {
        EventTriggerListener::RigisterButtonEvent(
            button, [this, type](SceneObject* o) { log.push_back(o->Name()); }, anim, true, {},
            type);
    }
    float ScaleX() const { return button->Transform().localScale.x; }
    void Frames(int n) { rt.Run(n, 0.02); }

    testsupport::TestRuntime rt;
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Get();
    SceneObject* canvas = nullptr;
    SceneObject* button = nullptr;
    std::vector<std::string> log;
    const Vector2 on{540, 960};
    const Vector2 off{540, 200};
};

}  // namespace

TEST_F(ListenerTest, ATapShrinksAndRestoresTheElementAndCallsTheClick) {
    Register(1);
    ui.PointerDown(on);
    Frames(10);  // 0.2 s: the press animation has ended
    EXPECT_NEAR(ScaleX(), 0.95f, 1e-5f);
    ui.PointerUp(on);
    Frames(5);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Btn"}));
    EXPECT_EQ(EventTriggerListener::Get(button)->LastPhase(), EventTriggerType::OnUp);
}

TEST_F(ListenerTest, RegisteringAgainReplacesTheCallbackAndTakesTheScaleOnce) {
    button->Transform().localScale = {2, 2, 2};
    Register(1);
    int other = 0;
    EventTriggerListener::RigisterButtonEvent(
        button, [&](SceneObject*) { ++other; }, 1);
    EXPECT_EQ(EventTriggerListener::Get(button)->curSc, Vector3(2, 2, 2));
    button->Transform().localScale = {3, 3, 3};  // a later change is not followed
    ui.Tap(on);
    Frames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(other, 1);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f) << "back to the scale of the registration";
    EXPECT_EQ(button->ComponentCount(), 2u) << "one listener per element";
}

TEST_F(ListenerTest, WithoutAnimationNothingScalesAndWithoutClickNothingRuns) {
    Register(0, EventTriggerType::OnDown);
    ui.PointerDown(on);
    Frames(10);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(log.size(), 1u) << "the down callback";
    ui.PointerUp(on);
    Frames(2);
    EXPECT_EQ(log.size(), 1u) << "a click without onClick does nothing";
}

TEST_F(ListenerTest, APressThatSlidesOffGrowsBackAndIsResetHalfASecondLater) {
    Register(1);
    ui.PointerDown(on);
    Frames(10);
    ui.PointerMove(off);  // exit: release animation
    Frames(5);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(EventTriggerListener::Get(button)->LastPhase(), EventTriggerType::OnExit);
    button->Transform().localScale = {0.5f, 0.5f, 0.5f};
    Frames(18);  // 0.46 s since the exit
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "reset to the rest scale";
    EXPECT_EQ(EventTriggerListener::Get(button)->LastPhase(), EventTriggerType::OnNormal);
    ui.PointerUp(off);
    Frames(2);
    EXPECT_TRUE(log.empty()) << "released elsewhere: no click";
}

TEST_F(ListenerTest, LeavingAfterTheReleaseStartsNoSecondReleaseAnimation) {
    Register(1);
    ui.Tap(on);
    Frames(5);  // the release animation has ended
    button->Transform().localScale = {0.7f, 0.7f, 0.7f};
    ui.PointerMove(off);  // exit after up: no animation back to the rest scale
    Frames(5);
    EXPECT_FLOAT_EQ(ScaleX(), 0.7f);
}

// A button bound at scale 0 while its screen's entry grows it in has not come to
// rest: a press in the middle of the entry lets the entry land first and shrinks
// from the full size, and so does a press after the entry; both end whole. A
// button bound at scale 0 with no entry running keeps that scale as its rest.
TEST_F(ListenerTest, AButtonBoundAtScaleZeroDuringItsEntryRestsAtTheEntrysEnd) {
    for (const bool pressMidEntry : {true, false}) {
        SCOPED_TRACE(pressMidEntry ? "pressed mid-entry" : "pressed after the entry");
        log.clear();
        button->Transform().localScale = {0, 0, 0};
        engine::tween::ScaleTo(button, 1.0f, 0.5f).SetEase(engine::tween::Ease::OutBack);
        Register(1);
        Frames(pressMidEntry ? 10 : 40);
        ui.PointerDown(on);
        Frames(10);
        EXPECT_NEAR(ScaleX(), 0.95f, 1e-5f);
        ui.PointerUp(on);
        Frames(5);
        EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
        EXPECT_EQ(log, (std::vector<std::string>{"Btn"}));
        Frames(30);
        EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "the entry came back after the press";
    }
    button->Transform().localScale = {0, 0, 0};
    Register(1);
    EXPECT_EQ(EventTriggerListener::Get(button)->curSc, Vector3(0, 0, 0));
}

// The leaderboard lesson's overlay: its mask, the lifted pulsing button and
// its steps, opened through the screen opener.

#include "GameLayerTestSupport.h"
#include "arena/UIManager.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "play/TutorialLayer.h"
#include "settings/PlayerSavedSetManager.h"

using namespace playtest;
using GameFrameWork::UIHelper::GameUIManager;

TEST_F(GameLayerTest, TheTutorialOverlayLiftsAPulsingButtonAndPutsItBack) {
    ScreenRegistry::RegisterBuiltScreens();
    OpenViewManager::OpenTutorialLayer(true);
    // The view does not have to be there when the opener returns, so wait until the manager knows
    // it.
    RunUntil([] { return GameUIManager::GetInstance()->GetUIView<TutorialLayer>() != nullptr; },
             600);
    auto view = GameUIManager::GetInstance()->GetUIView<TutorialLayer>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(MyLeaderboard::UIManager::GetInstance()->tutorialLayer.expired());
    engine::SceneObject* mask = view->image_panel_BlackMask.Get();
    ASSERT_NE(mask, nullptr);
    // Opening has already initialised the view. A repeated call must not build a second mask,
    // hence the pointer comparison.
    view->Init();
    EXPECT_EQ(view->image_panel_BlackMask.Get(), mask) << "a second Init does nothing";

    // A button of the screen below, with a scale of its own.
    engine::SceneObject* screen = engine::CreateObject("Below");
    engine::SceneObject* button = engine::CreateObject("StartGameBt", screen);
    // The scale and the off-centre position are chosen to differ from plain defaults, so a wrong
    // restore would show.
    button->Transform().localScale = {0.7f, 0.7f, 0.7f};
    button->Transform().anchoredPosition = {120, -300};
    view->Step1();  // nothing lifted yet: no button changes
    EXPECT_EQ(button->Parent(), screen);

    view->OpenBlcokMask();
    rt.RunFor(0.5, 1.0 / 60.0);
    EXPECT_NEAR(mask->GetComponent<engine::ui::Image>()->color.a, 0.8f, 0.02f);
    // The world position is taken before the lift. The parent changes, so local coordinates may
    // change too, but the button must not move on screen.
    const engine::Vector2 at = engine::ui::WorldPosition(*button);
    view->SetHighlight(button);
    EXPECT_EQ(button->Parent(), view->_Ctrl->Owner()) << "lifted above the mask";
    EXPECT_NEAR(engine::ui::WorldPosition(*button).x, at.x, 0.01f);
    // The pulse runs between s and 1.25 * s, one second each way. With s = 1 the scale is 1.25
    // after the first second and 1 again after the next.
    const float s = PlayerSavedSetManager::GetInstance()->SetHWRelate().x;
    rt.RunFor(1.0, 1.0 / 60.0);
    EXPECT_NEAR(button->Transform().localScale.x, s * 1.25f, 0.02f)
        << "the pulse swells from the screen's scale, not the button's";
    rt.RunFor(1.0, 1.0 / 60.0);
    EXPECT_NEAR(button->Transform().localScale.x, s, 0.02f);

    // The same call that changed nothing earlier now has a lifted button to put back. The parent
    // and scale return at once, while the mask needs time to fade.
    view->Step1();
    EXPECT_EQ(button->Parent(), screen) << "back under its parent";
    EXPECT_FLOAT_EQ(button->Transform().localScale.x, 0.7f) << "with its own scale";
    rt.RunFor(0.3, 1.0 / 60.0);
    EXPECT_FALSE(mask->ActiveSelf()) << "the mask faded out and hid";

    view->Step3();
    rt.Step();
    EXPECT_EQ(GameUIManager::GetInstance()->GetUIView<TutorialLayer>(), nullptr)
        << "closed at once";
    // The local view pointer still holds the overlay, so a weak reference would not expire by
    // itself here: closing has to clear the one the leaderboard keeps.
    EXPECT_TRUE(MyLeaderboard::UIManager::GetInstance()->tutorialLayer.expired());
    // The test made this screen itself. The button is back under it and goes with it.
    engine::Destroy(screen);
}

TEST_F(GameLayerTest, TheLeaderboardMovesTheOpenOverlayOnAndNothingWithoutOne) {
    ScreenRegistry::RegisterBuiltScreens();
    auto* leaderboard = MyLeaderboard::UIManager::GetInstance();
    // Steps are passed as member function pointers and run on the open overlay, so without one
    // there is nothing to call.
    leaderboard->TutorialStep(&TutorialLayer::Step3);  // no overlay: nothing happens
    OpenViewManager::OpenTutorialLayer(true);
    ASSERT_TRUE(RunUntil(
        [] { return GameUIManager::GetInstance()->GetUIView<TutorialLayer>() != nullptr; }, 600));
    auto view = GameUIManager::GetInstance()->GetUIView<TutorialLayer>();
    // Step2 shows the mask again but keeps the overlay open; only Step3 below closes it.
    leaderboard->TutorialStep(&TutorialLayer::Step2);
    rt.RunFor(0.5, 1.0 / 60.0);
    EXPECT_TRUE(view->image_panel_BlackMask->ActiveSelf()) << "the rank screen closed: mask in";
    leaderboard->TutorialStep(&TutorialLayer::Step3);
    rt.Step();
    EXPECT_EQ(GameUIManager::GetInstance()->GetUIView<TutorialLayer>(), nullptr);
}

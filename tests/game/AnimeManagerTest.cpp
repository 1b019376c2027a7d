/*
 * Runs AnimeManager on live scene objects and reads back what it leaves on them: canvas sorting,
 * scale, image alpha and the name of a theme image. Tweened values are read after the runtime has
 * been advanced, by single frames or by seconds. One test learns of an animation's end from a
 * Messenger broadcast, another from the callback it passed in.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameStoreFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::UIHelper::LayerPriority;

namespace gametest {
namespace {

class AnimeManagerTest : public GameStoreTest {
  protected:
    AnimeManager* anime = AnimeManager::GetInstance();
};

TEST_F(AnimeManagerTest, CanvasesGoOnTheirPrioritysLayerAndUnknownOnesOnTheFirst) {
    auto* canvas = engine::CreateObject("Panel")->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 7;
    anime->SetCanvesLayer(canvas, LayerPriority::PriorityCommonMessageBoxTips_50, 3);
    EXPECT_EQ(canvas->sortingLayer, 50);
    EXPECT_EQ(canvas->sortingOrder, 3);
    // Layer 0 comes back here, not 30, so a layer cannot be read off the number in the
    // enumerator's name.
    anime->SetCanvesLayer(canvas, LayerPriority::PriorityShop_30, 0);
    EXPECT_EQ(canvas->sortingLayer, 0);
    EXPECT_EQ(canvas->sortingOrder, 0);
    anime->SetCanvesLayer(canvas, LayerPriority::PrioritySys_100, -1);
    EXPECT_EQ(canvas->sortingLayer, 100);
    EXPECT_EQ(canvas->sortingOrder, 0) << "a negative order is ignored";
    anime->SetCanvesLayer(nullptr, LayerPriority::Default_0, 1);
}

TEST_F(AnimeManagerTest, ThePopUpEntryGrowsBackToItsScaleOvershootingAndSaysSoOnce) {
    auto* panel = engine::CreateObject("Panel");
    // A scale other than 1 tells a return to the panel's own scale from a fixed end at 1.
    panel->Transform().localScale = {1.2f, 1.2f, 1.2f};
    int ends = 0;
    GameFrameWork::MsgCallback<> count([&ends] { ++ends; });
    Messenger::AddListener(GameDef::MGS_IN_ANIME_END, count);
    AnimeManager::InAnime(panel);
    EXPECT_FLOAT_EQ(panel->Transform().localScale.x, 0.8f);
    float peak = 0;
    // 40 frames are about 0.67 s. The peak is sampled per frame because the overshoot is gone once
    // the panel settles.
    for (int i = 0; i < 40; ++i) {
        rt->Step(1.0 / 60.0);
        peak = std::max(peak, panel->Transform().localScale.x);
    }
    // The callback holds a reference to a local, so it must leave the static Messenger before the
    // test returns.
    Messenger::RemoveListener(GameDef::MGS_IN_ANIME_END, count);
    EXPECT_GT(peak, 1.2f);
    EXPECT_FLOAT_EQ(panel->Transform().localScale.x, 1.2f);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimeManagerTest, TheRewardBoxAlwaysEndsAtScaleOne) {
    auto* bg = engine::CreateObject("Bg");
    bg->AddComponent<engine::ui::Image>();
    auto* box = engine::CreateObject("Box");
    box->Transform().localScale = {0.6f, 0.6f, 0.6f};
    bool finished = false;
    anime->EnlargeAndMoveCenterPos(bg, box, {0, 100, 0}, nullptr, [&] { finished = true; });
    rt->RunFor(2.0);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(box->Transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(bg->GetComponent<engine::ui::Image>()->color.a, 0.9f);
}

TEST_F(AnimeManagerTest, ThemeImageNamesFollowTheBackgroundInUse) {
    auto* set = PlayerSavedSetManager::GetInstance();
    struct Case {
        int background;
        const char* name;
        const char* expected;
    };
    // With background 2, "btn(1)" loses its "(1)" and gains "-theme2", but a name that already has
    // "-theme2" comes back whole, even with "(1)".
    const Case cases[] = {
        {0, "btn-theme2(1)", "btn"},
        {0, "btn(1)", "btn(1)"},
        {0, "btn", "btn"},
        {2, "btn(1)", "btn-theme2"},
        {2, "btn", "btn-theme2"},
        {2, "btn-theme2", "btn-theme2"},
        {2, "btn-theme2(1)", "btn-theme2(1)"},
    };
    for (const Case& c : cases) {
        set->SetBgSkin(c.background);
        EXPECT_EQ(AnimeManager::GetThemeImageName(c.name), c.expected)
            << c.name << " with background " << c.background;
    }
}

}  // namespace
}  // namespace gametest

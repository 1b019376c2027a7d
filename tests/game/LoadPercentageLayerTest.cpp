#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameStoreFixture.h"
#include "ShellTestViews.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "levels/LevelManager.h"
#include "remote/RemoteGroupManager.h"
#include "shell/LoadPercentageLayer.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::AssetHelper::AssetManager;
using GameFrameWork::UIHelper::GameUIManager;

namespace gametest {
namespace {

SHELL_STAND_IN(PlayView, "GameLayer");
SHELL_STAND_IN(HomeView, "HomeGuideBarLayer");

// Later loads: the home screen has finished its start-up pop-ups once.
class LoadPercentageLayerTest : public GameStoreTest {
  protected:
    // Puts the shared state into that of a player past start-up: home animation done, level 5
    // current and highest, and the loading screen's own bundle already there, so that opening it
    // needs no extra frames.
    LoadPercentageLayerTest() {
        OpenViewManager::Reset();
        views.Use<PlayView>("GameLayer");
        views.Use<HomeView>("HomeGuideBarLayer");
        GameDef::isHomeAniDone = true;
        LevelManager::Instance()->CurLevelSerial = 5;
        LevelManager::Instance()->MaxLevelSerial = 5;
        // The shared bundles, loaded by an earlier loading screen.
        AssetManager::GetInstance()->LoadAssetBundle("loadpercentagelayer", "loadpercentagelayer");
        rt->Run(3);
    }
    ~LoadPercentageLayerTest() override { OpenViewManager::Reset(); }

    std::shared_ptr<LoadPercentageLayer> Loading() {
        return GameUIManager::GetInstance()->GetUIView<LoadPercentageLayer>();
    }
    // Returns a shared pointer, null once the view is closed, so the tests use it both to reach a
    // view and to ask whether it exists.
    template <class T>
    std::shared_ptr<T> View() {
        return GameUIManager::GetInstance()->GetUIView<T>();
    }
    // Frames of 1/60 s for `seconds`.
    void For(double seconds) { rt->RunFor(seconds, 1.0 / 60.0); }

    StandIns views;
};

TEST_F(LoadPercentageLayerTest, ALaterGameLoadRedisplaysThePlayScreenAfterTheGateAndTheFade) {
    OpenViewManager::OpenGameLayer();
    rt->Run(3);
    auto play = View<PlayView>();
    ASSERT_TRUE(play);
    // Hidden and cached rather than closed: the later check that the view is the same object
    // depends on it.
    GameUIManager::GetInstance()->HideViewAndCache(typeid(PlayView));
    int inits = 0;
    // The callback writes to a local by reference, so it is removed again before the test ends.
    GameFrameWork::MsgCallback<> count([&inits] { ++inits; });
    Messenger::AddListener(GameDef::MSG_GAMELAYER_INITGAMELAYER, count);

    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
    auto loading = Loading();
    ASSERT_TRUE(loading);
    auto* ctrl = loading->_LayerCtrl;
    ASSERT_TRUE(ctrl);
    EXPECT_FALSE(ctrl->PercentageObj->ActiveSelf()) << "later loads show the dots, not the bar";
    EXPECT_TRUE(ctrl->LodingObj->ActiveSelf());
    // Half of the one-second gate: the dots must be running while the play screen is still hidden.
    For(0.5);
    auto* dots = ctrl->LoadingIconObj->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(dots);
    // Only the start is compared, since the dots after the word change with time.
    EXPECT_EQ(dots->text.rfind("Loading", 0), 0u) << dots->text;
    EXPECT_FALSE(play->ActiveSelf()) << "the time gate holds for 1 s";
    // 0.5 + 0.6 = 1.1 s, just past the gate, so the hand-over has happened but the fade has not
    // finished.
    For(0.6);
    EXPECT_TRUE(play->ActiveSelf()) << "redisplayed, not rebuilt";
    EXPECT_EQ(View<PlayView>(), play);
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(GameDef::IS_ON_HOMELAYER);
    EXPECT_TRUE(Loading()) << "the fade runs";
    For(0.4);
    EXPECT_FALSE(Loading());
    // Two further seconds would reveal a second hand-over.
    For(2);
    EXPECT_EQ(inits, 1) << "the hand-over ran once";
    Messenger::RemoveListener(GameDef::MSG_GAMELAYER_INITGAMELAYER, count);
}

// The play screen hides itself while it builds its board (its bottles' bundle
// comes frames later): the cover stays on it until it shows, so no frame shows
// the empty window; one that never shows is uncovered after a second.
TEST_F(LoadPercentageLayerTest, ALaterGameLoadUncoversThePlayScreenOnlyOnceItShows) {
    struct Case {
        const char* name;
        double showsAfter;  // seconds after the hand-over; < 0: never
        double closedBy;    // seconds after the hand-over
    };
    for (const Case& c : {Case{"shows late", 0.5, 0.5 + 0.4}, Case{"never shows", -1, 1.0 + 0.4}}) {
        SCOPED_TRACE(c.name);
        OpenViewManager::OpenGameLayer();
        rt->Run(3);
        auto play = View<PlayView>();
        ASSERT_TRUE(play);
        GameUIManager::GetInstance()->HideViewAndCache(typeid(PlayView));
        // Imitates a board still being built: the screen hides itself in the very message that
        // hands over to it. The lambda owns a share of the view, which keeps it alive.
        GameFrameWork::MsgCallback<> building([play] { play->ViewRoot->SetActive(false); });
        Messenger::AddListener(GameDef::MSG_GAMELAYER_INITGAMELAYER, building);

        OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
        // Its bundle went with the previous case's close: it comes frames later.
        for (int i = 0; i < 10 && !Loading(); ++i) rt->Step(1.0 / 60.0);
        auto loading = Loading();
        ASSERT_TRUE(loading && loading->_LayerCtrl);
        // The cover's alpha is what hides the play screen, so 1 means that nothing behind it can
        // be seen.
        auto* cover = loading->_LayerCtrl->LodingObj->GetComponent<engine::ui::CanvasGroup>();
        ASSERT_TRUE(cover);
        while (!loading->HandedOver) rt->Step(1.0 / 60.0);
        // Removed as soon as the hand-over is done, so the next case registers its own callback
        // without this one.
        Messenger::RemoveListener(GameDef::MSG_GAMELAYER_INITGAMELAYER, building);
        ASSERT_FALSE(play->ActiveSelf()) << "the board is being built";

        // Covered while the board is hidden: until it shows, or the loading screen gives up.
        const double held =
            c.showsAfter < 0 ? LoadPercentageLayer::SecondsToShowNext : c.showsAfter;
        // Stops about one frame short of the limit, so the alpha is not checked on the frame where
        // the cover may begin to lift. For 0.5 s, t ends near 0.483.
        double t = 0;
        for (; t + 1.0 / 60.0 < held && Loading(); t += 1.0 / 60.0) {
            EXPECT_FLOAT_EQ(cover->alpha, 1.0f) << "the cover lifted from a hidden board at " << t;
            rt->Step(1.0 / 60.0);
        }
        if (c.showsAfter >= 0) {
            ASSERT_TRUE(Loading()) << "closed over a hidden board";
            play->ViewRoot->SetActive(true);
        }
        // Runs the rest of the way to the expected closing time plus 0.05 s of slack: for the late
        // case about 0.9 - 0.483 + 0.05 = 0.467 s.
        For(c.closedBy - t + 0.05);
        EXPECT_FALSE(Loading()) << "the loading screen stays after its screen showed";
        OpenViewManager::CloseGameLayer();
        rt->Run(3);
    }
}

TEST_F(LoadPercentageLayerTest, APendingTestGroupRequestHoldsTheHandOver) {
    RemoteGroupManager::GetInstance()->ConfigLoaded = false;
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::FakeLoad);
    // Far longer than the waits in the other tests, so only the pending request can still hold the
    // screen.
    For(12);
    EXPECT_TRUE(Loading()) << "armed, waiting for the test group";
    RemoteGroupManager::GetInstance()->ConfigLoaded = true;
    For(0.1);
    EXPECT_TRUE(Loading()) << "the bar finishes, then 0.2 s";
    For(0.3);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(View<PlayView>());
    EXPECT_FALSE(View<HomeView>()) << "a fake load opens nothing";
}

TEST_F(LoadPercentageLayerTest, ALaterHomeLoadRedisplaysTheCachedHomeScreen) {
    // Loaded ahead, so the home view exists right after OpenHomeLayer and can be cached.
    AssetManager::GetInstance()->LoadAssetBundle("homeguidebarlayer", "homeguidebarlayer");
    rt->Run(3);
    OpenViewManager::OpenHomeLayer(false);
    auto home = View<HomeView>();
    ASSERT_TRUE(home);
    GameUIManager::GetInstance()->HideViewAndCache(typeid(HomeView));
    int backs = 0;
    GameFrameWork::MsgCallback<> count([&backs] { ++backs; });
    Messenger::AddListener(GameDef::MSG_BACK_TO_HOME, count);
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
    // Just past the one-second gate: the home screen is back, and the message has been sent once.
    For(1.1);
    EXPECT_TRUE(home->ActiveSelf());
    EXPECT_EQ(backs, 1);
    // 1.45 s in all, past the fade but inside the extra wait; the next 0.35 s goes beyond it.
    For(0.35);
    EXPECT_TRUE(Loading()) << "0.2 s after the fade";
    For(0.35);
    EXPECT_FALSE(Loading());
    Messenger::RemoveListener(GameDef::MSG_BACK_TO_HOME, count);
}

}  // namespace
}  // namespace gametest

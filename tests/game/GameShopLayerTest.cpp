/*
 * Drives the shop screen inside a running game, with frames stepped by hand and the desktop SDK
 * standing behind the video button. A test opens the screen through OpenViewManager, lets
 * animations run for a measured game time, presses buttons through their click listeners and then
 * reads the layer's public fields, the coin count and the loaded bundles. Much of what it touches
 * lives in singletons, so OpenViewManager is reset on both sides of a test. Timing carries much of
 * the meaning here: a press made during the in-animation is ignored, and a video wait ends on a
 * particular frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "arena/UIManager.h"
#include "economy/CoinManager.h"
#include "economy/GameShopLayer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/BundleSpriteSource.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "native/DesktopSdk.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

namespace gametest {
namespace {

using GameFrameWork::Messenger;
using GameFrameWork::SceneObjectHelper;

class GameShopLayerTest : public GameStoreTest {
  protected:
    // Order matters: the two bundles are in place before Init sets up the UI root. Reset comes
    // first so that nothing recorded by an earlier test's openings carries over.
    GameShopLayerTest() {
        OpenViewManager::Reset();
        // The screens' root (where coin icons fly) comes from the start-up bundle.
        Load("general");
        Load("frameworkdependencies");
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->Init();
    }
    // Loads a bundle and steps the game until it has arrived. It is a void function because
    // ASSERT_TRUE can't be used in a constructor; a failed assertion leaves this function but not
    // its caller.
    void Load(const std::string& bundle) {
        using GameFrameWork::AssetHelper::AssetManager;
        bool loaded = false;
        const std::string key = AssetManager::BundleKey(bundle, bundle);
        // The callback may be told other names than the one asked for, so the key is compared, and
        // |= keeps a match once it has been seen.
        AssetManager::GetInstance()->LoadAssetBundle(
            bundle, bundle, [&](const std::string& name) { loaded |= name == key; });
        // The bound of 600 steps turns a load that hangs into a failure instead of an endless
        // loop.
        for (int i = 0; i < 600 && !loaded; ++i) rt->Step();
        ASSERT_TRUE(loaded) << bundle;
    }
    // Coin icons in flight.
    int Pieces() {
        engine::SceneObject* root =
            GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
        int n = 0;
        // A missing root ends the loop at once and gives 0. Icons already marked for destruction
        // are still children of the root, so they are left out by hand.
        for (size_t i = 0; root && i < root->ChildCount(); ++i)
            n += root->Child(i)->Name() == "coins" && !root->Child(i)->IsDestroyPending() ? 1 : 0;
        return n;
    }
    ~GameShopLayerTest() override { OpenViewManager::Reset(); }

    // Looks the screen up afresh on each call, so an empty result is how the tests see that it has
    // closed.
    std::shared_ptr<GameShopLayer> Shop() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<GameShopLayer>();
    }
    // Opens the screen without revealing it: it exists after these three frames, but its buttons
    // wait for MSG_OPEN_SHOPGAMELAYER.
    std::shared_ptr<GameShopLayer> OpenLater() {
        OpenViewManager::OpenGameShopLayer_Later();
        rt->Run(3);
        return Shop();
    }
    // Calls the click handler directly, without a pointer position or hit test, so an ignored
    // press was refused by the screen's own logic.
    static void Press(engine::SceneObject* o) {
        ASSERT_TRUE(o);
        GameFrameWork::EventTriggerListener::Get(o)->OnPointerClick({});
    }
    native::DesktopSdk& Sdk() { return *native::DesktopSdk::Current(); }
    size_t Shows() { return Sdk().CallsOf("shRVG").size(); }
    // The texts broadcast to the notice layer while alive.
    struct Notices {
        Notices() {
            // The callback holds this object's address, so a Notices must stay where it was built;
            // the destructor unsubscribes the same cb before texts goes away.
            cb = GameFrameWork::MsgCallback<std::string>(
                [this](std::string t) { texts.push_back(t); });
            Messenger::AddListener("MGS_BROADCAST_MESSAGE", cb);
        }
        ~Notices() { Messenger::RemoveListener("MGS_BROADCAST_MESSAGE", cb); }
        GameFrameWork::MsgCallback<std::string> cb;
        std::vector<std::string> texts;
    };
};

// Presses close three times: before the reveal, 0.8 s into the in-animation and 2.3 s after the
// reveal began. Only the last may work.
TEST_F(GameShopLayerTest, ButtonsWorkOnlyAfterTheRevealAndItsInAnimation) {
    auto shop = OpenLater();
    ASSERT_TRUE(shop && shop->_Ctrl);
    EXPECT_EQ(MyLeaderboard::UIManager::GetInstance()->gameShopLayer.lock(), shop);
    Press(shop->buttin_Close.Get());
    // Longer than the 1.5 s that a real close is given below, so a wrongly accepted press would
    // have shown by now.
    rt->RunFor(2);
    ASSERT_TRUE(Shop()) << "a close before the reveal does nothing";
    Messenger::Broadcast("MSG_OPEN_SHOPGAMELAYER");
    rt->RunFor(0.8);
    Press(shop->buttin_Close.Get());
    rt->RunFor(1.5);
    ASSERT_TRUE(Shop()) << "nor during the in-animation";
    EXPECT_TRUE(shop->AnimeDone);
    Press(shop->buttin_Close.Get());
    rt->RunFor(1.5);
    EXPECT_FALSE(Shop());
    // The local shop still holds the layer here, so an empty lock means that the manager's pointer
    // was cleared, not that the layer had expired.
    EXPECT_FALSE(MyLeaderboard::UIManager::GetInstance()->gameShopLayer.lock());
    EXPECT_FALSE(GameFrameWork::AssetHelper::AssetManager::GetInstance()->AssetBundleLoaded(
        "gameshoplayer", "gameshoplayer"))
        << "closed away from the festival and the home screen: the bundle goes";
}

TEST_F(GameShopLayerTest, AVideoWaitOfExactlyFifteenSecondsHasNotTimedOut) {
    // Answered before the screen opens, so no video is ready when the button is pressed and the
    // wait has to start.
    Sdk().Answer("iCSRVG", std::int32_t{0});
    OpenViewManager::OpenGameShopLayer();
    rt->Run(3);
    auto shop = Shop();
    ASSERT_TRUE(shop);
    rt->RunFor(1);  // the in-animation
    Notices notices;
    Press(shop->Button_SeeVideo.Get());
    ASSERT_TRUE(shop->isNeedLoadVideo);
    EXPECT_FALSE(shop->Text_SeeVideo->ActiveSelf());
    // 0.25 has an exact binary form, so 60 steps add up to 15.0 with no rounding. The wait must
    // therefore end on more than 15 s, which the next step reaches at 15.25.
    rt->Run(60, 0.25);  // exactly 15.0 s of game time
    EXPECT_TRUE(notices.texts.empty());
    EXPECT_TRUE(shop->isNeedLoadVideo);
    Sdk().Answer("iCSRVG", std::int32_t{1});  // a video is ready in the time-out's frame
    // The SDK's call list may already hold entries, so the check is on the difference.
    const size_t before = Shows();
    rt->Step(0.25);
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0], LocalizationManager::GetInstance()->GetText("b26"));
    EXPECT_EQ(Shows(), before + 1) << "the ready video is shown as well";
    EXPECT_FALSE(shop->isNeedLoadVideo);
    EXPECT_TRUE(shop->Text_SeeVideo->ActiveSelf());
}

TEST_F(GameShopLayerTest, AWatchedVideoPaysFiftyCoinsAndRollsTheBar) {
    OpenViewManager::OpenGameShopLayer();
    rt->RunFor(2);  // revealed, and the desktop SDK's video is loaded
    auto shop = Shop();
    ASSERT_TRUE(shop);
    auto* coins = CoinManager::GetInstance();
    // The bar is refreshed to the same 500 that the manager holds, so the later roll starts from a
    // known figure and ends at 550.
    coins->SetCoinCount(500);
    coins->RefreshCoinBar();
    const int before = coins->CoinCount();
    Press(shop->Button_SeeVideo.Get());
    int most = 0;
    // Steps frame by frame because Pieces() tells only how many icons exist now; the peak would be
    // missed by one long run.
    for (int i = 0; i < 8 * 60; ++i) {  // the video plays out and closes itself
        rt->Step();
        most = std::max(most, Pieces());
    }
    EXPECT_EQ(coins->CoinCount(), before + 50);
    EXPECT_EQ(most, 20) << "50 coins fly as 20 icons";
    // The coin count is paid before the bar's text catches up, so the text is read only after this
    // further wait.
    rt->RunFor(6);  // the flight lands and the bar rolls
    auto* count = SceneObjectHelper::FindTheChildNode(shop->coinBar.Get(), "Text_Count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->GetComponent<engine::ui::Text>()->text, std::to_string(before + 50));
}

// The payment hangs on the shop still being open when the video ends, not on the video having been
// started.
TEST_F(GameShopLayerTest, AVideoThatEndsAfterItsShopClosedPaysNothing) {
    OpenViewManager::OpenGameShopLayer();
    rt->RunFor(2);
    auto shop = Shop();
    ASSERT_TRUE(shop);
    const int before = CoinManager::GetInstance()->CoinCount();
    Press(shop->Button_SeeVideo.Get());
    rt->Run(2);
    Messenger::Broadcast("MSG_CLOSE_GAME_SHOP_LAYER");
    // Drops the test's own reference, which would otherwise keep the closed layer alive while the
    // video runs on.
    shop.reset();
    rt->RunFor(8);
    EXPECT_FALSE(Shop());
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), before);
}

TEST_F(GameShopLayerTest, TheTitleFadesInWithTheScroll) {
    OpenViewManager::OpenGameShopLayer();
    rt->RunFor(1);
    auto shop = Shop();
    ASSERT_TRUE(shop);
    auto* scroll = shop->ScrollView_Info->GetComponent<engine::ui::ScrollView>();
    auto* title = shop->Image_Tiltle->GetComponent<engine::ui::Image>();
    // The three points lie on a line that reaches full alpha at 200, so 100 gives 0.5. Zero comes
    // last because the title has to fade back out to get there; at the start it would prove
    // little.
    for (const auto& [y, alpha] :
         std::vector<std::pair<float, float>>{{100, 0.5f}, {200, 1}, {0, 0}}) {
        scroll->content->Transform().anchoredPosition.y = y;
        // Gives the title time to reach its new alpha after the content has been moved directly.
        rt->RunFor(0.8);
        EXPECT_NEAR(title->color.a, alpha, 0.01) << y;
    }
}

// The cards fill the view under the title: the panel they scroll on is no
// taller than they are, and they leave no empty field above or below them
// beyond a margin.
TEST_F(GameShopLayerTest, TheCardsFillTheViewUnderTheTitle) {
    constexpr float kMargin = 200;
    OpenViewManager::OpenGameShopLayer();
    rt->RunFor(1.5);
    auto shop = Shop();
    ASSERT_TRUE(shop);
    // Starting values are inverted so that the first card replaces both. With no cards, top minus
    // bottom stays hugely negative and the panel check below fails.
    float bottom = 1e9f, top = -1e9f;
    for (const auto& card : shop->Group) {
        ASSERT_TRUE(card);
        // Here y is the lower edge and grows upwards, so y + height is the top of a card.
        const engine::Rect r = engine::ui::WorldRect(*card);
        bottom = std::min(bottom, r.y);
        top = std::max(top, r.y + r.height);
    }
    const engine::Rect view = engine::ui::WorldRect(*shop->ScrollView_Info);
    const engine::Rect panel = engine::ui::WorldRect(
        *shop->ScrollView_Info->GetComponent<engine::ui::ScrollView>()->content);
    // A margin is allowed at both ends: cards spanning 1000 units permit a panel of up to 1400.
    EXPECT_LE(panel.height, top - bottom + 2 * kMargin) << "the panel runs on past its cards";
    EXPECT_LE(view.y + view.height - top, kMargin) << "an empty field over the cards";
    EXPECT_LE(bottom - view.y, kMargin) << "an empty field under the cards";
    EXPECT_GE(bottom, view.y) << "the last cards lie out of view";
}

TEST_F(GameShopLayerTest, ClosingOverTheFestivalsHomeBoardKeepsTheBundle) {
    // Set before the close, since this state is what makes the outcome differ from the first test,
    // where the same close unloads the bundle.
    CyclicalUIDataManager::GetInstance()->CFLayerState = CFLayerType::HomePlayLayer;
    bool back = false;
    GameFrameWork::MsgCallback<> cb([&back] { back = true; });
    Messenger::AddListener("MSG_CLOSE_CYCLICAL_GAMESHOPLAYER", cb);
    OpenViewManager::OpenGameShopLayer();
    rt->RunFor(1.5);
    ASSERT_TRUE(Shop());
    Press(Shop()->buttin_Close.Get());
    rt->RunFor(1.5);
    // The callback refers to the local back, so it must be removed before this test returns.
    Messenger::RemoveListener("MSG_CLOSE_CYCLICAL_GAMESHOPLAYER", cb);
    EXPECT_FALSE(Shop());
    EXPECT_TRUE(back);
    EXPECT_TRUE(GameFrameWork::AssetHelper::AssetManager::GetInstance()->AssetBundleLoaded(
        "gameshoplayer", "gameshoplayer"));
    // The manager is a singleton, so the state is put back for the tests that follow.
    CyclicalUIDataManager::GetInstance()->CFLayerState = CFLayerType::None;
}

// The background in use comes from the background atlas by its bundle-qualified
// name, so the play screen's pieces of the same bare names never stand in for it.
TEST_F(GameShopLayerTest, TheBackgroundInUseIsTheBackgroundAtlasPicture) {
    Load("gamelayer");  // its atlas also holds sprites "1" to "4"
    Load("background");
    using GameFrameWork::AssetHelper::AssetManager;
    using GameFrameWork::AssetHelper::BundleSpriteSource;
    auto* settings = PlayerSavedSetManager::GetInstance();
    // In these rows a "3" marks the background in use and its zero-based position is the picture's
    // name: {"1","3","2"} gives "1", and a "3" in fifth place gives "4". The row without a "3"
    // falls back to "0", the one case that shows the weed.
    const struct {
        std::vector<std::string> states;
        const char* name;
        bool weed;
    } cases[] = {{{"1", "2", "0"}, "0", true},
                 {{"1", "3", "2"}, "1", false},
                 {{"2", "2", "2", "2", "3"}, "4", false}};
    auto shop = OpenLater();
    ASSERT_TRUE(shop && shop->_Ctrl);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings->DefaultBgSkinState = c.states;
        // The states were changed behind the open screen's back, so it has to be told to read them
        // again.
        shop->RefreshBackground();
        auto* image = shop->Image_Bg->GetComponent<engine::ui::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(shop->BGImageName, c.name);
        EXPECT_EQ(image->sprite, BundleSpriteSource::Qualified("background", "background", c.name));
        EXPECT_EQ(shop->Obj_TopWeed->ActiveSelf(), c.weed);
        // What the renderer draws is the background's picture.
        BundleSpriteSource sprites;
        engine::render::SpriteImage drawn;
        ASSERT_TRUE(sprites.Find(image->sprite, drawn));
        auto art = AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
            "background", "background", "background", c.name, true);
        ASSERT_TRUE(art && drawn.bytes);
        // The form with four iterators also compares lengths, so a picture that is merely a prefix
        // of the other doesn't pass.
        EXPECT_TRUE(std::equal(drawn.bytes->begin(), drawn.bytes->end(), art->PngBytes().begin(),
                               art->PngBytes().end()));
    }
}

// A screen of exactly 1.9 times its width is not a long phone; one pixel more is.
class GameShopLayerFitTest : public GameShopLayerTest {};

TEST_F(GameShopLayerFitTest, OnlyScreensTallerThanOnePointNineMoveTheTopBar) {
    for (const auto& [height, moved] :
         std::vector<std::pair<int, bool>>{{1900, false}, {1901, true}}) {
        // With a width of 1000 the ratios are 1.9 and 1.901, one pixel either side of the rule.
        screenWidth = 1000;
        screenHeight = height;
        // The size is set first so that the restarted game comes up with it; OpenViewManager is
        // then reset because its state would outlive the restart.
        Restart();
        OpenViewManager::Reset();
        OpenViewManager::OpenGameShopLayer_Later();
        rt->Run(3);
        auto shop = Shop();
        ASSERT_TRUE(shop) << height;
        const float y = shop->_Ctrl->Owner()->FindChild("Top")->Transform().anchoredPosition.y;
        EXPECT_EQ(y, moved ? -80.0f : 0.0f) << height;
        OpenViewManager::CloseGameShopLayer();
        rt->Run(2);
    }
}

}  // namespace
}  // namespace gametest

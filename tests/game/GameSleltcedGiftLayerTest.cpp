// The pick-a-gift screen on the real screen stack with a card row of the test's
// choosing: picks, one-more videos, get-all with its flies and the close.

#include "GameLayerTestSupport.h"
#include "economy/CoinManager.h"
#include "economy/Product.h"
#include "engine/Random.h"
#include "engine/ui/Selectable.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventTriggerListener.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/GameSleltcedGiftLayer.h"
#include "settlement/ProgressRewardBetaManager.h"

using namespace playtest;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;

namespace {

// The row is both the key the test's card is stored under and the value of IsForgerMainReward,
// which is how the screen comes to deal this card.
constexpr int kRow = 3;
// The four entries with amounts become the four products of packageList. Coins appear twice, with
// 50 and 70, so adding up the row has to merge two rewards of one kind.
constexpr const char* kCard = "2#coins^50^1#undo^2^1#faucet^3^1#coins^70^1#";

// Opens the real screen over a known card and listens for its close and notice messages. Rewards
// are drawn at random, so tests compare totals or membership in the row, or fix the seed.
class GiftLayerTest : public GameLayerTest {
  protected:
    GiftLayerTest() {
        ScreenRegistry::RegisterBuiltScreens();
        bool loaded = false;
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
            "frameworkdependencies", "frameworkdependencies",
            [&](const std::string&) { loaded = true; });
        RunUntil([&] { return loaded; }, 600);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->Init();
        auto* card = ProgressRewardBetaManager::GetInstance();
        // The card is written only once the table has been read; earlier, the read could replace
        // the test's row with its own.
        RunUntil([&] { return card->TableRead; }, 600);
        card->prgRewardData[kRow] = kCard;
        card->IsForgerMainReward = kRow;
        // Picks accumulate in this saved text, so it starts empty here.
        Saved()->SetLastSelectedGiftPackageText("");
        // The language table, as start-up has it loaded.
        RunUntil([] { return !LocalizationManager::Instance()->GetText("b26").empty(); }, 600);
        Messenger::AddListener("MSG_CLOSE_MAIN_PRGREWARD_LAYER", closedHeard);
        Messenger::AddListener<std::string>("MGS_BROADCAST_MESSAGE", toastHeard);
    }
    // Both callbacks hold this fixture's address and must be gone from the Messenger before its
    // members are destroyed.
    ~GiftLayerTest() override {
        Messenger::RemoveListener("MSG_CLOSE_MAIN_PRGREWARD_LAYER", closedHeard);
        Messenger::RemoveListener<std::string>("MGS_BROADCAST_MESSAGE", toastHeard);
    }
    static PlayerSavedSetManager* Saved() { return PlayerSavedSetManager::GetInstance(); }
    // Parses the saved text on each call, so it shows what was really stored and not what the
    // layer believes.
    static Product Picks() { return Product::Parse(Saved()->GetLastSelectedGiftPackageText()); }
    // The pointer owns nothing and is good only while the screen is open. Tests ask again after a
    // close and expect null.
    GameSleltcedGiftLayer* Layer() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<GameSleltcedGiftLayer>()
            .get();
    }
    // Opens the screen and lets the opening sequence end.
    GameSleltcedGiftLayer* Open() {
        // isShuffle tells that the opening sequence has got as far as the shuffle; the extra 0.6 s
        // lets it finish. If the screen doesn't appear within the bound, the result is null, which
        // callers check.
        OpenViewManager::OpenGameSleltcedGiftLayer();
        RunUntil([&] { return Layer() && Layer()->isShuffle; }, 1200);
        rt.RunFor(0.6);
        return Layer();
    }
    void VideoReady(bool ready) {
        native::DesktopSdk::Current()->Answer("iCSRVG", std::int32_t{ready ? 1 : 0});
    }
    static bool Clickable(const GiftPackage& box) {
        return box.Btn->GetComponent<engine::ui::Button>()->IsInteractable();
    }
    // The screen shows and hides its two buttons by scale: 1 is shown at full size, 0 is hidden.
    static float Scale(const engine::Handle<engine::SceneObject>& o) {
        return o->Transform().localScale.x;
    }
    // Taps box `i` and lets its item rise and the buttons show.
    void Pick(size_t i) {
        Tap(Layer()->packages[i].Btn.Get());
        rt.RunFor(2.5);
    }

    // A count and not a flag, so that a close announced twice is caught.
    int closed = 0;
    std::vector<std::string> toasts;
    MsgCallback<> closedHeard{[this] { ++closed; }};
    MsgCallback<std::string> toastHeard{[this](std::string t) { toasts.push_back(t); }};
};

Product Sum(const std::vector<Product>& all) {
    Product p;
    for (const Product& x : all) p += x;
    return p;
}

// Follows the longest path: one free pick, three more for a video apiece, then get-all.
TEST_F(GiftLayerTest, ThreeVideosGiveAllFourOnceAndGetAllGrantsAndClosesOnce) {
    VideoReady(true);
    GameSleltcedGiftLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    // A copy, because packageList loses an entry with each pick and is empty by the end.
    const std::vector<Product> row = layer->packageList;
    ASSERT_EQ(row.size(), 4u);
    for (const auto& box : layer->packages) EXPECT_TRUE(Clickable(box));

    Pick(2);
    EXPECT_FLOAT_EQ(Scale(layer->Button_OenMore), 1);
    EXPECT_FLOAT_EQ(Scale(layer->Button_GetAll), 1);
    for (const auto& box : layer->packages) EXPECT_FALSE(Clickable(box)) << "locked until a video";
    // The first video is not ready when asked for; it turns up during the wait.
    VideoReady(false);
    // The boxes left after box 2, out of order, so that unlocking can't depend on going from left
    // to right.
    for (size_t next : {0u, 3u, 1u}) {
        SCOPED_TRACE(next);
        Tap(layer->Button_OenMore.Get());
        // Only the first round has to wait: with no video after 2 s the request is still pending
        // and the box still locked. Later rounds find the video ready.
        if (next == 0) {
            rt.RunFor(2.0);
            EXPECT_TRUE(layer->isNeedLoadVideo);
            EXPECT_FALSE(Clickable(layer->packages[next]));
            VideoReady(true);
        }
        // The boxes unlock when the video is over, so this wait covers its whole playing time.
        ASSERT_TRUE(RunUntil([&] { return Clickable(layer->packages[next]); }, 900));
        Pick(next);
    }
    EXPECT_TRUE(layer->packageList.empty());
    EXPECT_FLOAT_EQ(Scale(layer->Button_OenMore), 0) << "nothing left to open";
    EXPECT_FLOAT_EQ(Scale(layer->Button_GetAll), 1);
    const Product all = Sum(row);
    EXPECT_EQ(Picks().ToString(), all.ToString()) << "each reward given once";

    // Counts are taken beforehand because the player may already own some; only the differences
    // belong to this grant.
    const int coins = CoinManager::GetInstance()->CoinCount();
    const int undos = PropManager::GetInstance()->GetCount(puzzle::PropType::Undo);
    Tap(layer->Button_GetAll.Get());
    // The second tap comes while the screen is still up and must add nothing, or the differences
    // below would be doubled.
    Tap(layer->Button_GetAll.Get());
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount() - coins, all.Get(eItemType::ShopCoin));
    EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Undo) - undos,
              all.Get(eItemType::Undo));
    EXPECT_TRUE(Picks().IsEmpty());
    EXPECT_EQ(ProgressRewardBetaManager::GetInstance()->IsForgerMainReward, 0);
    // The rewards are already granted and the saved picks cleared at this point; only the close is
    // held back by the flies.
    rt.RunFor(1.0);
    EXPECT_EQ(closed, 0) << "the screen waits for its last fly";
    ASSERT_TRUE(RunUntil([&] { return Layer() == nullptr; }, 600));
    EXPECT_EQ(closed, 1);
}

// The two buttons grow in from nothing: a pointer that passes over one and
// leaves it lets it rest at its full size, not at the nothing it grew from.
TEST_F(GiftLayerTest, APointerPassingOverTheButtonsLeavesThemShown) {
    VideoReady(true);
    GameSleltcedGiftLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Pick(0);
    for (const auto* button : {&layer->Button_OenMore, &layer->Button_GetAll}) {
        ASSERT_FLOAT_EQ(Scale(*button), 1);
        auto* press = (*button)->GetComponent<GameFrameWork::EventTriggerListener>();
        ASSERT_TRUE(press);
        // Sends the exit straight to the listener, which must return the button to a resting scale
        // of 1 and not to the 0 it had before growing in.
        press->OnPointerExit({});
        // Time for a scale animation to run its course, so a slow shrink is caught too.
        rt.RunFor(1.0);
        EXPECT_FLOAT_EQ(Scale(*button), 1) << (*button)->Name() << " shrank to nothing";
    }
}

// With the same seed, box 0 and box 3 must give the same reward: the draw decides, not the box
// tapped.
TEST_F(GiftLayerTest, ABoxGivesTheDrawNotItsPlace) {
    Product won[2];
    for (size_t box : {0u, 3u}) {
        GameSleltcedGiftLayer* layer = Open();
        ASSERT_NE(layer, nullptr);
        // Removes the previous round's reward, so Picks() holds this draw alone.
        Saved()->SetLastSelectedGiftPackageText("");
        // Seeded after the opening and right before the tap, so random numbers used while opening
        // can't shift the draw.
        engine::Random::Shared().InitState(77);
        Tap(layer->packages[box].Btn.Get());
        won[box == 0 ? 0 : 1] = Picks();
        EXPECT_EQ(layer->packageList.size(), 3u);
        OpenViewManager::CloseGameSleltcedGiftLayer();
        // Lets the close take effect before the next round looks the screen up again.
        rt.Step();
    }
    // Two empty results would also be equal, so the comparison below needs this check first.
    EXPECT_FALSE(won[0].IsEmpty());
    EXPECT_EQ(won[0].ToString(), won[1].ToString());
}

TEST_F(GiftLayerTest, OnePickAddsToWhatWasStoredAndAFlyWithoutItsIconStillCloses) {
    Product before;
    before.Set(eItemType::Undo, 1);
    Saved()->SetLastSelectedGiftPackageText(before.ToString());
    VideoReady(false);
    GameSleltcedGiftLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    const std::vector<Product> row = layer->packageList;
    Pick(1);
    ASSERT_EQ(layer->packageList.size(), 3u);
    Product drawn = Picks();
    // Takes the stored undo out again: drawing the 2 undos leaves 3 saved, and 3 - 1 gives back 2.
    // After a coin draw undo falls to 0, and the product must then print like one that never held
    // any.
    drawn -= before;
    EXPECT_TRUE(std::any_of(row.begin(), row.end(),
                            [&](const Product& p) { return p.ToString() == drawn.ToString(); }));

    // No video within 15 s: the notice, the buttons back, nothing more to pick.
    Tap(layer->Button_OenMore.Get());
    EXPECT_TRUE(layer->LockPanel->ActiveSelf());
    // One second past the 15 s limit, so the wait has surely ended.
    rt.RunFor(16.0);
    EXPECT_FALSE(layer->LockPanel->ActiveSelf());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), LocalizationManager::Instance()->GetText("b26"));
    for (const auto& box : layer->packages) EXPECT_FALSE(Clickable(box));

    // The coin bar lost its icon: the fly is skipped and counts as landed.
    engine::Destroy(layer->Image_Coin_Bg->FindChild("Image_Icon"));
    // Lets the destruction of the icon go through before get-all looks for it.
    rt.Step();
    const int undos = PropManager::GetInstance()->GetCount(puzzle::PropType::Undo);
    const int coins = CoinManager::GetInstance()->CoinCount();
    Tap(layer->Button_GetAll.Get());
    // Get-all hands out the stored undo together with the new pick, so both belong to the expected
    // sum.
    const Product granted = drawn + before;
    EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Undo) - undos,
              granted.Get(eItemType::Undo));
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount() - coins, granted.Get(eItemType::ShopCoin));
    // A skipped fly that wasn't counted as landed would leave the screen waiting, and this bound
    // would run out.
    ASSERT_TRUE(RunUntil([&] { return Layer() == nullptr; }, 300));
    EXPECT_EQ(closed, 1);
}

}  // namespace

// The play screen's props on the real screen: how each is paid (owned, coins,
// video, unlimited), what it does to the board, the add bottle and the growing
// bottle, the shuffle and faucet modes, the button faces, and a replayed level.

#include "GameLayerTestSupport.h"

#include "arena/DataController.h"

#include "economy/CoinManager.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/SceneObjectHelper.h"
#include "framework/ui/UIGray.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"
#include "play/FreeGoldCoins.h"
#include "remote/CloudCtrlManager.h"
#include "remote/MonetizeManager.h"
#include "settings/LocalizationManager.h"
#include "shell/screens/MessageLayer.h"
#include "support/LogLines.h"
#include "support/RankSwitchTestSeam.h"

namespace playtest {
namespace {

using puzzle::PropType;

// Six bottles, four colours: bottle 0 can go into the empty bottle 4.
constexpr const char* kSix = "1^2^1^2^2^1^2^1^3^4^3^4^4^3^4^3^0^0^0^0^0^0^0^0";
// Sixteen bottles (eight colours mixed, eight empty): the add bottle's limit.
std::string Sixteen() {
    // Each of the colours 1 to 8 lands in exactly four slots: bottle 0 is 1,2,3,4 and bottle 7 is
    // 8,1,2,3, because (7 + 1) % 8 + 1 wraps back to 1. Bottles 8 to 15 are written as zeros. The
    // result is 64 numbers joined by "^", four to a bottle.
    std::string s;
    for (int b = 0; b < 16; ++b)
        for (int k = 0; k < 4; ++k) {
            const int colour = b < 8 ? (b + k) % 8 + 1 : 0;
            s += (s.empty() ? "" : "^") + std::to_string(colour);
        }
    return s;
}

// Shared ground for the prop tests. It puts the managers the props read into a known state,
// records every broadcast message text, and offers helpers that press the real buttons by node
// name, so a test checks what a press does rather than calling the prop code directly.
class PropsTest : public GameLayerTest {
  protected:
    // The runtime definition is passed through so that a derived fixture can start the same tests
    // on a different bundle folder.
    explicit PropsTest(engine::RuntimeDef def = {}) : GameLayerTest(std::move(def)) {
        MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
        PropManager::GetInstance()->FaucetTutorialFinished = true;  // no lesson on the taps
        neighbours->coinSwitch = false;  // props are paid by count or video unless a case says
        GameFrameWork::Messenger::AddListener("MGS_BROADCAST_MESSAGE", listener_);
    }
    // The listener captures this object, so it has to be unregistered before the object goes; a
    // later broadcast would otherwise write into a destroyed vector. The growing bottle switch is
    // put back because several tests turn it on.
    ~PropsTest() override {
        GameFrameWork::Messenger::RemoveListener("MGS_BROADCAST_MESSAGE", listener_);
        MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    }

    // The same level text is repeated `serial` times, so a level exists at the requested position
    // and at each one before it. With the default, twelve copies are laid down and the twelfth is
    // opened. Callers pass another serial when the behaviour depends on how far the player has
    // got.
    GameLayer* OpenLevel(const std::string& level, int serial = 12) {
        std::vector<std::string> levels(static_cast<size_t>(serial), level);
        Levels(levels);
        AtLevel(serial);
        return Open();
    }
    static void Own(PropType type, int n) { PropManager::GetInstance()->SetCount(type, n, false); }
    static int Owned(PropType type) { return PropManager::GetInstance()->GetCount(type); }
    static void Coins(int n) { CoinManager::GetInstance()->SetCoinCount(n); }
    static int Coins() { return CoinManager::GetInstance()->CoinCount(); }
    // Searches below the owner of the current screen's controller, so it follows whichever game
    // screen is open at the moment of the call. Don't keep the result across a close and a reopen.
    engine::SceneObject* Find(const std::string& name) const {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(Ctrl()->Owner(), name);
    }
    // A missing node is a fatal failure, but a fatal assertion leaves just this helper: the
    // calling test carries on, and the name printed here tells which button was not found.
    void Click(const std::string& name) {
        engine::SceneObject* element = Find(name);
        ASSERT_NE(element, nullptr) << name;
        Tap(element);
    }
    // Pours bottle 0 into bottle `into` and lets it settle.
    void Pour(int into) {
        // The first tap selects the source and the second names the target. Bottle 0 is the source
        // in every use, so a level used with this helper needs something to pour on top of bottle
        // 0.
        TapBottle(0);
        TapBottle(into);
        Settle();
    }
    static std::string Text(const char* key) {
        return LocalizationManager::GetInstance()->GetText(key);
    }
    std::string ChildText(const std::string& button, const std::string& child) const {
        engine::SceneObject* b = Find(button);
        engine::SceneObject* c =
            b ? GameFrameWork::SceneObjectHelper::FindTheChildNode(b, child) : nullptr;
        auto* text = c ? c->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Reads the child's own active flag. A child or button that can't be found counts as not
    // shown.
    bool ChildShown(const std::string& button, const std::string& child) const {
        engine::SceneObject* b = Find(button);
        engine::SceneObject* c =
            b ? GameFrameWork::SceneObjectHelper::FindTheChildNode(b, child) : nullptr;
        return c && c->ActiveSelf();
    }

    // Texts from MGS_BROADCAST_MESSAGE in the order they arrived. Tests compare the whole vector,
    // so an extra message fails them as much as a missing one; clear it first when earlier presses
    // may have spoken.
    std::vector<std::string> messages;

  private:
    GameFrameWork::MsgCallback<std::string> listener_{
        [this](std::string text) { messages.push_back(std::move(text)); }};
};

// Walks the ways of paying for an undo. The price is 30 coins, so 29 sends the player to the shop
// and 30 leaves exactly 0. The video row is different: its press undoes nothing but raises the
// count from 0 to 2, and the next press spends one of those.
TEST_F(PropsTest, UndoIsPaidByOwnedCoinsOrAVideoAndRefusedBeforeTheFirstMove) {
    // One row is a starting purse and what a single press after one pour must leave behind.
    // `monetized` feeds the coin switch, which decides whether an empty count leads to coins and
    // the shop or to a video.
    struct Case {
        const char* what;
        int owned;
        bool monetized;
        int coins;
        bool undone;
        int ownedAfter, coinsAfter;
        bool shop, video;
    };
    const Case cases[] = {
        {"owned", 1, false, 0, true, 0, 0, false, false},
        {"29 coins", 0, true, 29, false, 0, 29, true, false},
        {"30 coins", 0, true, 30, true, 0, 0, false, false},
        {"video", 0, false, 0, false, 2, 0, false, true},  // the video grants 2 for the next press
    };
    GameLayer* view = OpenLevel(kTwoColours);
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The open screen is set up again for each row instead of being reopened, so steps from
        // the previous row must be gone before the first press below.
        view->InitGameLayer();
        // Cleared before the refused press as well as the paid one, so the shop and video counts
        // at the end of the row also show that the refused press asked for neither.
        neighbours->calls->clear();
        messages.clear();
        neighbours->coinSwitch = c.monetized;
        Own(PropType::Undo, c.owned);
        Coins(c.coins);
        // Right after set-up there is nothing to undo, whatever is owned.
        Click("UndoBtn");
        EXPECT_EQ(messages, std::vector<std::string>{Text("b47")});
        // The refusal comes before any payment: in the owned row the count is still 1 here, ready
        // for the press that follows the pour.
        EXPECT_EQ(Owned(PropType::Undo), c.owned);
        Pour(2);
        ASSERT_EQ(lm->CurLevel->TotalSteps(), 1);
        Click("UndoBtn");
        Settle(2);
        EXPECT_EQ(lm->CurLevel->TotalSteps(), c.undone ? 0 : 1);
        EXPECT_EQ(Owned(PropType::Undo), c.ownedAfter);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(neighbours->Count("OpenGameShopLayer"), c.shop ? 1 : 0);
        EXPECT_EQ(neighbours->Count("ShowRewardVideo"), c.video ? 1 : 0);
        // The shop that cannot open gives the board back.
        EXPECT_EQ(view->ShopAnieType, 0);
        EXPECT_TRUE(view->IsAnimeDone);
        // With 2 granted by the video, this press undoes the pour that is still on the board and
        // leaves 1.
        if (c.video) {
            Click("UndoBtn");
            EXPECT_EQ(lm->CurLevel->TotalSteps(), 0);
            EXPECT_EQ(Owned(PropType::Undo), 1);
        }
    }
}

// With the coin switch on, a hint goes through at 0 owned and 0 coins, where an undo would open
// the shop. With the switch off the same empty purse leads to a video.
TEST_F(PropsTest, HintIsFreeWithCoinsOnAndPoursTheSolversMove) {
    GameLayer* view = OpenLevel(kTwoColours);
    ASSERT_NE(view, nullptr);
    neighbours->coinSwitch = true;
    Own(PropType::Hint, 0);
    Coins(0);
    Click("HintBtn");
    // Checked before anything settles: the step is already in the level data while the pour is
    // still being animated. InHintAni covers that gap and drops once the animation is over.
    EXPECT_EQ(lm->CurLevel->TotalSteps(), 1);
    EXPECT_TRUE(view->InHintAni);
    EXPECT_FALSE(view->Initial);
    Settle(3);
    EXPECT_FALSE(view->InHintAni);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(neighbours->Count("OpenGameShopLayer"), 0);

    // Without coins and none owned: a video, and nothing poured.
    neighbours->coinSwitch = false;
    Click("HintBtn");
    // Still the one step from the free hint above; the video did not add a second.
    EXPECT_EQ(lm->CurLevel->TotalSteps(), 1);
    EXPECT_EQ(neighbours->Count("ShowRewardVideo"), 1);
}

// A hint completes the level data at once, but the completion is reported after a delay. Closing
// the screen inside that delay must cancel the report, or a level the player has left would still
// be counted as finished.
TEST_F(PropsTest, AHintsDelayedPourDiesWithItsScreen) {
    GameLayer* view = OpenLevel(kOneMove);
    ASSERT_NE(view, nullptr);
    Own(PropType::Hint, 1);
    Click("HintBtn");
    // Proves the win is already in the data before the close; without this the zero below could
    // simply mean that the hint had done nothing.
    ASSERT_TRUE(lm->CurLevel->IsCompleted());
    GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
    Settle(2);
    EXPECT_EQ(neighbours->Count("SessionLevelCompleted"), 0);
}

TEST_F(PropsTest, HintsFollowOneLineToTheWin) {
    // Repeated hints never come back to a position already played.
    GameLayer* view = OpenLevel(kSix);
    ASSERT_NE(view, nullptr);
    Own(PropType::Hint, 99);
    // Starts with the opening position, so a hint that merely reverses the first move is caught
    // too. Each entry is a full copy of the contents bottle by bottle, since the level itself
    // changes with each press.
    std::vector<std::vector<std::vector<int>>> seen{lm->CurLevel->GetContentCopy()};
    // The cap of 40 ends the test if the hints stall short of the win, and the 99 owned above
    // cover that many presses, so no press falls through to a video.
    for (int press = 0; press < 40 && !lm->CurLevel->IsCompleted(); ++press) {
        Click("HintBtn");
        Settle(3);
        const auto here = lm->CurLevel->GetContentCopy();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), here), 0) << "press " << press;
        seen.push_back(here);
    }
    EXPECT_TRUE(lm->CurLevel->IsCompleted());
}

// A running buff takes precedence over the owned count: the undo goes through and the 3 owned stay
// 3. When the buff ends, the face must return to that untouched count.
TEST_F(PropsTest, AnUnlimitedPropCostsNothingAndShowsItsBadgeAndTime) {
    GameLayer* view = OpenLevel(kTwoColours);
    ASSERT_NE(view, nullptr);
    // Key 7 maps to a prop name and key 8 to a name that is not a prop, which is why the
    // dictionary below holds one entry after two broadcasts.
    neighbours->buffNames = {{7, "undo"}, {8, "sparkles"}};
    neighbours->buffSecondsLeft = 65;
    GameFrameWork::Messenger::Broadcast<int>("MSG_MOBILEREWARD_BUFF_KEY", 7);
    GameFrameWork::Messenger::Broadcast<int>("MSG_MOBILEREWARD_BUFF_KEY", 8);  // no prop: ignored
    ASSERT_EQ(view->InfinitePropDic.size(), 1u);
    Own(PropType::Undo, 3);
    Pour(2);
    Click("UndoBtn");
    EXPECT_EQ(lm->CurLevel->TotalSteps(), 0);
    EXPECT_EQ(Owned(PropType::Undo), 3);
    EXPECT_TRUE(ChildShown("UndoBtn", "Infinite"));
    EXPECT_FALSE(ChildShown("UndoBtn", "Times"));
    // 65 seconds left read as one minute and five seconds.
    EXPECT_EQ(ChildText("UndoBtn", "Text_Time"), "01:05");
    GameFrameWork::Messenger::Broadcast<int>("MSG_MOBILEREWARD_BUFF_END_KEY", 7);
    EXPECT_TRUE(view->InfinitePropDic.empty());
    EXPECT_FALSE(ChildShown("UndoBtn", "Infinite"));
    EXPECT_EQ(ChildText("UndoBtn", "Times"), "3");
}

// Checks which of count, video mark and price a button shows. An owned prop shows its count; at
// zero the coin switch picks the price or the video mark. The count is cut to "99+" from 100 on,
// so 99 is still written in full.
TEST_F(PropsTest, FacesShowCountPriceOrVideo) {
    struct Case {
        PropType type;
        const char* button;
        int owned;
        bool monetized;
        // The texts are checked even where the node is hidden: an empty count still reads "0", and
        // the price is filled in while the count or the video mark is the one on show.
        const char* times;
        bool timesShown, videoShown, priceShown;
        const char* price;
    };
    const Case cases[] = {
        {PropType::Undo, "UndoBtn", 100, false, "99+", true, false, false, "30"},
        {PropType::Undo, "UndoBtn", 99, false, "99", true, false, false, "30"},
        {PropType::Faucet, "FaucetBtn", 0, true, "0", false, false, true, "70"},
        {PropType::Faucet, "FaucetBtn", 0, false, "0", false, true, false, "70"},
        {PropType::Add, "AddBtn", 0, true, "0", false, false, true, "150"},
    };
    GameLayer* view = OpenLevel(kTwoColours);
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.owned));
        neighbours->coinSwitch = c.monetized;
        Own(c.type, c.owned);
        view->RefreshPropUI(c.type);
        EXPECT_EQ(ChildText(c.button, "Times"), c.times);
        EXPECT_EQ(ChildShown(c.button, "Times"), c.timesShown);
        EXPECT_EQ(ChildShown(c.button, "Video"), c.videoShown);
        EXPECT_EQ(ChildShown(c.button, "Image_PriceBg"), c.priceShown);
        EXPECT_EQ(ChildText(c.button, "Text_Price"), c.price);
    }
    // Under fog the faucet shows its off face, its count, price and video mark grey.
    Own(PropType::Faucet, 2);
    // Set straight on the level data, which repaints nothing by itself; the refresh after it is
    // what changes the button.
    lm->CurLevel->IsDF = true;
    view->RefreshPropUI(PropType::Faucet);
    EXPECT_EQ(Find("FaucetBtn")->GetComponent<engine::ui::Image>()->sprite, "FaucetBtnOff");
    for (const char* child : {"Times", "Video", "Image_PriceBg"}) {
        auto* node = GameFrameWork::SceneObjectHelper::FindTheChildNode(Find("FaucetBtn"), child);
        ASSERT_NE(node, nullptr) << child;
        EXPECT_TRUE(node->GetComponent<GameFrameWork::UIGray>()->IsGray()) << child;
    }
    // The grey and the off face have to be reversible, because the same button nodes are reused
    // when the fog goes.
    lm->CurLevel->IsDF = false;
    view->RefreshPropUI(PropType::Faucet);
    EXPECT_EQ(Find("FaucetBtn")->GetComponent<engine::ui::Image>()->sprite, "FaucetBtn");
    EXPECT_FALSE(GameFrameWork::SceneObjectHelper::FindTheChildNode(Find("FaucetBtn"), "Times")
                     ->GetComponent<GameFrameWork::UIGray>()
                     ->IsGray());
    // 65 is 1 * 60 + 5 and 3905 is 65 * 60 + 5, so minutes run past 59 instead of rolling over
    // into hours.
    EXPECT_EQ(GameLayer::BuffTimeText(65), "01:05");
    EXPECT_EQ(GameLayer::BuffTimeText(3905), "65:05");  // a buff over an hour counts its minutes
}

// Covers where an added bottle is placed and what must follow it. An insertion shifts the later
// bottles by one, so names, the base level and the steps already recorded all have to agree with
// the new numbering, or the undo at the end would act on the wrong bottle.
TEST_F(PropsTest, AddedBottleGoesAtTheEndOrBetweenTheRowsAndUndoKeepsIt) {
    struct Case {
        const char* what;
        std::string level;
        int index;  // where the new bottle goes
        int into;   // the pour made before the add
        size_t slots;
    };
    // Seven bottles take the new one at index 7, the end; six take it at 3, half way. In the
    // capacity row the bottle poured into is 2 and the new one also goes in at 2, so the recorded
    // pour has to be taken back from bottle 3.
    const Case cases[] = {
        {"seven: appended", kSeven, 7, 6, 4},
        {"six: between the rows", kSix, 3, 4, 4},
        // Two short bottles make a capacity level: the added one is short too.
        {"capacity", "1^2^1^2^2^1^2^1^-1^0^0^0^-1^0^0^0", 2, 2, 3},
        // Two bottles: the new one has a single neighbour to take its height from.
        {"two", "1^2^1^2^2^1^2^1", 1, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameLayer* view = OpenLevel(c.level);
        ASSERT_NE(view, nullptr);
        Own(PropType::Add, 1);
        const int before = static_cast<int>(view->BottleList.size());
        const bool inserted = c.index < before;
        // Remembers the bottle now standing where the new one will go. Its address is compared
        // after the add, which shows that the same object moved up one place and was not replaced
        // by a copy. It stays null when the new bottle is appended.
        puzzle::Bottle* shifted =
            inserted ? lm->CurLevel->BottleList[static_cast<size_t>(c.index)].get() : nullptr;
        Pour(c.into);
        Click("AddBtn");
        ASSERT_EQ(view->BottleList.size(), static_cast<size_t>(before + 1));
        const puzzle::Bottle& added = *lm->CurLevel->BottleList[static_cast<size_t>(c.index)];
        EXPECT_TRUE(added.IsEmpty());
        EXPECT_EQ(added.Content.size(), c.slots);
        // The scene names are checked to run from 0 to the old count without a gap, so an inserted
        // bottle must have renamed the ones behind it.
        for (int i = 0; i <= before; ++i) EXPECT_EQ(Bottle(i)->Name(), std::to_string(i));
        if (inserted) {
            EXPECT_EQ(lm->CurLevel->BottleList[static_cast<size_t>(c.index) + 1].get(), shifted);
        }
        // The base level grows along with the current one; the two must keep the same number of
        // bottles.
        EXPECT_EQ(lm->BaseLevel->BottleList.size(), static_cast<size_t>(before + 1));
        EXPECT_EQ(Owned(PropType::Add), 0);
        Settle();
        // The snapshots were widened: the undo keeps the added bottle, empty.
        Own(PropType::Undo, 1);
        Click("UndoBtn");
        EXPECT_EQ(lm->CurLevel->TotalSteps(), 0);
        EXPECT_EQ(lm->CurLevel->BottleList.size(), static_cast<size_t>(before + 1));
        EXPECT_TRUE(lm->CurLevel->BottleList[static_cast<size_t>(c.index)]->IsEmpty());
        // Each row opens its own screen, so the old one is closed and a frame is run before the
        // next level is laid down.
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
}

// Sixteen bottles still accept one more, making 17. The second press is refused and not charged:
// of 5 owned, 4 remain, not 3.
TEST_F(PropsTest, TheFirstAddIsAllowedOnAFullBoardAndTheSecondIsNot) {
    GameLayer* view = OpenLevel(Sixteen());
    ASSERT_NE(view, nullptr);
    Own(PropType::Add, 5);
    Click("AddBtn");
    EXPECT_EQ(lm->CurLevel->BottleList.size(), 17u);
    Settle();
    Click("AddBtn");
    EXPECT_EQ(lm->CurLevel->BottleList.size(), 17u);
    EXPECT_EQ(Owned(PropType::Add), 4);
}

// The undo's video raises the owned count and waits for another press, whereas this one delivers
// the bottle itself: seven bottles after two frames and a count still at 0.
TEST_F(PropsTest, AVideoAddsABottleAtOnce) {
    GameLayer* view = OpenLevel(kSix);
    ASSERT_NE(view, nullptr);
    Own(PropType::Add, 0);
    Click("AddBtn");
    EXPECT_EQ(neighbours->Count("ShowRewardVideo"), 1);
    rt.Step();
    rt.Step();
    EXPECT_EQ(lm->CurLevel->BottleList.size(), 7u);
    EXPECT_EQ(Owned(PropType::Add), 0);
}

// The play-step log takes "AAA" for an add the player pressed and paid for,
// whole or growing; a bottle a watched video added is no step of the board's.
TEST_F(PropsTest, OnlyAPaidAddIsLoggedAsAStep) {
    // The growing bottle and the whole one are each tried paid and by video, since both must
    // follow the same rule about what is logged.
    struct Case {
        const char* what;
        bool growing;
        int owned;
        int logged;
    } cases[] = {{"owned, whole", false, 1, 1},
                 {"owned, growing", true, 1, 1},
                 {"video, whole", false, 0, 0},
                 {"video, growing", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonetizeManager::GetInstance()->IsRemoveMonetiza = c.growing;
        GameLayer* view = OpenLevel(kSix);
        ASSERT_NE(view, nullptr);
        // The growing bottle is built from prefabs that load after the screen opens. One growth
        // needs just the first of them, so the wait stops at index 0.
        if (c.growing) RunUntil([&] { return view->DynamicBottlePrefab[0] != nullptr; }, 120);
        // Cleared after the screen has opened, so that what is counted below was written by this
        // press.
        view->OperateDetail_Play.clear();
        neighbours->calls->clear();
        Own(PropType::Add, c.owned);
        Click("AddBtn");
        Settle();
        ASSERT_EQ(lm->CurLevel->BottleList.size(), 7u) << "the bottle came";
        EXPECT_EQ(neighbours->Count("ShowRewardVideo"), c.owned ? 0 : 1);
        size_t logged = 0;
        // Counts every place where the marker starts, overlaps included: the search resumes one
        // character on, so a run of four A's would count as 2 and fail the row instead of passing
        // as one step.
        for (size_t at = view->OperateDetail_Play.find("AAA"); at != std::string::npos;
             at = view->OperateDetail_Play.find("AAA", at + 1))
            ++logged;
        EXPECT_EQ(logged, static_cast<size_t>(c.logged)) << view->OperateDetail_Play;
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
}

// Here one added bottle gains a slot per press instead of arriving whole. The board stays at seven
// bottles while the last one goes from 1 to 4 slots. The fifth press changes nothing and is free,
// so 9 owned end at 5.
TEST_F(PropsTest, TheGrowingBottleGrowsFourTimesThenTheButtonIsOff) {
    MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
    GameLayer* view = OpenLevel(kSix);
    ASSERT_NE(view, nullptr);
    // Four growths are coming, so this waits for the last of the four prefabs; pressing earlier
    // could meet one that has not loaded yet.
    RunUntil([&] { return view->DynamicBottlePrefab[3] != nullptr; }, 120);
    Own(PropType::Add, 9);
    for (int growth = 1; growth <= 5; ++growth) {
        SCOPED_TRACE(growth);
        Click("AddBtn");
        Settle();
        // The expected size stops at 4, so the fifth round repeats the fourth round's checks.
        const int grown = std::min(growth, 4);
        ASSERT_EQ(lm->CurLevel->BottleList.size(), 7u);
        EXPECT_EQ(lm->CurLevel->BottleList[6]->Content.size(), static_cast<size_t>(grown));
        EXPECT_EQ(lm->AddCount, grown);
        EXPECT_EQ(view->BottleList.size(), 7u);
    }
    EXPECT_EQ(Owned(PropType::Add), 5);
    auto* image = Find("AddBtn")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->sprite, "AddBtnOff");
    EXPECT_FALSE(ChildShown("AddBtn", "Times"));
}

// Shuffle is a mode, not an instant prop: the button turns it on, a bottle tap uses it, and the
// charge falls on the tap and only if the order changed. Leaving the mode by the button costs
// nothing.
TEST_F(PropsTest, ShuffleModeTakesOneTapAndChargesOnlyAChange) {
    // Bottle 0 runs 1,2,1 (always qualifies); bottles 1 and 2 hold one colour each
    // (never); bottle 3 is empty (never).
    const std::string level = "1^2^2^1^0^0^1^1^0^0^2^2^0^0^0^0";
    GameLayer* view = OpenLevel(level);
    ASSERT_NE(view, nullptr);
    Own(PropType::Shuffle, 2);
    // The list holds scene objects, so it is compared with the bottle on the board and not with an
    // index.
    EXPECT_EQ(view->GetCanShuffleBottleList(), std::vector<engine::SceneObject*>{Bottle(0)});
    // Pressed twice the mode comes and goes without a charge.
    Click("ShuffleBtn");
    EXPECT_TRUE(view->ShuffleState);
    EXPECT_TRUE(Ctrl()->PropMask.Get()->ActiveSelf());
    Click("ShuffleBtn");  // the button sits above the mask while its mode is on
    EXPECT_FALSE(view->ShuffleState);
    EXPECT_EQ(Owned(PropType::Shuffle), 2);
    // The button is lifted above the mask for the length of the mode, so leaving has to hand it
    // back to the bottom row.
    EXPECT_EQ(Find("ShuffleBtn")->Parent(), Ctrl()->BottomButtons.Get());

    Click("ShuffleBtn");
    TapBottle(0);
    EXPECT_FALSE(view->ShuffleState);
    EXPECT_EQ(Owned(PropType::Shuffle), 1);
    const auto content = lm->CurLevel->BottleList[0]->Content;
    EXPECT_NE(content, (std::vector<int>{1, 2, 2, 1}));
    // The order differs but the bottle still holds two 1s in its four slots: colours were
    // rearranged, not replaced.
    EXPECT_EQ(std::count(content.begin(), content.end(), 1), 2);
    // The shuffle adds an entry of its own to the step list. That entry is what lets the undo
    // below find something to take back.
    EXPECT_EQ(lm->CurLevel->StepList.back(), 0);
    // An undo brings the earlier order back.
    Own(PropType::Undo, 1);
    Click("UndoBtn");
    EXPECT_EQ(lm->CurLevel->BottleList[0]->Content, (std::vector<int>{1, 2, 2, 1}));
}

// The counterpart of the test above: a shuffle that ends where it began must leave no trace. Mode
// off, count still 1, same contents, an empty step list and Initial still true, as if the bottle
// had not been tapped.
TEST_F(PropsTest, AShuffleWhoseTwelveOrdersAllEqualTheOldOneChargesNothing) {
    // Bottle 0 holds 1 over 2,2,2: only the 1 can be poured out, so it always
    // goes back on top and every attempt gives the order the bottle had.
    GameLayer* view = OpenLevel("1^2^2^2^0^1^1^1^2^3^3^3^0^0^0^3");
    ASSERT_NE(view, nullptr);
    Own(PropType::Shuffle, 1);
    const auto list = view->GetCanShuffleBottleList();
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(list.front(), Bottle(0)) << "two runs, the lower one stuck: it qualifies";
    Click("ShuffleBtn");
    ASSERT_TRUE(view->ShuffleState);
    TapBottle(0);
    EXPECT_FALSE(view->ShuffleState) << "one tap ends the mode either way";
    EXPECT_EQ(Owned(PropType::Shuffle), 1);
    EXPECT_EQ(lm->CurLevel->BottleList[0]->Content, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_TRUE(lm->CurLevel->StepList.empty()) << "no move recorded";
    EXPECT_TRUE(view->Initial);
}

// With the faucet lesson unfinished and the new tutorial off, the pointing finger is tied to
// single levels. Level 10 sits between the two that show it, which rules out a plain "from level 9
// on" test.
TEST_F(PropsTest, FaucetModeShowsTheFingerOnNineAndElevenNotTen) {
    struct Case {
        int serial;
        bool finger;
    };
    const Case cases[] = {{9, true}, {10, false}, {11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        // The callback refers to this local counter, so it is registered and removed within the
        // same pass of the loop.
        int fingers = 0;
        GameFrameWork::MsgCallback<engine::SceneObject*> finger(
            [&](engine::SceneObject*) { ++fingers; });
        GameFrameWork::Messenger::AddListener("MSG_SHOW_FINGER", finger);
        PropManager::GetInstance()->FaucetTutorialFinished = false;
        lm->IsNewTutorial = false;
        GameLayer* view = OpenLevel(kSix, c.serial);
        ASSERT_NE(view, nullptr);
        Own(PropType::Faucet, 2);
        Click("FaucetBtn");
        EXPECT_TRUE(view->FaucetState);
        // What matters is whether the finger was asked for at all; how many times is left open.
        EXPECT_EQ(fingers > 0, c.finger);
        GameFrameWork::Messenger::RemoveListener("MSG_SHOW_FINGER", finger);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
}

// A normal pour takes from the top; the faucet takes from the bottom. Bottle 0 of this level is
// 1,2,1,2 from top to bottom, so the empty bottle 4 must receive the lowest 2 and not the 1 on
// top.
TEST_F(PropsTest, AFaucetPourTakesTheBottomRunAndEndsTheMode) {
    PropManager::GetInstance()->FaucetTutorialFinished = true;
    GameLayer* view = OpenLevel(kSix);
    ASSERT_NE(view, nullptr);
    Own(PropType::Faucet, 1);
    Click("FaucetBtn");
    ASSERT_TRUE(view->FaucetState);
    // While the mode is on the button hangs under the mask's first child, which keeps it reachable
    // above the dimmed board.
    EXPECT_EQ(Find("FaucetBtn")->Parent(), Ctrl()->PropMask.Get()->Child(0));
    TapBottle(0);
    TapBottle(4);
    EXPECT_FALSE(view->FaucetState);
    // Index 0 is the top slot, so a single unit rests at index 3.
    EXPECT_EQ(lm->CurLevel->BottleList[4]->Content, (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(Owned(PropType::Faucet), 0);
    EXPECT_EQ(view->LastFaucet, 1);
    EXPECT_EQ(Find("FaucetBtn")->Parent(), Ctrl()->BottomButtons.Get());
    Settle();
    // The mask tap leaves the mode without a charge; fog refuses the faucet.
    Own(PropType::Faucet, 1);
    Click("FaucetBtn");
    ASSERT_TRUE(view->FaucetState);
    Tap(Ctrl()->PropMask.Get());
    EXPECT_FALSE(view->FaucetState);
    EXPECT_EQ(Owned(PropType::Faucet), 1);
    // Fog refuses the press before the mode starts: one message and no mode, although a faucet is
    // owned.
    lm->CurLevel->IsDF = true;
    messages.clear();
    Click("FaucetBtn");
    EXPECT_FALSE(view->FaucetState);
    EXPECT_EQ(messages, std::vector<std::string>{Text("b251")});
}

// A restart is refused on an untouched board and counts as nothing: no event and ResetTimes still
// 0. After a move it puts the level back, reports the attempt once and starts the step counting
// again.
TEST_F(PropsTest, RestartNeedsAMoveAndReportsTheAttempt) {
    GameLayer* view = OpenLevel(kTwoColours);
    ASSERT_NE(view, nullptr);
    Own(PropType::Add, 1);
    Own(PropType::Undo, 2);
    Own(PropType::Faucet, 1);
    Own(PropType::Hint, 4);  // hints and shuffles count nothing in the wealth
    Coins(10);
    view->ResetCurLevel();
    EXPECT_EQ(view->ResetTimes, 0) << "nothing to restart before the first move";
    EXPECT_TRUE(Events("gga_restart").empty());

    struct Case {
        // The flag turns from 0 to 1 between these two values, so 4 and 5 pin both sides of the
        // limit.
        int effectiveSteps;
        int within5step;
    };
    for (const Case& c : {Case{4, 0}, Case{5, 1}}) {
        SCOPED_TRACE(c.effectiveSteps);
        Pour(2);
        // Written over after the pour, because one pour alone can't bring the counter to the
        // values under test. The restart must read it before setting it back to 0.
        view->EfficientStep_Play_Reset = c.effectiveSteps;
        Click("ResetBtn");
        EXPECT_TRUE(view->Initial);
        EXPECT_EQ(lm->CurLevel->TotalSteps(), 0);
        EXPECT_EQ(lm->CurLevel->BottleList[2]->Content, (std::vector<int>{0, 0, 0, 0}));
        const auto events = Events("gga_restart");
        ASSERT_FALSE(events.empty());
        const auto& props = events.back()["properties"];
        EXPECT_EQ(props["within5step"], c.within5step);
        // Numeric texts are sent as numbers.
        EXPECT_EQ(props["coins"], 10 + 150 + 2 * 30 + 70);
        EXPECT_EQ(props["level"], 12);
        EXPECT_EQ(view->EfficientStep_Play_Reset, 0);
    }
    EXPECT_EQ(view->ResetTimes, 2);
}

// Two remote settings reward restarts in different ways. Type 2 grants the coins at the restart
// and shows a panel whose button just plays the flight; type 1 shows a timed offer and grants
// nothing until it is tapped.
TEST_F(PropsTest, RestartCoinsFollowRemoteControlAndOnlyFlyWhenCollected) {
    GameLayer* view = OpenLevel(kTwoColours);
    ASSERT_NE(view, nullptr);
    CloudCtrlManager* cc = CloudCtrlManager::Instance();
    // Dynamic: the second restart of the furthest level earns 25, granted at once.
    cc->SetRestartCoinsType(2);
    cc->RandRestartCoinsNumDic = {{2, 25}};
    // Equal limits leave one possible value, the second restart, so chance plays no part in the
    // outcome.
    cc->RestartLowerLimit = cc->RestartUpperLimit = 2;
    cc->GameInit();
    Coins(5);
    for (int restart = 1; restart <= 2; ++restart) {
        Pour(2);
        Click("ResetBtn");
        EXPECT_EQ(view->FreeCoins, restart == 2 ? 25 : 0) << "restart " << restart;
    }
    // The 5 held at the start plus the 25 granted on the second restart.
    EXPECT_EQ(Coins(), 30);
    EXPECT_TRUE(Ctrl()->RestartCoins.Get()->ActiveSelf());
    EXPECT_FALSE(Ctrl()->FreeGoldCoins.Get()->ActiveSelf());
    EXPECT_EQ(Ctrl()->RestartCoinsNum.Get()->GetComponent<engine::ui::Text>()->text, "X25");
    Click("GetRestartCoinsBtn");
    Settle(3);
    EXPECT_FALSE(Ctrl()->RestartCoins.Get()->ActiveSelf());
    EXPECT_EQ(Coins(), 30) << "collecting only flies the coins";
    Pour(2);
    Click("ResetBtn");
    EXPECT_EQ(view->FreeCoins, 0) << "once per level of progress";
    // Each watched timed coin video grants 40 at once.
    GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_GOTCOIN");
    GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_GOTCOIN");
    // 30 plus two grants of 40.
    EXPECT_EQ(Coins(), 110);

    // Static on the next level: the third restart offers 50 for the timer's seconds.
    GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
    rt.Step();
    cc->SetRestartCoinsType(1);
    cc->RestartLimit = 3;
    cc->RestartCoinsNum = 50;
    cc->RestartTimer_CC = 15;
    // The reward was already used up on level 12, so the static offer is tried on level 13.
    view = OpenLevel(kTwoColours, 13);
    ASSERT_NE(view, nullptr);
    for (int restart = 1; restart <= 3; ++restart) {
        Pour(2);
        Click("ResetBtn");
    }
    EXPECT_EQ(view->FreeCoins, 50);
    EXPECT_EQ(Coins(), 110) << "the offer grants only when tapped";
    EXPECT_FALSE(Ctrl()->RestartCoins.Get()->ActiveSelf());
    auto* offer = Ctrl()->FreeGoldCoins.Get()->GetComponent<FreeGoldCoins>();
    EXPECT_TRUE(Ctrl()->FreeGoldCoins.Get()->ActiveSelf());
    EXPECT_EQ(offer->Coins, 50);
    EXPECT_EQ(offer->CountDown, 15);
    // The type sits in a shared manager and not in the screen, so it is put back to 0 here.
    cc->SetRestartCoinsType(0);
}

// The restart advert depends on the level and on one of two cool-downs, chosen by remote control.
// Each row sets the cool-down in use and keeps the other at 0, so an advert held back can only be
// the work of the intended timer.
TEST_F(PropsTest, ARestartPastLevelSixShowsTheRestartInterstitialWhenThePacingAllows) {
    auto& sdk = *native::DesktopSdk::Current();
    rt.RunFor(1.0);  // the ad units are set up
    sdk.Answer("iCSIG", std::int32_t{1});
    sdk.Answer("shIG", std::string());
    // Lists the placements of all interstitial calls since the test began. Rows therefore take a
    // copy before the restart and look just at what was added after it.
    auto shown = [&] {
        std::vector<std::string> placements;
        for (const auto& call : sdk.CallsOf("shIG"))
            placements.push_back(engine::NativeArg<std::string>(call.args, 0));
        return placements;
    };
    CloudCtrlManager* cc = CloudCtrlManager::Instance();
    MySdkTool* tool = MySdkTool::GetInstance();
    struct Case {
        int serial;
        bool dynamic;    // remote control's own restart cool-down, else the facade's timer
        float coolDown;  // seconds left of the one in use
        std::vector<std::string> shown;
    };
    // Below level 6 never; past it once the cool-down in use has run out. A
    // restart inside the dynamic cool-down only lengthens it.
    const Case cases[] = {{5, true, 0, {}},
                          {7, true, 30, {}},
                          {7, true, 0, {"reset"}},
                          {7, false, 30, {}},
                          {7, false, 0, {"reset"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.serial) + (c.dynamic ? " dynamic " : " timer ") +
                     std::to_string(c.coolDown));
        cc->SetRestartCDType(c.dynamic);
        GameLayer* view = OpenLevel(kTwoColours, c.serial);
        ASSERT_NE(view, nullptr);
        const auto before = shown();
        Pour(2);
        // Both run down while the game plays.
        cc->RestartCD_CC = c.dynamic ? c.coolDown : 0;
        tool->RestartIntersTimer = c.dynamic ? 0 : c.coolDown;
        Click("ResetBtn");
        EXPECT_TRUE(view->Initial) << "the restart goes on whatever the advert did";
        const auto after = shown();
        // Calls are only ever added at the end, so skipping the first before.size() entries leaves
        // those made by this restart.
        EXPECT_EQ(
            std::vector<std::string>(after.begin() + static_cast<long>(before.size()), after.end()),
            c.shown);
        // A restart made while the dynamic cool-down still has time left adds ClickDynamicCd to
        // it, but never past UpperDynamicCd.
        if (c.dynamic && c.coolDown > 0) {
            EXPECT_EQ(cc->RestartCD_CC,
                      std::min(c.coolDown + cc->ClickDynamicCd, cc->UpperDynamicCd));
        }
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
    cc->SetRestartCDType(false);
}

// A leaderboard shown and switched on, with or without an event running now.
void ShowTheLeaderboard(bool running) {
    using MyLeaderboard::TimeState;
    // The state and the dates are set to agree: a running event began a day ago and ends in a day,
    // a coming one begins in a day and ends in two. The dates are counted from the board's own
    // clock, so both sides of the comparison use the same now.
    auto* board = MyLeaderboard::DataController::GetInstance();
    board->SetIsShowRank(true);
    const engine::DateTime now = board->GetNowTime();
    board->SetCurTimeState(running ? TimeState::IsRunning : TimeState::NotStart);
    board->SetCurStartTime(running ? now.AddDays(-1) : now.AddDays(1));
    board->SetCurEndTime(now.AddDays(running ? 1 : 2));
}

// While an event runs, a skip first asks for confirmation. Declining must leave no video and no
// skip event; accepting goes on to the video, and watching it skips the level exactly once.
TEST_F(PropsTest, DuringTheLeaderboardTheSkipAsksFirstAndClosingLeavesTheLevel) {
    GameLayer* view = OpenLevel(kTwoColours);
    ASSERT_NE(view, nullptr);
    auto* board = MyLeaderboard::DataController::GetInstance();
    // A named object that lives to the end of the test; an unnamed one would be destroyed at the
    // end of this line.
    const MyLeaderboard::RankSwitchTestSeam eventOn;
    ShowTheLeaderboard(true);
    ASSERT_TRUE(board->IsRanking());
    auto* ui = GameFrameWork::UIHelper::GameUIManager::GetInstance();
    auto dialog = [&]() -> MessageLayer* {
        // The dialog appears some frames after the press, so it is waited for. On a timeout the
        // pointer is null, which the caller checks.
        RunUntil([&] { return ui->GetUIView<MessageLayer>() != nullptr; }, 120);
        return ui->GetUIView<MessageLayer>().get();
    };
    auto press = [&](const char* button) {
        MessageLayer* m = dialog();
        ASSERT_NE(m, nullptr) << "no confirmation";
        EXPECT_EQ(m->_LayerCtrl->Content->text, Text("b48"));
        // A question: "are you sure", with both its answers.
        const auto* title =
            GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                m->_LayerCtrl->Panel.Get(), "Title");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text, Text("sync_confirm_title"));
        EXPECT_TRUE(m->_LayerCtrl->CloseBtn->ActiveSelf());
        // The comparison goes through std::string so that the text is compared and not the address
        // of the literal. Anything other than the accept name presses the close button.
        Tap(button == std::string("AccpetBtn") ? m->_LayerCtrl->AccpetBtn.Get()
                                               : m->_LayerCtrl->CloseBtn.Get());
        Settle(0.5);
    };

    Click("SkipBtn");
    // The video count is checked between the two rounds, so the single video expected at the end
    // must come from the accepted one.
    press("CloseBtn");
    EXPECT_FALSE(OpenViewManager::IsExist("MessageLayer"));
    EXPECT_EQ(neighbours->Count("ShowRewardVideo"), 0);
    EXPECT_TRUE(Events("gga_daygame_skip").empty()) << "the level stays";

    Click("SkipBtn");
    press("AccpetBtn");
    EXPECT_FALSE(OpenViewManager::IsExist("MessageLayer"));
    EXPECT_EQ(neighbours->Count("ShowRewardVideo"), 1);
    EXPECT_EQ(Events("gga_daygame_skip").size(), 1u) << "the watched video skips the level";

    board->SetIsShowRank(false);
}

// Between events (the next not begun) a skip costs no leaderboard score: no question.
TEST_F(PropsTest, WithNoLeaderboardEventRunningTheSkipGoesStraightToTheVideo) {
    GameLayer* view = OpenLevel(kTwoColours);
    ASSERT_NE(view, nullptr);
    auto* board = MyLeaderboard::DataController::GetInstance();
    const MyLeaderboard::RankSwitchTestSeam eventOn;
    ShowTheLeaderboard(false);
    ASSERT_FALSE(board->IsRanking());
    Click("SkipBtn");
    Settle(0.5);
    EXPECT_FALSE(OpenViewManager::IsExist("MessageLayer"));
    EXPECT_EQ(neighbours->Count("ShowRewardVideo"), 1);
    EXPECT_EQ(Events("gga_daygame_skip").size(), 1u) << "the watched video skips the level";
    board->SetIsShowRank(false);
}

// None of the three props is owned, so each one visible on the board should prompt for its video.
// Level 3 prompts for none, level 5 for add and undo, and the faucet makes it three later on.
// Without the removal switch even level 12 prompts for nothing.
TEST_F(PropsTest, VideoPromptsFollowTheLevelAndTheTutorialGroup) {
    struct Case {
        bool removeMonetiza;
        int serial;
        bool newTutorial;
        int prompts;  // of add, undo and faucet, none owned
    };
    const Case cases[] = {
        // Level 5's lesson row hides the faucet; the new lessons show it from level 6.
        {false, 12, false, 0}, {true, 3, false, 0}, {true, 5, false, 2},
        {true, 5, true, 2},    {true, 6, true, 3},  {true, 9, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.serial) + (c.removeMonetiza ? " removed" : " monetised") +
                     (c.newTutorial ? " new" : " old"));
        // Both switches and the counts are set before the level opens, so the screen is built
        // under them.
        MonetizeManager::GetInstance()->IsRemoveMonetiza = c.removeMonetiza;
        lm->IsNewTutorial = c.newTutorial;
        for (PropType type : {PropType::Add, PropType::Undo, PropType::Faucet}) Own(type, 0);
        GameLayer* view = OpenLevel(kSix, c.serial);
        ASSERT_NE(view, nullptr);
        // Opening the screen may already have checked the prompts; clearing here leaves just those
        // from the refresh that follows.
        neighbours->calls->clear();
        view->RefreshAllPropEvent();
        EXPECT_EQ(neighbours->Count("CheckVideoShow"), c.prompts);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
    lm->IsNewTutorial = false;
}

// The consent screen closing re-checks the props' video prompts only when no
// daily-challenge, shop or pause screen lies over them.
TEST_F(PropsTest, TheConsentScreenClosingPromptsOnlyWhenNothingCoversTheProps) {
    MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
    for (PropType type : {PropType::Add, PropType::Undo, PropType::Faucet}) Own(type, 0);
    const std::pair<const char*, void (*)()> covers[] = {
        {"DailyChallengeLayer", [] { OpenViewManager::OpenDailyChallengeLayer(); }},
        {"GameShopLayer", [] { OpenViewManager::OpenGameShopLayer(); }},
        {"PauseLayer", [] { OpenViewManager::OpenPauseLayer(); }},
    };
    for (const auto& [name, open] : covers) {
        SCOPED_TRACE(name);
        ASSERT_NE(OpenLevel(kSix, 9), nullptr);
        neighbours->calls->clear();
        GameFrameWork::Messenger::Broadcast("MSG_CLOSE_GDPR_LAYER");
        EXPECT_EQ(neighbours->Count("CheckVideoShow"), 3) << "nothing over the props";
        open();
        // The covers take time to load, so the second broadcast waits until the screen really
        // exists. The name is copied into the capture because C++17 lambdas can't capture a
        // structured binding directly.
        ASSERT_TRUE(RunUntil([n = name] { return OpenViewManager::IsExist(n); }, 600));
        neighbours->calls->clear();
        GameFrameWork::Messenger::Broadcast("MSG_CLOSE_GDPR_LAYER");
        EXPECT_EQ(neighbours->Count("CheckVideoShow"), 0);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt.Step();
    }
}

// The shop is opened as the board starts sliding away, and shown when it has gone.
TEST_F(PropsTest, TheShopOpensDuringTheSlideAndShowsAtItsEnd) {
    neighbours->shopOpens = true;
    neighbours->coinSwitch = true;
    GameLayer* view = OpenLevel(kSix);
    ASSERT_NE(view, nullptr);
    int shown = 0;
    GameFrameWork::MsgCallback<> heard([&shown] { ++shown; });
    GameFrameWork::Messenger::AddListener("MSG_OPEN_SHOPGAMELAYER", heard);
    view->OpenShopAnime(true);
    ASSERT_TRUE(RunUntil([] { return OpenViewManager::IsExist("GameShopLayer"); }, 120));
    EXPECT_EQ(view->ShopAnieType, 0) << "the board is still sliding";
    EXPECT_FALSE(view->IsAnimeDone);
    EXPECT_EQ(shown, 0) << "unseen until the board has gone";
    Settle(1);
    EXPECT_EQ(view->ShopAnieType, 1);
    EXPECT_TRUE(view->IsAnimeDone);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(neighbours->Count("OpenGameShopLayer_Later"), 1);
    // The early open goes through the "_Later" call. If the end of the slide also used the
    // ordinary one, the shop would be opened twice.
    EXPECT_EQ(neighbours->Count("OpenGameShopLayer"), 0) << "no second open at the end";
    GameFrameWork::Messenger::RemoveListener("MSG_OPEN_SHOPGAMELAYER", heard);
}

// A build or download that lost the coin shop's bundle.
struct ShoplessFolder {
    // Kept in a struct of its own so that it can be a base class and be built before the fixture
    // that reads it.
    testsupport::TempDir folder;
};

// The order of the bases matters: they are built from left to right, so the folder exists before
// PropsTest starts the runtime on it, and they are destroyed in reverse, so the folder outlives
// the runtime.
class PropsWithoutTheShopBundle : private ShoplessFolder, public PropsTest {
  protected:
    PropsWithoutTheShopBundle() : PropsTest(Without(folder)) {}
    // Static because it runs while the arguments of the PropsTest constructor are worked out, when
    // no PropsTest exists yet.
    static engine::RuntimeDef Without(const testsupport::TempDir& folder) {
        engine::RuntimeDef def;
        def.bundlePath = testsupport::BundleFolderWithout(folder, "gameshoplayer");
        return def;
    }
};

// The board should start to slide only once the shop has loaded. When the load fails there is
// nothing to slide back, so taps must be given back directly, or the player would be stuck with a
// board that ignores them.
TEST_F(PropsWithoutTheShopBundle, AShopThatDoesNotLoadLeavesTheBoardInPlaceAndTakingTaps) {
    neighbours->shopOpens = true;
    neighbours->coinSwitch = true;
    GameLayer* view = OpenLevel(kSix);
    ASSERT_NE(view, nullptr);
    // Created before the shop is requested so that the failure line is caught whenever it is
    // written.
    testsupport::LogLines log;
    view->OpenShopAnime(true);
    EXPECT_FALSE(view->IsAnimeDone) << "the shop is being fetched";
    ASSERT_TRUE(
        RunUntil([&] { return !log.Containing("the coin shop did not load").empty(); }, 300));
    EXPECT_TRUE(view->IsAnimeDone);
    EXPECT_EQ(view->ShopAnieType, 0) << "nothing slid away";
    EXPECT_FALSE(Ctrl()->FadeImg->ActiveInHierarchy()) << "nothing covers the board";
    EXPECT_EQ(neighbours->Count("OpenGameShopLayer_Later"), 0);
    // The board is untouched, so the undo answers with its "nothing to undo" text; hearing it
    // shows that the press reached the button.
    Click("UndoBtn");
    EXPECT_EQ(messages, std::vector<std::string>{Text("b47")}) << "the board takes taps";
}

// The shop's slide back first lifts the shop's dim: the board comes back
// undimmed, under a clear fade that keeps taps off it until it is in place.
TEST_F(PropsTest, TheShopsSlideBackClearsTheDimFirst) {
    neighbours->shopOpens = true;
    neighbours->coinSwitch = true;
    GameLayer* view = OpenLevel(kSix);
    ASSERT_NE(view, nullptr);
    engine::SceneObject* fade = Ctrl()->FadeImg.Get();
    auto* image = fade->GetComponent<engine::ui::Image>();
    view->OpenShopAnime(true);
    Settle(1);
    ASSERT_EQ(view->ShopAnieType, 1) << "slid away for the shop";
    EXPECT_TRUE(fade->ActiveInHierarchy());
    EXPECT_NEAR(image->color.a, 0.4f, 1e-3) << "the shop's dim";
    GameFrameWork::Messenger::Broadcast("MSG_CLOSE_SHOPGAMELAYER");
    EXPECT_FALSE(view->IsAnimeDone) << "the slide back runs";
    EXPECT_EQ(image->color.a, 0) << "the dim is gone as the board starts back";
    EXPECT_TRUE(fade->ActiveInHierarchy()) << "and taps are kept off the moving board";
    // A look part way through the slide: the dim must not come back while the board is moving.
    Settle(0.2);
    EXPECT_EQ(image->color.a, 0);
    Settle(1);
    EXPECT_EQ(view->ShopAnieType, 0);
    EXPECT_TRUE(view->IsAnimeDone);
    EXPECT_FALSE(fade->ActiveInHierarchy());
}

// Plays a recorded run through the message the replay uses. Acts name bottles from 1, so "A1" is
// bottle 0. After the undo, the 2 goes from A1 to A3, the 1 from A2 tops up A1 to four 1s, and the
// 2 from A3 fills A2.
TEST_F(PropsTest, AReplayWithPropsWinsTheLevel) {
    // One wrong pour, undone by the prop, then the three winning pours.
    const std::string level = "2^1^1^1^1^2^2^2^0^0^0^0^0^0^0^0";
    GameLayer* view = OpenLevel(level);
    ASSERT_NE(view, nullptr);
    Own(PropType::Undo, 1);
    const char* acts = R"([
        {"Key":1,"Act_Kind":"Bottle_Select","Time":0,"Act_Data":"A1"},
        {"Key":2,"Act_Kind":"Bottle_Pour","Time":0,"Act_Data":"A1#A4"},
        {"Key":3,"Act_Kind":"Undo","Time":1,"Act_Data":"Use"},
        {"Key":4,"Act_Kind":"Bottle_Select","Time":0,"Act_Data":"A1"},
        {"Key":5,"Act_Kind":"Bottle_Pour","Time":0,"Act_Data":"A1#A3"},
        {"Key":6,"Act_Kind":"Bottle_Select","Time":1,"Act_Data":"A2"},
        {"Key":7,"Act_Kind":"Bottle_Pour","Time":0,"Act_Data":"A2#A1"},
        {"Key":8,"Act_Kind":"Bottle_Select","Time":1,"Act_Data":"A3"},
        {"Key":9,"Act_Kind":"Bottle_Pour","Time":0,"Act_Data":"A3#A2"}
    ])";
    for (const auto& a : puzzle::PlayerAction::ListFromJson(acts)) {
        GameFrameWork::Messenger::Broadcast<puzzle::PlayerAction>("MSG_PLAYER_ACT", a);
        // Each act gets time to finish before the next is sent, since a pour or an undo still in
        // motion could turn the following act away.
        Settle(1.5);
    }
    // The undo in the recording is paid like a pressed one: the single undo owned is gone.
    EXPECT_EQ(Owned(PropType::Undo), 0);
    EXPECT_TRUE(lm->CurLevel->IsCompleted());
    EXPECT_TRUE(view->CurLevelCompleted);
}

}  // namespace
}  // namespace playtest

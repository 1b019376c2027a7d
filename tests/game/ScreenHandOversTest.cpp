// Hand-overs between the road's screens and managers, on the whole game
// headless from a fresh data folder: nothing on either side is scripted.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PackBytes.h"
#include "WholeGame.h"
#include "economy/CoinManager.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "events/GameFestivalDataManager.h"
#include "events/GameFestivalLayer.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/Messenger.h"
#include "framework/MsgBaseComponent.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/PropManager.h"
#include "remote/MonetizeManager.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

namespace {

using GameFrameWork::GameDef;
using GameFrameWork::UIHelper::GameUIManager;
using gametest::WholeGame;

// Looks up the label by its node name under the given bar. A missing label gives a readable
// placeholder, so a comparison fails with a message instead of dereferencing null.
std::string BarText(engine::SceneObject* bar) {
    auto* text = GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
        bar, "Text_Count");
    return text ? text->text : "(no Text_Count)";
}

// Fixture that starts the whole game on its own data folder for each test. The helpers return
// false instead of asserting, so each test wraps them in ASSERT_TRUE and stops there when the game
// did not get that far.
class ScreenHandOvers : public ::testing::Test {
  protected:
    // `bundles`: the packed bundle folder; empty for the build's own.
    explicit ScreenHandOvers(const std::string& bundles = {}) : game(data.Path(), bundles) {}
    // Start-up reaches the first board; level `level` is won by taps up to the
    // level end's buttons.
    bool WinToSettlement(int level) {
        // Both conditions matter on a later call: after the next-level press the board has to be
        // ready and already carry the wanted serial before the taps begin.
        if (!game.RunUntil(
                [&] {
                    return game.BoardReady() && LevelManager::Instance()->CurLevelSerial == level;
                },
                60))
            return false;
        game.WinByTaps(level);
        // A fatal assertion only leaves the function it fires in, so one raised inside WinByTaps
        // would otherwise let this helper carry on. Checking for it here turns it into a false
        // result for the caller.
        return !::testing::Test::HasFatalFailure() &&
               game.RunUntil([&] { return game.SettlementReady(); }, 10);
    }
    // From the first board: the first festival runs with 25 points and its first
    // gift taken, its screen open on the second gift; `collected` counts the
    // festival's collect messages.
    bool OpenTheFirstFestivalAtItsSecondGift(int& collected) {
        // The caller's counter is captured by reference below, so it has to stay alive for as long
        // as the collect message can arrive.
        if (!game.RunUntil([&] { return game.BoardReady(); }, 60)) return false;
        using Data = GameFestivalDataManager;
        auto* d = Data::Instance();
        // The targets become 10, 20 and 30. The 25 points set below therefore reach the first two
        // gifts but not the third, which leaves the second as the one to collect.
        for (int i = 0; i < 3; ++i) d->SetCurFestivalTargetScore(i, 10 * (i + 1));
        const engine::DateTime now = engine::DateTime::UtcNow();
        // The issue runs from yesterday to twenty days ahead, so the present moment lies well
        // inside it for the whole test.
        d->SetIssueTimes(now.AddDays(-1), now.AddDays(20));
        d->SetCurFestivalState(eEventState::RUNING);
        d->SetInt(Data::kScore, 25);
        d->SetInt(Data::kGetRewardState, 1);
        // A listener of the test's own counts the message, so the tests can tell the moment of
        // granting from the moment of collecting.
        auto* ear = engine::CreateObject("Ear")->AddComponent<GameFrameWork::MsgBaseComponent>();
        ear->AddListener(GameDef::MSG_COLLET_FESTICVAL_REWARD,
                         GameFrameWork::MsgCallback<>([&collected] { ++collected; }));
        OpenViewManager::OpenLayer(std::string_view("GameFestivalLayer"),
                                   GameFestivalLayer::Bundle);
        return game.RunUntil([] { return WholeGame::Screen<GameFestivalLayer>() != nullptr; }, 10);
    }
    // Declared before the game because members are built in order and destroyed in reverse: the
    // folder exists when the game takes its path and outlives the game.
    testsupport::TempDir data;
    WholeGame game;
};

// Two level ends are compared, the first with monetisation removed and the second with it on. The
// second then serves for the grant and for the sorting under the reward box.
TEST_F(ScreenHandOvers, TheLevelEndCoinBarShowsTheBalanceFollowsGrantsAndRisesOverTheBox) {
    // This build starts with monetisation removed: the level end shows no coin bar.
    ASSERT_TRUE(WinToSettlement(1));
    ASSERT_TRUE(MonetizeManager::GetInstance()->IsRemoveMonetiza);
    engine::SceneObject* hidden = game.Settlement()->_LayerCtrl->CoinsRoot.Get();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());

    // Switched, and the balance set, before level 2 is won, so that the next level end opens with
    // both already in place.
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    CoinManager* coins = CoinManager::GetInstance();
    coins->SetCoinCount(321);
    game.PressNextLevel();
    ASSERT_TRUE(WinToSettlement(2));
    // Fetched anew, since the bar checked above belonged to the first level end, which the
    // next-level press has left.
    engine::SceneObject* bar = game.Settlement()->_LayerCtrl->CoinsRoot.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_EQ(coins->ShownCoins(), 321) << "group 0 gets no level coins";
    EXPECT_EQ(BarText(bar), "321");

    coins->ChangeCoin(50, static_cast<int>(CoinLocation::stagegift));
    // The condition is never true, so the call runs the game for its full limit and its result is
    // ignored. That gives the bar time to roll from 321 to 371.
    game.RunUntil([] { return false; }, 3.5);
    EXPECT_EQ(BarText(bar), "371") << "a grant rolls the bar up";

    // The reward box lifts the bar above itself while it is open.
    auto* canvas = bar->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The starting state is checked first, so that the two later checks show the box raising the
    // bar and then putting it back.
    EXPECT_FALSE(canvas->overrideSorting);
    // The open call takes no arguments: the kind of box and its coin number are handed over
    // through these static fields, so they are set beforehand.
    GameDef::FreeCoinsNum = 5;
    GameDef::MyRewardBoxType = ReawrdBoxType::FreeCoins;
    OpenViewManager::OpenGeneralRewardBoxLayer();
    ASSERT_TRUE(
        game.RunUntil([] { return WholeGame::Screen<GeneralRewardBoxLayer>() != nullptr; }, 10));
    EXPECT_TRUE(canvas->overrideSorting);
    OpenViewManager::CloseGeneralRewardBoxLayer();
    ASSERT_TRUE(
        game.RunUntil([] { return WholeGame::Screen<GeneralRewardBoxLayer>() == nullptr; }, 10));
    EXPECT_FALSE(canvas->overrideSorting);
}

// Each round opens one screen over the play screen, changes the balance without telling a bar, and
// closes the screen. Only the closing can then bring the new number to the play screen's bar.
TEST_F(ScreenHandOvers, LeavingTheLevelEndOrTheSpinWheelRedrawsTheCoinBarsBeneath) {
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    engine::SceneObject* playBar = game.Play()->ViewRoot.Get();
    CoinManager* coins = CoinManager::GetInstance();
    for (const char* leaving : {"SettlementBetaLayer", "SpinLayer"}) {
        SCOPED_TRACE(leaving);
        const bool settlement = std::string(leaving) == "SettlementBetaLayer";
        if (settlement) {
            ASSERT_TRUE(WinToSettlement(1));
        } else {
            OpenViewManager::OpenSpinLayer();
            ASSERT_TRUE(game.RunUntil([] { return OpenViewManager::IsExist("SpinLayer"); }, 10));
        }
        // Added to the current balance rather than set to a fixed number, so the second round
        // changes it again and a text left from the first round cannot pass.
        coins->SetCoinCount(coins->CoinCount() + 432);  // stored; no bar told
        const std::string expected = std::to_string(coins->ShownCoins());
        if (settlement)
            OpenViewManager::CloseSettlementBetaLayer();
        else
            OpenViewManager::CloseSpinLayer();
        // No game time passes between the close call and this check, so the redraw has to happen
        // within the call itself.
        EXPECT_EQ(BarText(playBar), expected) << "the play screen's bar shows the balance";
        game.RunUntil([] { return false; }, 0.5);
    }
}

// The counterpart of the group 0 case above, where the balance stayed at 321: with group 66 the
// level end adds ten coins, 200 becoming 210.
TEST_F(ScreenHandOvers, TheRemoteDailyChallengeGroupReachesTheLevelEndsCoins) {
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    CoinManager* coins = CoinManager::GetInstance();
    coins->SetCoinCount(200);
    // The remote group as the SDK facade holds it after its fetch.
    MySdkTool::GetInstance()->DaliyChallengesFirebaseGroup = 66;
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    // The group, the flag and the starting balance are all set before the win, because the coins
    // are worked out on the way to the level end.
    ASSERT_TRUE(WinToSettlement(1));
    EXPECT_EQ(coins->CoinCount(), 210);
    EXPECT_TRUE(
        GameFrameWork::UserFileData::Instance()->GetBoolForKey("IsCollectLevelCoins", false));
    // The stored balance is checked at once above, while the bar's text gets some running time to
    // reach the same number.
    game.RunUntil([] { return false; }, 1);
    EXPECT_EQ(BarText(game.Settlement()->_LayerCtrl->CoinsRoot.Get()), "210");
}

// Follows one gift through its stages: the press grants the rewards and opens the box, the box
// waits, and only the tap in the box sends the collect message and moves the gift state from 1 to
// 2.
TEST_F(ScreenHandOvers, AFirstFestivalGiftOpensTheBoxWithItsRewardsUntilTheyAreCollected) {
    using Data = GameFestivalDataManager;
    auto* d = Data::Instance();
    int collected = 0;
    ASSERT_TRUE(OpenTheFirstFestivalAtItsSecondGift(collected));
    // Read before the press, because the coins are granted by the time the box is open and not
    // when it is collected.
    const int coinsBefore = CoinManager::GetInstance()->CoinCount();
    game.Click(GameFrameWork::SceneObjectHelper::FindTheChildNode(
        WholeGame::Screen<GameFestivalLayer>()->ViewRoot.Get(), "Button_Collect"));
    ASSERT_TRUE(
        game.RunUntil([] { return WholeGame::Screen<GeneralRewardBoxLayer>() != nullptr; }, 10));
    GeneralRewardBoxLayer* box = WholeGame::Screen<GeneralRewardBoxLayer>();
    EXPECT_EQ(box->Source, ReawrdBoxType::Thanksgiving);
    EXPECT_EQ(box->ThanksGivingData.nameStr, (std::vector<std::string>{"undo", "faucet", "coins"}))
        << "the second gift's rewards";
    EXPECT_EQ(box->Cells.size(), 3u);
    EXPECT_EQ(box->_LayerCtrl->TanksGivingBoxAnime->skin, "silver") << "the second gift's look";
    // An exact sum, so a second grant would show as 120 more instead of 60.
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coinsBefore + 60) << "granted once";
    // Runs without a condition to give the box a chance to close by itself; the checks after it
    // show that it stayed open and that nothing was collected.
    game.RunUntil([] { return false; }, 0.5);
    ASSERT_NE(WholeGame::Screen<GeneralRewardBoxLayer>(), nullptr)
        << "the box waits for the player's tap";
    EXPECT_EQ(collected, 0);
    // The box may be on screen before it accepts the tap, so the wait is for its flag. The screen
    // is looked up on each pass and tested for null before the flag is read.
    ASSERT_TRUE(game.RunUntil(
        [] {
            return WholeGame::Screen<GeneralRewardBoxLayer>() &&
                   WholeGame::Screen<GeneralRewardBoxLayer>()->CanCollect;
        },
        10));
    game.Click(WholeGame::Screen<GeneralRewardBoxLayer>()->_LayerCtrl->CollectBt.Get());
    ASSERT_TRUE(
        game.RunUntil([] { return WholeGame::Screen<GeneralRewardBoxLayer>() == nullptr; }, 10));
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(d->Int(Data::kGetRewardState), 2);
}

// ---------------------------------------------------------------- a festival gift of five kinds

// The build's bundles with the first festival's second gift holding five kinds:
// an undo, a faucet, 60 coins, festival bottle skin 10 and two medals.
struct FiveKindGiftBundles {
    // Lays out a bundle folder lacking the festival bundle, then writes an edited copy of that
    // bundle into the gap. It is static and takes the folder as an argument, so it can run while a
    // fixture's bases are still being built.
    static std::string Make(const testsupport::TempDir& folder) {
        const std::string path = testsupport::BundleFolderWithout(folder, "gamefestivallayer");
        const std::filesystem::path bundle = std::filesystem::path(path) / "gamefestivallayer";
        std::filesystem::create_directories(bundle);
        std::ifstream in(std::filesystem::path(testsupport::BundleFolder()) / "gamefestivallayer" /
                             "gamefestivallayer.ab",
                         std::ios::binary);
        const std::string original((std::istreambuf_iterator<char>(in)), {});
        // The scramble key is the running engine's bundle setting.
        testsupport::TestRuntime keys;
        // One row per gift. The second ends in 60, 10 and 2: the coins, the skin and the medals
        // that the test looks for. The stream is a temporary, so the file is flushed and closed at
        // the end of this statement, before the path is handed out.
        std::ofstream(bundle / "gamefestivallayer.ab", std::ios::binary)
            << gametest::EditedPack(original, "GiftContents",
                                    "0^1^0^0^0^0^0^30\n0^1^0^0^0^0^1^60^10^2\n0^2^0^0^0^0^2^120\n");
        return path;
    }
    testsupport::TempDir folder;
};

// The order of the bases matters: the bundle folder must be constructed before the game's base is
// given its path, and it is destroyed after the game.
class AFestivalGiftOfFiveKinds : private FiveKindGiftBundles, public ScreenHandOvers {
  protected:
    AFestivalGiftOfFiveKinds() : ScreenHandOvers(Make(folder)) {}
};

// The box holds four rewards: a gift of five kinds is granted whole, and the box
// shows, flies and collects its first four.
TEST_F(AFestivalGiftOfFiveKinds, IsGrantedWholeAndTheBoxShowsItsFirstFour) {
    using Data = GameFestivalDataManager;
    auto* d = Data::Instance();
    int collected = 0;
    ASSERT_TRUE(OpenTheFirstFestivalAtItsSecondGift(collected));
    // The festival's unit, whose issue dates the medals the gift grants.
    const engine::DateTime issueEnd = d->CurFestivalIssueEndTime();
    auto unit = std::make_shared<GameFestivalUnit>("1");
    unit->SetTime(GameFestivalUnit::TimeKind::End, issueEnd);
    // The unit has to be registered before the press, since the grant happens on the press and
    // reads the end date from it.
    GameFestivalManager::GetInstance()->GameFestivalList.Add("1", unit);
    GameFestivalManager::GetInstance()->SetFestivalIDList({"1"});
    CoinManager* coins = CoinManager::GetInstance();
    PropManager* props = PropManager::Instance();
    auto* store = GameFrameWork::UserFileData::Instance();
    // The counts are taken as they stand, so the checks below measure only what the gift adds,
    // whatever a fresh game starts with.
    const int coinsBefore = coins->CoinCount();
    const int undoBefore = props->GetCount(puzzle::PropType::Undo);
    const int faucetBefore = props->GetCount(puzzle::PropType::Faucet);
    // Created before the press so that the line about too many rewards is caught.
    testsupport::LogLines log;
    game.Click(GameFrameWork::SceneObjectHelper::FindTheChildNode(
        WholeGame::Screen<GameFestivalLayer>()->ViewRoot.Get(), "Button_Collect"));
    ASSERT_TRUE(
        game.RunUntil([] { return WholeGame::Screen<GeneralRewardBoxLayer>() != nullptr; }, 10));
    // All five kinds are in the store, the medals too, though the box leaves them out.
    EXPECT_EQ(coins->CoinCount(), coinsBefore + 60);
    EXPECT_EQ(props->GetCount(puzzle::PropType::Undo), undoBefore + 1);
    EXPECT_EQ(props->GetCount(puzzle::PropType::Faucet), faucetBefore + 1);
    // The stored values are compared as well as the manager's counts, so a grant held only in
    // memory would fail.
    EXPECT_EQ(store->GetIntForKey("PropUndo"), undoBefore + 1);
    EXPECT_EQ(store->GetIntForKey("PropFaucet"), faucetBefore + 1);
    const std::string skin = PlayerSavedSetManager::GetInstance()->DefaultTubeSkinState.at(10);
    EXPECT_TRUE(skin == "1" || skin == "2") << "the bottle skin was not granted: " << skin;
    // The medal count, then the issue's end date without padding: two medals of an issue ending on
    // 5 March 2030 would read 2#2030/3/5.
    EXPECT_EQ(store->GetStringForKey("FestivalRewardTotal"),
              "2#" + std::to_string(issueEnd.Year()) + "/" + std::to_string(issueEnd.Month()) +
                  "/" + std::to_string(issueEnd.Day()));
    EXPECT_EQ(log.Containing("more than four rewards, the box shows the first four").size(), 1u);
    GeneralRewardBoxLayer* box = WholeGame::Screen<GeneralRewardBoxLayer>();
    EXPECT_EQ(box->ThanksGivingData.nameStr,
              (std::vector<std::string>{"undo", "faucet", "coins", "tube_skin"}));
    // Runs parallel to the names above, index by index. For the skin the entry is its id, 10, and
    // not an amount.
    EXPECT_EQ(box->ThanksGivingData.CoutnStr, (std::vector<std::string>{"1", "1", "60", "10"}));
    ASSERT_TRUE(game.RunUntil(
        [] {
            return WholeGame::Screen<GeneralRewardBoxLayer>() &&
                   WholeGame::Screen<GeneralRewardBoxLayer>()->CanCollect;
        },
        10))
        << "the box of four never let its rewards be collected";
    engine::SceneObject* list =
        WholeGame::Screen<GeneralRewardBoxLayer>()->_LayerCtrl->RewardList.Get();
    EXPECT_EQ(WholeGame::Screen<GeneralRewardBoxLayer>()->Cells.size(), 4u);
    ASSERT_EQ(list->ChildCount(), 4u);
    for (size_t i = 0; i < list->ChildCount(); ++i) {
        // A cell passes both when it has no medal node and when the node is there but inactive.
        engine::SceneObject* medal = list->Child(i)->FindChild("FestivalGen2Metal");
        EXPECT_FALSE(medal && medal->ActiveSelf()) << "cell " << i << " shows a medal";
    }
    game.Click(WholeGame::Screen<GeneralRewardBoxLayer>()->_LayerCtrl->CollectBt.Get());
    ASSERT_TRUE(
        game.RunUntil([] { return WholeGame::Screen<GeneralRewardBoxLayer>() == nullptr; }, 10))
        << "the four flights never closed the box";
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(d->Int(Data::kGetRewardState), 2);
}

// ---------------------------------------------------------------- a shop that does not load

struct ShoplessBundles {
    testsupport::TempDir folder;
};

// As with the gift bundles, the folder's base comes first so that it exists when the game's base
// is built from it and lasts until the game is gone.
class LevelEndWithoutTheCoinShop : private ShoplessBundles, public ScreenHandOvers {
  protected:
    LevelEndWithoutTheCoinShop()
        : ScreenHandOvers(testsupport::BundleFolderWithout(folder, "gameshoplayer")) {}
};

TEST_F(LevelEndWithoutTheCoinShop, ACoinBarPressWhoseShopDoesNotLoadLeavesTheButtonsWorking) {
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    // Needed before the win: with monetisation removed the level end shows no coin bar to press.
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    ASSERT_TRUE(WinToSettlement(1));
    SettlementBetaLayer* settlement = game.Settlement();
    testsupport::LogLines log;
    game.Click(settlement->_LayerCtrl->CoinBoardBtn.Get());
    // The press clears this flag while the shop is fetched, and the failed load has to set it
    // again, as checked below.
    EXPECT_FALSE(settlement->IsAnimeDone) << "the shop is being fetched";
    // Waits for the log line rather than a fixed time, so the checks that follow look at the state
    // right after the load has failed.
    ASSERT_TRUE(
        game.RunUntil([&] { return !log.Containing("the coin shop did not load").empty(); }, 5));
    EXPECT_TRUE(settlement->IsAnimeDone);
    EXPECT_EQ(settlement->ShopAnieType, 0) << "nothing was cleared away";
    EXPECT_FALSE(OpenViewManager::IsExist("GameShopLayer"));
    game.RunUntil([] { return false; }, 0.5);  // past the button lock
    game.PressNextLevel();
    // The level end going away is the proof that its buttons respond again after the failed shop.
    EXPECT_TRUE(game.RunUntil([&] { return game.Settlement() == nullptr; }, 5));
}

}  // namespace

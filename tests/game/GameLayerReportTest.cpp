// A won level on the play screen: the report's steps and events in order, the
// serial advanced for normal levels only, and the hand-off's times, with the
// faults it must not have (work after close, a second exit).

#include "GameLayerTestSupport.h"
#include "settlement/SettlementBetaLayer.h"

#include "framework/store/UserFileData.h"

namespace playtest {
namespace {

size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return i;
    return names.size();
}

class GameLayerReportTest : public GameLayerTest {
  protected:
    // Plays the one move of kOneMove; answers the game time of the report.
    double Win() {
        TapBottle(0);
        TapBottle(1);
        EXPECT_TRUE(View()->CurLevelCompleted);
        // The report runs when the pour's animation ends.
        RunUntil([&] { return neighbours->Count("SucPassLevel") > 0; }, 600);
        return neighbours->TimeOf("SucPassLevel");
    }
};

TEST_F(GameLayerReportTest, AWonLevelRunsTheReportInOrderAndAdvancesTheSerial) {
    Levels({kOneMove, kOneMove, kOneMove, kOneMove, kOneMove});
    AtLevel(4);
    ASSERT_NE(Open(), nullptr);
    const double reported = Win();
    ASSERT_GT(reported, 0);

    const auto names = neighbours->Names();
    const std::vector<std::string> order = {"AddDayCompleteLevel",
                                            "SucPassLevel",
                                            "CountryRules",
                                            "SessionLevelCompleted",
                                            "LocalRankNewLevel",
                                            "TryGetExtraReward",
                                            "NormalLevelCompletedForArena",
                                            "RescheduleNotifications",
                                            "LeaderboardOnLevelComplete",
                                            "TryRefreshRestartCD"};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(IndexOf(names, order[i - 1]), IndexOf(names, order[i]))
            << order[i - 1] << " before " << order[i];
    EXPECT_EQ(lm->CurLevelSerial, 5);
    EXPECT_EQ(lm->MaxLevelSerial, 5);
    auto* store = GameFrameWork::UserFileData::GetInstance();
    EXPECT_EQ(store->GetIntForKey("CurLevelSerial", 0), 5);
    EXPECT_EQ(store->GetIntForKey("MaxLevelSerial", 0), 5);
    EXPECT_EQ(store->GetFloatForKey("LevelAllTime_4", -1), 0);

    // The level's event reports the old serial with its keys in order, and
    // comes before the finish time event.
    const auto all = Events();
    std::vector<std::string> events;
    for (const auto& e : all) events.push_back(e["event"]);
    const size_t complete = IndexOf(events, "gga_daygame_complete_newLvL");
    ASSERT_LT(complete, events.size());
    size_t finish = events.size();
    for (size_t i = complete; i < events.size(); ++i)
        if (events[i] == "gga_daygame_time" && all[i]["properties"]["time"] == "finish") finish = i;
    EXPECT_LT(complete, finish) << "the level's event comes before the finish time";
    const auto& props = all[complete]["properties"];
    std::vector<std::string> keys;
    for (auto it = props.begin(); it != props.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "level",      "time",        "lastTime",  "restart",  "undo",     "lastundo",  "faucet",
        "lastfaucet", "add",         "lastadd",   "preCoins", "getCoins", "postCoins", "poolType",
        "poolNum",    "abtest",      "step",      "allstep",  "acts",     "allacts",   "fmove",
        "allfmove",   "isAddBottle", "firstMove", "seed"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(props["level"], 4);
    EXPECT_EQ(props["step"], 1);
    EXPECT_EQ(props["acts"], 2);
}

TEST_F(GameLayerReportTest, ADailyLevelKeepsTheSerialAndHandsOverToTheDailyChallenge) {
    Levels({kOneMove, kOneMove, kOneMove});
    AtLevel(2, 3);
    auto* daily = DailyChallengeManager::GetInstance();
    daily->IsOpenDaliyLevel = true;
    daily->DailyLevelKey = "20260302";
    // A daily level is built from the daily tables; play the test's level instead.
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(lm->InitLevelByString(kOneMove));
    // The daily level may have drawn with another template: build with the plain one.
    View()->RefreshBottle();
    for (int i = 0; i < 60 && View()->BottleList.size() != lm->CurLevel->BottleList.size(); ++i)
        rt.Step();
    const int serial = lm->CurLevelSerial;
    Win();
    EXPECT_EQ(lm->CurLevelSerial, serial);
    EXPECT_EQ(lm->MaxLevelSerial, 3);
    EXPECT_EQ(neighbours->Count("DailyLevelCompleted"), 1);
    EXPECT_EQ(neighbours->Count("NormalLevelCompletedForArena"), 0);
    // The daily level goes on to the daily challenge's completion, not the settlement.
    rt.RunFor(2.5);
    EXPECT_EQ(neighbours->Count("DcLevelCompelte"), 1);
    EXPECT_EQ(neighbours->Count("OpenSettlementBetaLayer"), 0);
}

TEST_F(GameLayerReportTest, TheHandOffLeavesOnceTwoSecondsAfterTheWin) {
    Levels({kOneMove, kOneMove, kOneMove, kOneMove, kOneMove, kOneMove, kOneMove, kOneMove});
    AtLevel(7);  // past level 6 the level-end interstitial is asked for
    ASSERT_NE(Open(), nullptr);
    const double reported = Win();
    EXPECT_TRUE(Ctrl()->LevelComplete->ActiveSelf());  // the banner shows
    rt.RunFor(1.9);
    EXPECT_EQ(neighbours->Count("OpenSettlementBetaLayer"), 0);
    rt.RunFor(0.3);
    ASSERT_EQ(neighbours->Count("OpenSettlementBetaLayer"), 1);
    EXPECT_EQ(neighbours->Count("TryPlayEvenEndAD"), 1);
    EXPECT_NEAR(neighbours->TimeOf("OpenSettlementBetaLayer") - reported, 2.0, 0.05);
    // The interstitial fallback after the exit does not leave a second time.
    View()->IntersEndReserveFunctionClick();
    EXPECT_EQ(neighbours->Count("OpenSettlementBetaLayer"), 1);
}

TEST_F(GameLayerReportTest, ASkippedLevelLeavesAfterOneAndAHalfSecondsWithoutAnAd) {
    play::SetDeveloperSetting(true);
    Levels(
        {kOneMove, kOneMove, kOneMove, kOneMove, kOneMove, kOneMove, kOneMove, kOneMove, kOneMove});
    AtLevel(8);
    ASSERT_NE(Open(), nullptr);
    const double start = engine::Time::GameTime();
    GameFrameWork::Messenger::Broadcast<int>("MSG_GAMELAYER_SKIPLEVEL", 8);
    rt.RunFor(2.0);
    ASSERT_EQ(neighbours->Count("OpenSettlementBetaLayer"), 1);
    EXPECT_EQ(neighbours->Count("TryPlayEvenEndAD"), 0);
    EXPECT_NEAR(neighbours->TimeOf("OpenSettlementBetaLayer") - start, 1.5, 0.05);
    EXPECT_EQ(lm->CurLevelSerial, 9);
}

TEST_F(GameLayerReportTest, ClosingDuringTheBannerDropsTheHandOff) {
    Levels({kOneMove, kOneMove, kOneMove});
    AtLevel(2);
    ASSERT_NE(Open(), nullptr);
    Win();
    OpenViewManager::CloseGameLayer();
    rt.RunFor(3.0);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(neighbours->Count("OpenSettlementBetaLayer"), 0);
}

SettlementBetaLayer* Settlement() {
    return GameFrameWork::UIHelper::GameUIManager::GetInstance()
        ->GetUIView<SettlementBetaLayer>()
        .get();
}

TEST_F(GameLayerReportTest, TheNextLevelIsSetUpAfterTheSettlementsButton) {
    neighbours->forwardSettlement = true;
    Levels({kOneMove, kTwoColours, kOneMove});
    AtLevel(1);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    const double reported = Win();
    RunUntil(
        [&] {
            return Settlement() &&
                   Settlement()->CurAnimeState == SettlementBetaLayer::AnimeState::Done;
        },
        600);
    ASSERT_NE(Settlement(), nullptr) << "the won level did not open the settlement";
    EXPECT_NEAR(neighbours->TimeOf("OpenSettlementBetaLayer") - reported, 2.0, 0.05);
    EXPECT_EQ(lm->CurLevelSerial, 2);
    rt.RunFor(1);
    EXPECT_TRUE(view->CurLevelCompleted);  // the settlement waits for its button
    engine::SceneObject* button = Settlement()->_LayerCtrl->NormalLevelBtRoot.Get()->Child(1);
    button->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    rt.RunFor(0.2);
    EXPECT_TRUE(View()->CurLevelCompleted);  // the next level follows 0.3 s after the press
    rt.RunFor(0.2);
    EXPECT_FALSE(View()->CurLevelCompleted);
    EXPECT_EQ(Settlement(), nullptr);
    RunUntil([&] { return View()->BottleList.size() == 4; }, 120);
    EXPECT_EQ(View()->BottleList.size(), 4u);
    EXPECT_FALSE(lm->CurLevel->IsCompleted());
}

}  // namespace
}  // namespace playtest

// The play screen's analytics on the real screen: column letters, the step
// and step-time records with their limits, the attempts' ability estimate and
// the regional gate of the try-to-play event.

#include "GameLayerTestSupport.h"

#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"

namespace playtest {
namespace {

// Opens the real play screen on a table of twelve equal levels, so AtLevel(12) stands on the last
// one.
class GameLayerAnalyticsTest : public GameLayerTest {
  protected:
    GameLayerAnalyticsTest() {
        Levels(std::vector<std::string>(12, kTwoColours));
        // No faucet lesson steering the taps.
        PropManager::GetInstance()->FaucetTutorialFinished = true;
    }
    // Tests may change the country the SDK reports, so it is put back to "US" however the test
    // ended.
    ~GameLayerAnalyticsTest() override { SetCountry("US"); }
    static void SetCountry(const std::string& code) {
        native::DesktopSdk::Current()->Answer("gCnCd", code);
    }
    static GameFrameWork::UserFileData* store() {
        return GameFrameWork::UserFileData::GetInstance();
    }
};

// There is no zero digit in this numbering: 26 one-letter names cover 0 to 25, and 676 two-letter
// names cover 26 to 701, which makes 702 the first with three letters. A negative number gives the
// text "-1".
TEST(GameLayerAnalytics, ColumnLettersOfZeroBasedNumbers) {
    const std::pair<int, const char*> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},   {27, "AB"},
                                                 {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {-5, "-1"}};
    for (auto [n, letters] : cases) EXPECT_EQ(GameLayer::ExcelAlphabetFromNumber(n), letters) << n;
}

// Each entry is the seconds rounded up, in hex, then a letter for the kind, then "^". So 5.2 gives
// "6^" for a tube, which has no letter, and 30 gives "1eZ^" for an undo. The largest number
// written is 4095, "fff"; from 4096 on a "G" takes its place.
TEST_F(GameLayerAnalyticsTest, StepTimesAreRoundedUpHexWithTheirKindAndLongStepsLoseTheNumber) {
    AtLevel(12);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    view->SpendTimeDetail_Play.clear();
    const std::pair<float, GameLayer::ClickType> steps[] = {
        {5.2f, GameLayer::ClickType::ClickedTube},
        {30.0f, GameLayer::ClickType::ClickedUndo},
        {4095.0f, GameLayer::ClickType::ClickedUndo},
        {4096.0f, GameLayer::ClickType::ClickedUndo},
        {1.0f, GameLayer::ClickType::ClickedFaucetDone},
        {4100.0f, GameLayer::ClickType::ClickedAdd}};
    for (auto [seconds, kind] : steps) {
        view->OneStepTime = seconds;
        view->DocumentStepsTime_TrytoPlay(kind);
        // Recording a step uses up its time, so the next one starts from zero.
        EXPECT_EQ(view->OneStepTime, 0);
    }
    EXPECT_EQ(view->SpendTimeDetail_Play, "6^1eZ^fffZ^GZ^1Y^GX^");
    EXPECT_EQ(store()->GetStringForKey("SpendTimeDetail_Play"), view->SpendTimeDetail_Play);
    // The total adds the unrounded seconds, including those of the steps whose number was replaced
    // by "G".
    EXPECT_NEAR(view->SpnetTimeCount_Play, 5.2 + 30 + 4095 + 4096 + 1 + 4100, 0.01);
}

// The limit is tested against the length before an entry is added. At exactly 2000 characters
// "ACD2" still goes in whole, making 2004; the following entry finds the record past the limit and
// is refused, and the flag then stands for both records.
TEST_F(GameLayerAnalyticsTest, TheStepRecordTakesOneEntryPastTwoThousandThenStopsBothRecords) {
    AtLevel(12);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    view->OperateDetail_Play = std::string(2000, 'A');
    view->SpendTimeDetail_Play.clear();
    view->DocumentStepsDetail_TrytoPlay("A", "C", "D", 2);
    view->DocumentStepsTime_TrytoPlay(GameLayer::ClickType::ClickedTube);
    EXPECT_EQ(view->OperateDetail_Play.size(), 2004u);
    EXPECT_EQ(view->OperateDetail_Play.substr(2000), "ACD2");
    EXPECT_FALSE(view->IsDetailTooLong);
    view->DocumentStepsDetail_TrytoPlay("U", "U", "U", 0);
    view->DocumentStepsTime_TrytoPlay(GameLayer::ClickType::ClickedUndo);
    EXPECT_TRUE(view->IsDetailTooLong);
    EXPECT_EQ(view->OperateDetail_Play.size(), 2004u);
    EXPECT_EQ(view->SpendTimeDetail_Play, "0^") << "the time record stops with it";
    // An entry with an empty text is no entry.
    view->IsDetailTooLong = false;
    // With the flag down and the record empty, the limit cannot be what refuses the next entry;
    // only its empty first text can.
    view->OperateDetail_Play.clear();
    view->DocumentStepsDetail_TrytoPlay("", "C", "D", 1);
    EXPECT_EQ(view->OperateDetail_Play, "");
}

TEST_F(GameLayerAnalyticsTest, PoursUndosAndAddedBottlesAreRecordedAsTheyHappen) {
    AtLevel(12);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    TapBottle(0);
    TapBottle(2);  // colour 1 (B), one unit, from bottle A into bottle C
    Settle();
    // The entry reads source, target, colour, units: bottle 0 is "A", bottle 2 is "C", colour 1 is
    // "B", and one unit moved.
    EXPECT_EQ(view->OperateDetail_Play, "ACB1");
    EXPECT_EQ(store()->GetStringForKey("OperateDetail_Play"), "ACB1");
    // The time taken depends on how the screen ran, so only the closing mark of the entry is
    // checked.
    EXPECT_EQ(view->SpendTimeDetail_Play.back(), '^');
}

TEST_F(GameLayerAnalyticsTest, TheAbilityEstimateGoesOutOnAttemptsSixToOneHundredAndOne) {
    AtLevel(12);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    const size_t before = Events("gga_user_abilities").size();
    // Starting from zero makes loop pass i the attempt i + 1, whatever opening the screen had
    // counted.
    store()->SetIntForKey("gga_user_abilities_times", 0);
    for (int i = 0; i < 110; ++i) view->UserAbilitiesTimes();
    EXPECT_EQ(store()->GetIntForKey("gga_user_abilities_times", 0), 110);
    const auto sent = Events("gga_user_abilities");
    // One event in five attempts from 6 to 101 makes (101 - 6) / 5 + 1 = 20; attempts 1 to 5 and
    // 102 to 110 are counted but send nothing.
    ASSERT_EQ(sent.size() - before, 20u);
    std::vector<int> times;
    for (size_t i = before; i < sent.size(); ++i) times.push_back(sent[i]["properties"]["time"]);
    EXPECT_EQ(times.front(), 6);
    EXPECT_EQ(times[1], 11);
    EXPECT_EQ(times.back(), 101);
    const auto& last = sent.back()["properties"];
    std::vector<std::string> keys;
    for (auto it = last.begin(); it != last.end(); ++it) keys.push_back(it.key());
    // The keys are compared in sequence, so their order and exact spelling, "fauect" included, are
    // part of what is fixed here.
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "time", "isfirst", "undo", "fauect", "add",
                                              "poolType", "seed", "oldpoint", "oldlevel"}));
    // Level 12, entered first, no props: 12 + 1 - 2 = 11 of 100 tries.
    EXPECT_FLOAT_EQ(last["oldpoint"].get<float>(), 11.0f);
    EXPECT_EQ(last["oldlevel"], 1);
    EXPECT_FLOAT_EQ(store()->GetFloatForKey("LastOldPoint", 0), 11.0f);
    // An old level counts no attempt.
    AtLevel(3, 12);
    view->UserAbilitiesTimes();
    EXPECT_EQ(store()->GetIntForKey("gga_user_abilities_times", 0), 110);
}

// Both countries go through the same pour and restart. The restart raises the count in each case,
// but only for "US" does it send the record and empty it; for "DE" the record stays as it was.
TEST_F(GameLayerAnalyticsTest, TheTryToPlayEventGoesOnlyToPlayersInTheUnitedStates) {
    for (const char* country : {"DE", "US"}) {
        SCOPED_TRACE(country);
        SetCountry(country);
        AtLevel(12);
        GameLayer* view = Open();
        ASSERT_NE(view, nullptr);
        // Taken anew in each pass, because the event list and the count may already hold something
        // from before.
        const size_t before = Events("gga_action_TrytoPlay").size();
        const int count = view->ChallengesCount_Play;
        TapBottle(0);
        TapBottle(2);
        Settle();
        Tap(Ctrl()->ResetBtn.Get());
        Settle(0.5);
        EXPECT_EQ(view->ChallengesCount_Play, count + 1) << "restarts count everywhere";
        const auto sent = Events("gga_action_TrytoPlay");
        if (std::string(country) == "US") {
            ASSERT_EQ(sent.size(), before + 1);
            const auto& p = sent.back()["properties"];
            EXPECT_EQ(p["detail"], "ACB1");
            EXPECT_EQ(p["count"], count + 1);
            EXPECT_EQ(view->OperateDetail_Play, "") << "sent records start again";
        } else {
            EXPECT_EQ(sent.size(), before);
            EXPECT_EQ(view->OperateDetail_Play, "ACB1") << "kept for a later send";
        }
        // The screen is closed between passes, so that the next country is set before a new one
        // opens.
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
}

TEST_F(GameLayerAnalyticsTest, ADailyLevelStartsNoRecordSoANormalLevelStartsAfresh) {
    AtLevel(12);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    // The fallbacks in this test differ from the expected values, so a key that was never written
    // cannot pass for a stored one.
    EXPECT_EQ(store()->GetIntForKey("CurLevel_Event", 0), 12);
    view->ResetCount = 3;
    // The reset event adds one to the count of 3 and stores the result, 4. Clearing the field
    // afterwards shows that the next GameInit reads it back from the store.
    view->EventDataManager(GameLayer::ClickType::ClickedReset);
    EXPECT_EQ(store()->GetIntForKey("ResetCount_Event", 0), 4);
    // Back on the same level the counts are restored.
    view->ResetCount = 0;
    view->EventDataManager(GameLayer::ClickType::GameInit);
    EXPECT_EQ(view->ResetCount, 4);
    DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = true;
    view->EventDataManager(GameLayer::ClickType::GameInit);
    // A daily level leaves -1 as the recorded level, which matches no normal level number, so the
    // old counts are not taken up again.
    EXPECT_EQ(store()->GetIntForKey("CurLevel_Event", 0), -1);
    DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = false;
    // The daily flag is lowered first, so this completion counts as a normal level's: the recorded
    // level becomes 0 and the counts return to their starting values.
    view->EventDataManager(GameLayer::ClickType::LevelComplete);
    EXPECT_EQ(store()->GetIntForKey("CurLevel_Event", -1), 0);
    EXPECT_EQ(view->ResetCount, 0);
    EXPECT_EQ(view->FirBottle_Merge, "N");
}

}  // namespace
}  // namespace playtest

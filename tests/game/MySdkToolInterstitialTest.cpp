// Interstitials through the facade: the rules, the shown and closed
// callbacks of the stand-in, and the ad-complete record sent exactly once.

#include <gtest/gtest.h>

#include "MySdkToolTestSupport.h"
#include "events/DailyChallengeManager.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"

namespace gametest {
namespace {

using I = INTERSTITIAL_INDEX;

// Drives interstitial requests through the facade and checks the answer, the events sent and the
// stored state around each one. The constructor lets the ad configuration arrive, reports an ad as
// ready and takes over the show call, so an ad stays open until a test calls Closed. Shown and
// Closed raise SDK events 6 and 7 and then run one frame before the checks follow. Both level
// serials start at 42, which is why events name level 41 for an end placement and 42 for a
// restart.
class InterstitialTest : public MySdkToolTest {
  protected:
    InterstitialTest() {
        Tool();
        rt->RunFor(1.0);  // the ad configuration arrives
        Answer("iCSIG", std::int32_t{1});
        // The test raises the SDK's callbacks itself.
        Answer("shIG", std::string());
        LM()->CurLevelSerial = LM()->MaxLevelSerial = 42;
    }
    void Shown() {
        Sdk().Fire(6, "interstitial");
        rt->Step();
    }
    void Closed() {
        Sdk().Fire(7, "interstitial");
        rt->Step();
    }
    std::vector<std::string> Completes() { return Sent("TGE", "gga_ads_complete"); }
};

// The answer is true even when the rule holds the ad back, so true does not mean that an ad runs;
// the show call, the "should" event and CurBigAdType tell that. With nothing set, top level 5 is
// refused and 6 shows. Rule 10 refuses level 10 itself and shows from 11, while rule 6 already
// shows at 6.
TEST_F(InterstitialTest, LevelAndCountryRulesAnswerTrueWithoutAnAd) {
    struct Case {
        int rule;  // stored "FirebaseRule_Key1"; 0 stores nothing
        int topLevel;
        bool shows;
    };
    const Case cases[] = {
        {0, 5, false},  {6, 6, true},    {6, 10, true},  {6, 11, true},
        {-99, 6, true}, {-99, 11, true}, {0, 6, true},   {0, 11, true},
        {10, 6, false}, {10, 10, false}, {10, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << " top " << c.topLevel);
        MySdkTool* tool = Tool();
        // No close is raised between the cases, so a shown ad would leave Interstitial here and
        // spoil the last check of a refused case after it.
        tool->CurBigAdType = MySdkTool::BigAdType::Null;
        Store()->SetIntForKey("FirebaseRule_Key1", c.rule, true);
        LM()->MaxLevelSerial = c.topLevel;
        // Calls and events pile up over the whole loop, so each case compares against the counts
        // taken just before its own request.
        const size_t shows = CallCount("shIG"),
                     should = Sent("TGE", "gga_interstitial_should").size();
        EXPECT_TRUE(tool->MyShowInterstitial(I::End));
        EXPECT_EQ(CallCount("shIG") - shows, c.shows ? 1u : 0u);
        EXPECT_EQ(Sent("TGE", "gga_interstitial_should").size() - should, c.shows ? 1u : 0u);
        EXPECT_EQ(tool->CurBigAdType == MySdkTool::BigAdType::Interstitial, c.shows);
    }
}

// Unlike the level rule, these refusals answer false. They differ in how far the request gets: the
// refused placements and the switched-off end placement send nothing, while an unready SDK is
// found out only after the "should" event has gone.
TEST_F(InterstitialTest, RefusedPlacementsSwitchesAndAnUnreadySdkAnswerFalse) {
    MySdkTool* tool = Tool();
    for (I placement : {I::Fail, I::Null}) {
        EXPECT_FALSE(tool->MyShowInterstitial(placement));
        EXPECT_EQ(tool->CurIntersIndex, I::Null);
    }
    tool->isEndtIntersOn = false;
    EXPECT_FALSE(tool->MyShowInterstitial(I::End));
    tool->isEndtIntersOn = true;
    Answer("iCSIG", std::int32_t{0});
    EXPECT_FALSE(tool->MyShowInterstitial(I::DailyEnd));
    // The single entry is the DailyEnd request, which shows that the four things tried before it
    // were not recorded as chances for an ad.
    EXPECT_EQ(Sent("TGE", "gga_interstitial_should"),
              (std::vector<std::string>{R"(gga_interstitial_should {"location": "dailyend"})"}));
    EXPECT_EQ(CallCount("shIG"), 0u);
}

TEST_F(InterstitialTest, ARestartAdClosedStartsItsCooldown) {
    MySdkTool* tool = Tool();
    ASSERT_TRUE(tool->MyShowInterstitial(I::Reset));
    // The event belongs to the request: it is already out before the SDK has reported the ad as
    // shown.
    EXPECT_EQ(Sent("TGE", "gga_interstitial"),
              (std::vector<std::string>{R"(gga_interstitial {"location": "reset","level": 42})"}));
    Shown();
    EXPECT_TRUE(tool->IntersEndShowed);
    Closed();
    EXPECT_EQ(tool->CurBigAdType, MySdkTool::BigAdType::Null);
    EXPECT_EQ(tool->CurIntersIndex, I::Null);
    // The close sets the timer to 60 and the frame run inside Closed already takes a little off,
    // hence the tolerance of 0.1.
    EXPECT_NEAR(tool->RestartIntersTimer, 60, 0.1) << "the interval, counting down since the close";
    // The cool-down is kept per kind of placement. Right after the close a restart ad is refused,
    // both by the query and by the show itself, while an end ad would still be allowed.
    EXPECT_FALSE(tool->MyShouldShowInterstitialByCD(I::Reset));
    EXPECT_FALSE(tool->MyShowInterstitial(I::Reset));
    EXPECT_TRUE(tool->MyShouldShowInterstitialByCD(I::End)) << "end placements keep interval 0";
    EXPECT_TRUE(CloudCtrlManager::Instance()->IsRunNormalCdTimer) << "resumed by the close";
    EXPECT_EQ(Sent("TGE", "gga_interstitial_complete"),
              (std::vector<std::string>{R"(gga_interstitial_complete {"location": "reset"})"}));
}

TEST_F(InterstitialTest, TheAdCompleteRecordGoesOutOnceWithTheFeedbackOfItsMoment) {
    MySdkTool* tool = Tool();
    // Closed before the 3-s send: feedback 1.
    ASSERT_TRUE(tool->MyShowInterstitial(I::End));
    // The record is written when the ad is requested, as level, pool type, location and running
    // number. The feedback is not part of it, as it is known only at the time of sending.
    EXPECT_EQ(Store()->GetStringForKey("IntersCompleteValueStr"), "41,0,end,1");
    Shown();
    Closed();
    // Four seconds pass the moment of the delayed send, so a second event for the same ad would
    // turn up in the list.
    rt->RunFor(4);
    EXPECT_EQ(Completes(), (std::vector<std::string>{
                               R"(gga_ads_complete {"feedback": 1,"level": 41,"poolType": 0,)"
                               R"("location": "end","keys": 1})"}));
    // Closed after it: the 3-s send carried 0 and the close adds nothing. The
    // remote tuning gives a top level past 19 a restart cool-down first.
    ASSERT_GT(tool->RestartIntersTimer, 0);
    // The restart placement is refused while its timer runs, so the test waits it out with a tenth
    // of a second to spare.
    rt->RunFor(tool->RestartIntersTimer + 0.1);
    ASSERT_TRUE(tool->MyShowInterstitial(I::Reset));
    // Just past the three seconds with the ad still open, so the delayed send goes first and takes
    // feedback 0 with it.
    rt->RunFor(3.1);
    Closed();
    const auto sent = Completes();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], R"(gga_ads_complete {"feedback": 0,"level": 42,"poolType": 0,)"
                       R"("location": "reset","keys": 2})");
    // Sending empties the record, and that is what leaves the later close with nothing to send.
    EXPECT_EQ(Store()->GetStringForKey("IntersCompleteValueStr"), "");
}

TEST_F(InterstitialTest, ARecordLeftByAKilledRunIsSentByTheNextShowAfterARestart) {
    ASSERT_TRUE(Tool()->MyShowInterstitial(I::End));
    Restart();  // killed while the ad ran
    EXPECT_EQ(Store()->GetStringForKey("IntersCompleteValueStr"), "41,0,end,1");
    // A new level makes the two records differ: the old one names 41, the one written by the next
    // show names 42.
    LM()->CurLevelSerial = LM()->MaxLevelSerial = 43;
    Tool();
    rt->RunFor(1.0);
    Answer("iCSIG", std::int32_t{1});
    Answer("shIG", std::string());
    ASSERT_TRUE(Tool()->MyShowInterstitial(I::End));
    // The old record has to go out before the new one takes its key. No time passes after the
    // show, so this event comes from the call itself and not from the delayed send.
    const auto sent = Completes();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], R"(gga_ads_complete {"feedback": 0,"level": 41,"poolType": 0,)"
                       R"("location": "end","keys": 1})");
    // The running number goes from 1 to 2 across the restart, so it is read from the store and not
    // counted anew in each run.
    EXPECT_EQ(Store()->GetStringForKey("IntersCompleteValueStr"), "42,0,end,2");
}

TEST_F(InterstitialTest, ARecordThatDoesNotReadIsDroppedWithoutAnEvent) {
    // One field too few, a level that is not a number, and one field too many. Each is cleared, so
    // a broken record cannot come back at every later show.
    for (const char* record : {"41,0,end", "x,0,end,1", "41,0,end,1,2"}) {
        Store()->SetStringForKey("IntersCompleteValueStr", record, true);
        Tool()->SendIntersComplete(0);
        EXPECT_EQ(Store()->GetStringForKey("IntersCompleteValueStr"), "") << record;
    }
    EXPECT_TRUE(Completes().empty());
}

// The ad itself is allowed, but neither the record nor the stored total changes, so daily ads do
// not move the running number of the others.
TEST_F(InterstitialTest, ADailyLevelKeepsNoRecord) {
    DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = true;
    ASSERT_TRUE(Tool()->MyShowInterstitial(I::DailyEnd));
    DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = false;
    EXPECT_EQ(Store()->GetStringForKey("IntersCompleteValueStr"), "");
    EXPECT_EQ(Store()->GetIntForKey("IntersShowedTotal", 0), 0);
}

TEST_F(InterstitialTest, ARefusedInfiniteRunEndGoesOnAfterTheCall) {
    int closes = 0;
    GameFrameWork::MsgCallback<> count([&closes] { ++closes; });
    GameFrameWork::Messenger::AddListener("MSG_INFINITE_ADS_CLOSE", count);
    // Top level 5 is below the default limit, so the request is held back by the level rule, which
    // still answers true.
    LM()->MaxLevelSerial = 5;
    EXPECT_TRUE(Tool()->MyShowInterstitial(I::ModeEnd)) << "the answer others rely on";
    EXPECT_EQ(closes, 0) << "not inside the call";
    // With no ad there is no close to wait for, so the message that lets the run go on comes with
    // the next frame.
    rt->Step();
    EXPECT_EQ(closes, 1);
    // A shown ad's close sends it once too.
    LM()->MaxLevelSerial = 42;
    ASSERT_TRUE(Tool()->MyShowInterstitial(I::ModeEnd));
    rt->Step();
    // While an ad is open the next frame must stay silent; otherwise the run would go on behind
    // the ad and then be told a second time by the close.
    EXPECT_EQ(closes, 1);
    Closed();
    EXPECT_EQ(closes, 2);
    // The callback refers to the local counter, which ends with this test.
    GameFrameWork::Messenger::RemoveListener("MSG_INFINITE_ADS_CLOSE", count);
}

}  // namespace
}  // namespace gametest

// Session lengths, absences and returns to the game, driven frame by frame
// with the hand-driven clock and the engine's pause and resume.

#include <gtest/gtest.h>

#include "MySdkToolTestSupport.h"
#include "engine/NativeBridge.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/session/SesionEventManager.h"
#include "sdk/session/SessionStringToJson.h"

namespace gametest {
namespace {

using Strings = std::vector<std::string>;
using Reason = SesionEventManager::ToPauseReason;

// Drives the session manager through the runtime's frames, its hand-driven clock and its pause and
// resume, then reads back the sent events, the manager's length fields and the stored strings. The
// first S() after a start creates the manager, and that creation is the cold start which sends
// events and adds a restart record, so a test seeds the store before it calls S() or Started().
class SessionTest : public MySdkToolTest {
  protected:
    SesionEventManager* S() { return SesionEventManager::GetInstance(); }
    // Created, with the resume that follows creation already spent.
    SesionEventManager* Started() {
        // Creation must come before the resume: the manager lets the first resume after it pass
        // without a record or an event, so a later Leave() is the first one to count.
        SesionEventManager* s = S();
        rt->Rt().SendPause(false);
        return s;
    }
    std::string TodayTicks() { return std::to_string(engine::DateTime::Today().Ticks()); }
    std::string YesterdayTicks() {
        return std::to_string(engine::DateTime::Today().Ticks() - engine::TimeSpan::TicksPerDay);
    }
    // The "?" fallback tells a key that was never stored from one stored as an empty string.
    std::string Records() { return Store()->GetStringForKey("GGA_SESSION_RETURN_GAME", "?"); }
    // The clock jumps while the game is paused and no frame runs, so the seconds count as absence
    // and not as session length.
    void Leave(double seconds) {
        rt->Rt().SendPause(true);
        rt->Clock().Advance(seconds);
        rt->Rt().SendPause(false);
    }
};

TEST_F(SessionTest, AColdStartSendsBothMinuteEventsAndRecordsARestart) {
    // A stored pair is the length with ads, then the one without, parted by "#". The event carries
    // whole numbers cut off, not rounded: 250.7 is sent as 250 and 205.2 as 205.
    Store()->SetStringForKey("GGA_SESSION_30_MIN_LENSEC", "250.7#205.2", true);
    Store()->SetStringForKey("GGA_SESSION_10_MIN_LENSEC", "12#x", true);
    S();
    EXPECT_EQ(Sent("TGE", "gga_session_10_min"),
              Strings{R"(gga_session_10_min {"interval": 0,"kind": "restart","day_times": 1,)"
                      R"("session_length": 0,"session_length_noads": 0})"})
        << "a stored pair that does not read is 0 and 0";
    EXPECT_EQ(Sent("AoDE", "gga_session_30_min"),
              Strings{R"(gga_session_30_min {"interval": 0,"kind": "restart","day_times": 1,)"
                      R"("session_length": 250,"session_length_noads": 205})"});
    EXPECT_TRUE(Sent("fiE", "gga_session_10_min").empty());
    // The sent length is cleared from the store, so the next start cannot send it again.
    EXPECT_EQ(Store()->GetStringForKey("GGA_SESSION_10_MIN_LENSEC", "?"), "");
    // A record reads kind#day#used: the day is the ticks of its midnight, and 0 means it still
    // waits for a batch.
    EXPECT_EQ(Records(), "restart#" + TodayTicks() + "#0");

    rt->Rt().SendPause(false);  // the resume right after creation
    EXPECT_EQ(Records(), "restart#" + TodayTicks() + "#0");
    EXPECT_EQ(Sent("TGE", "gga_session_10_min").size(), 1u);
}

TEST_F(SessionTest, NormalLeavesSendTheLengthAndTheAbsenceEvents) {
    struct Case {
        double minutes;
        size_t tenMinute, thirtyMinute;
    };
    // Five minutes away reach neither event, 20 only the ten-minute one, and 31 both.
    const Case cases[] = {{5, 0, 0}, {20, 1, 0}, {31, 1, 1}};
    Started();
    // The cold start has already sent one of each minute event, so the counts are taken after it
    // and grow by each case.
    size_t ten = Sent("TGE", "gga_session_10_min").size();
    size_t thirty = Sent("TGE", "gga_session_30_min").size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        const size_t lengths = Sent("TGE", "gga_session_length").size();
        rt->RunFor(10, 0.25);
        Leave(c.minutes * 60);
        ASSERT_EQ(Sent("TGE", "gga_session_length").size(), lengths + 1);
        const std::string length = Sent("TGE", "gga_session_length").back();
        // Only the lengths are compared; the rest of the event, from session_interGame_time on, is
        // cut off.
        EXPECT_EQ(length.substr(0, length.find(R"(,"session_interGame_time")")),
                  R"(gga_session_length {"session_length": 10,"session_length_noads": 10)");
        ten += c.tenMinute;
        thirty += c.thirtyMinute;
        EXPECT_EQ(Sent("TGE", "gga_session_10_min").size(), ten);
        EXPECT_EQ(Sent("TGE", "gga_session_30_min").size(), thirty);
    }
    // The interval is 31 * 60 = 1860 s, and the cold start's event was the day's first, so this is
    // the second. The length is 30 because the 5 and 20 minute leaves sent no thirty-minute event,
    // so its three runs of 10 s added up, while gga_session_length started anew at each leave.
    EXPECT_EQ(Sent("TGE", "gga_session_30_min").back(),
              R"(gga_session_30_min {"interval": 1860,"kind": "resume","day_times": 2,)"
              R"("session_length": 30,"session_length_noads": 30})");
}

TEST_F(SessionTest, AdPausesCreditTheLengthsWithAdsOnly) {
    struct Case {
        Reason reason;
        double seconds;
        float credit;
        size_t tenMinute;
    };
    // An interstitial's time is credited up to 45 s: 120 s away give 45, while the 30 s of a
    // reward ad count in full. Eleven minutes still send the ten-minute event, though the credit
    // stays 45.
    const Case cases[] = {{Reason::Interstitial, 120, 45, 0},
                          {Reason::Reward, 30, 30, 0},
                          {Reason::Interstitial, 11 * 60, 45, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        SesionEventManager* s = Started();
        rt->RunFor(10, 0.25);
        const size_t lengths = Sent("TGE", "gga_session_length").size();
        const size_t ten = Sent("TGE", "gga_session_10_min").size();
        s->pauseReason = c.reason;  // as the ad hooks leave it
        Leave(c.seconds);
        // Coming back from an ad does not end the session, so no length event goes out and the 10
        // s played stay in the fields.
        EXPECT_EQ(Sent("TGE", "gga_session_length").size(), lengths);
        EXPECT_FLOAT_EQ(s->ggaSesionLengthSec, 10 + c.credit);
        EXPECT_FLOAT_EQ(s->ggaSesionLengthNoAdsSec, 10);
        // The ten-minute length is compared only where its event was not sent.
        if (c.tenMinute == 0) {
            EXPECT_FLOAT_EQ(s->ggaSesion10MinLengthSec, 10 + c.credit);
            EXPECT_FLOAT_EQ(s->ggaSesion30MinLengthNoAdsSec, 10);
        }
        EXPECT_EQ(Sent("TGE", "gga_session_10_min").size(), ten + c.tenMinute);
        EXPECT_NE(Records().find("ads#" + TodayTicks() + "#"), std::string::npos);
        // The reason is spent at the resume; left set, it would make the next ordinary leave count
        // as an ad.
        EXPECT_EQ(s->pauseReason, Reason::None);
        Restart();
    }
}

TEST_F(SessionTest, TheDesktopAdPanelPausesTheGameWhileItIsOpen) {
    SesionEventManager* s = Started();
    VNSDK::initInterstitialGroup({"unit"}, 1);
    rt->RunFor(1.5, 0.1);  // the unit loads
    rt->RunFor(10, 0.25);
    // No ad has been credited yet, so this one value is the base for both lengths below.
    const float before = s->ggaSesionLengthSec;
    s->VNSDKShowInterstitial("end");
    ASSERT_TRUE(Sdk().AdOpen());
    rt->RunFor(5, 0.1);  // the panel closes itself after 3 s
    EXPECT_FALSE(Sdk().AdOpen());
    EXPECT_EQ(s->pauseReason, Reason::None);
    // Three seconds up, credited at the resume; the frames while it was open count nothing.
    EXPECT_NEAR(s->ggaSesionLengthSec, before + 3 + 2, 0.3);
    EXPECT_NEAR(s->ggaSesionLengthNoAdsSec, before + 2, 0.3);
}

TEST_F(SessionTest, MidnightResetsTheDailyCountsWithinTenSeconds) {
    // The clock starts at 11:00 local, and 12:59:55 more brings it to five seconds before
    // midnight. It moves before the manager is created, so the cold start belongs to the old day.
    rt->Clock().Advance(12 * 3600 + 59 * 60 + 55);  // 23:59:55 local
    SesionEventManager* s = Started();
    EXPECT_EQ(Store()->GetIntForKey("GGA_SESSION_10_MIN_DAYTIME", -1), 1);
    s->SendGgaSessionReturnGameEvent();  // the restart is now a used record of yesterday
    EXPECT_EQ(Records(), "restart#" + TodayTicks() + "#1");
    // Fifteen seconds end at 00:00:10, which leaves ten seconds after midnight for the reset to be
    // noticed.
    rt->RunFor(15, 0.25);
    EXPECT_EQ(Store()->GetIntForKey("GGA_SESSION_10_MIN_DAYTIME", -1), 0);
    EXPECT_EQ(Records(), "") << "no waiting record of its day keeps it";
    Leave(12 * 60);
    const std::string last = Sent("TGE", "gga_session_10_min").back();
    EXPECT_NE(last.find(R"("day_times": 1,)"), std::string::npos) << last;
}

TEST_F(SessionTest, DefaultsAndCommonKeysFillAnEmptyCall) {
    SesionEventManager* s = S();
    const Strings noKeys;
    const std::vector<Json::JsonValue> noValues;
    // With no keys passed, the event's own keys are still filled in: numbers with -2 and texts
    // with "default2".
    s->TGAEventWithAmazonFirebase("gga_session_length", noKeys, noValues);
    s->TGAEventWithAmazonFirebase("gga_session_30_min", noKeys, noValues);
    EXPECT_EQ(Sent("TGE", "gga_session_length").back(),
              R"(gga_session_length {"session_length": -2,"session_length_noads": -2,)"
              R"("session_interGame_time": "default2","session_pause_time": "default2"})");
    EXPECT_EQ(Sent("TGE", "gga_session_30_min").back(),
              R"(gga_session_30_min {"interval": -2,"kind": "default2","day_times": -2,)"
              R"("session_length": -2,"session_length_noads": -2})");
}

TEST_F(SessionTest, AColdStartSendsTheBatchOnceSixReturnsWait) {
    // The cold start adds its own restart record to the seeded ones: 4 + 1 = 5 keep waiting, while
    // 5 + 1 = 6 go out as a batch and leave none.
    for (int waiting : {4, 5}) {
        SCOPED_TRACE(waiting);
        std::string records;
        for (int i = 0; i < waiting; ++i)
            records += (i ? "^" : "") + std::string("resume#") + TodayTicks() + "#0";
        Store()->SetStringForKey("GGA_SESSION_RETURN_GAME", records, true);
        Store()->SetLongForKey("LAST_SESSION_DAY", engine::DateTime::Today().Ticks(), true);
        const size_t batches = Sent("TGE", "gga_session_return_game").size();
        S();
        EXPECT_EQ(Sent("TGE", "gga_session_return_game").size(), batches + (waiting == 5));
        EXPECT_EQ(S()->GetUnusedSrgInfoCount(), waiting == 5 ? 0 : 5);
        Restart();
    }
}

TEST_F(SessionTest, BatchesCountEachDaysReturnsInOrder) {
    // Yesterday: one return sent, one waiting; today: one waiting before the start.
    Store()->SetStringForKey("GGA_SESSION_RETURN_GAME",
                             "resume#" + YesterdayTicks() + "#1^resume#" + TodayTicks() +
                                 "#0^ads#" + YesterdayTicks() + "#0",
                             true);
    SesionEventManager* s = S();  // records the restart
    // The batch goes by day, so yesterday's ads comes first although it was stored last. It is
    // that day's second return after the used resume; today's resume and restart are the first and
    // second, which gives 2, 1, 2.
    s->SendGgaSessionReturnGameEvent();
    EXPECT_EQ(Sent("TGE", "gga_session_return_game").back(),
              R"(gga_session_return_game {"return_game_times": 3,)"
              R"("kind_1": ["ads", "resume", "restart"],"day_times_array": [2, 1, 2]})");
    EXPECT_EQ(Sent("AoDE", "gga_session_return_game").back(),
              R"(gga_session_return_game {"return_game_times": 3,)"
              R"("kind_1": "ads_resume_restart","day_times_array": "2_1_2"})");
    // Yesterday's records are gone and today's two stay, marked used, so the next returns of the
    // day are numbered 3 and 4.
    EXPECT_EQ(Records(), "resume#" + TodayTicks() + "#1^restart#" + TodayTicks() + "#1");

    s->SetSesionReturnGameCount(SesionEventManager::GgaSessionReturnGameKind::ads);
    s->SetSesionReturnGameCount(SesionEventManager::GgaSessionReturnGameKind::resume);
    s->SendGgaSessionReturnGameEvent();
    EXPECT_EQ(Sent("TGE", "gga_session_return_game").back(),
              R"(gga_session_return_game {"return_game_times": 2,)"
              R"("kind_1": ["ads", "resume"],"day_times_array": [3, 4]})");

    // With nothing waiting, a direct call still sends an event, with zero returns and empty lists.
    s->SendGgaSessionReturnGameEvent();
    EXPECT_EQ(
        Sent("TGE", "gga_session_return_game").back(),
        R"(gga_session_return_game {"return_game_times": 0,"kind_1": [],"day_times_array": []})");
    EXPECT_EQ(
        Sent("AoDE", "gga_session_return_game").back(),
        R"(gga_session_return_game {"return_game_times": 0,"kind_1": "","day_times_array": ""})");
}

TEST_F(SessionTest, PruningKeepsUsedRecordsOnlyForDaysStillWaiting) {
    SesionEventManager* s = S();
    const std::string y = YesterdayTicks(), t = TodayTicks();
    // The first list holds used records, the second waiting ones. Yesterday's used record stays
    // because one of its day still waits; today's goes because none does, and "bad" is dropped as
    // unreadable.
    EXPECT_EQ(s->RemoveNotTodayAlreadyUseSRG({"resume#" + y + "#1", "ads#" + t + "#1", "bad"},
                                             {"resume#" + y + "#0"}),
              Strings{"resume#" + y + "#1"});
    EXPECT_TRUE(s->RemoveNotTodayAlreadyUseSRG({"resume#" + y + "#1"}, {}).empty());
}

TEST(SessionStringToJsonTest, PrintsTheSharedModelsLayout) {
    EXPECT_EQ(SessionStringToJson::ToJson("a", Json::JsonValue(1), false), R"("a": 1)");
    // The key "c" has no value and is left out. The last argument decides whether the braces are
    // put around the pairs.
    EXPECT_EQ(SessionStringToJson::ToJson(Strings{"a", "b", "c"},
                                          {Json::JsonValue("x"), Json::JsonValue(2.5)}, true),
              R"({"a": "x","b": 2.5})");
    EXPECT_EQ(SessionStringToJson::ToJson("l", std::vector<Json::JsonValue>{1, 2}, true),
              R"({"l": [1, 2]})");
    EXPECT_EQ(SessionStringToJson::ToJsonValueArray("v", {{3, 4}}),
              R"({"v": [{"id": 3,"num": 4}]})");
}

}  // namespace
}  // namespace gametest

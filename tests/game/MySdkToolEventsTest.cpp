// The facade's own named events, with their exact property texts.

#include <gtest/gtest.h>

#include "MySdkToolTestSupport.h"
#include "events/DailyChallengeManager.h"
#include "puzzle/Level.h"

namespace gametest {
namespace {

using Strings = std::vector<std::string>;

class NamedEventsTest : public MySdkToolTest {
  protected:
    // The switch outlives a single test, so it is cleared in the destructor, which also runs when
    // an ASSERT ends the test body early.
    ~NamedEventsTest() override { GameFrameWork::GameDef::IsUSRegion_EventTest = false; }
    // Stores the state of one unfinished try at level 7: two earlier tries, 12 steps, one
    // cancelled and two wrong clicks. The current level and the stored level agree, which the
    // retry event needs. Sending the event uses this state up, so it has to be set again before
    // each send.
    void SetTry(float seconds) {
        LM()->CurLevelSerial = 7;
        Store()->SetIntForKey("CurLevel_Event", 7, true);
        Store()->SetIntForKey("ChallengesCount_Play", 2, true);
        Store()->SetIntForKey("EfficientStep_Play", 12, true);
        // The key is spelled as the facade reads it; a corrected spelling would write another
        // entry and the event's time would no longer follow it.
        Store()->SetFloatForKey("SpnetTimeCount_Play", seconds, true);
        Store()->SetIntForKey("CancelClickBottleNum_Play", 1, true);
        Store()->SetIntForKey("ErrorClickBottleNum_Play", 2, true);
        Store()->SetStringForKey("OperateDetail_Play", "1-2", true);
        Store()->SetStringForKey("SpendTimeDetail_Play", "0.5", true);
    }
    Strings Tries() { return Sent("TGE", "gga_action_TrytoPlay"); }
};

// The event needs three things together: a US country or the test switch, no open daily level, and
// a stored level equal to the current one. The rows take these away in turn, so each refusal has a
// single cause.
TEST_F(NamedEventsTest, TheRetryEventGoesOnlyToUSPlayersOrUnderTheTestSwitch) {
    struct Case {
        const char* country;
        bool testSwitch, daily, sameLevel, sent;
    };
    const Case cases[] = {
        {"US", false, false, true, true},   {"DE", false, false, true, false},
        {"DE", true, false, true, true},    {"US", false, true, true, false},
        {"US", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + (c.testSwitch ? " test" : "") +
                     (c.daily ? " daily" : "") + (c.sameLevel ? "" : " other level"));
        SetTry(46.5f);
        // The current level stays 7, so the stored 8 makes the state belong to another level.
        if (!c.sameLevel) Store()->SetIntForKey("CurLevel_Event", 8, true);
        Answer("gCnCd", std::string(c.country));
        GameFrameWork::GameDef::IsUSRegion_EventTest = c.testSwitch;
        DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = c.daily;
        const size_t before = Tries().size();
        Tool()->SendEvent_TrytoPlay();
        // The flag counts as 0 or 1 here, so one line checks both the sent and the unsent cases.
        ASSERT_EQ(Tries().size(), before + c.sent);
        // A refused event must leave the try's figures as they were; only a sent one resets them.
        EXPECT_EQ(Store()->GetIntForKey("EfficientStep_Play", -1), c.sent ? 0 : 12);
        if (!c.sent) continue;
        // The stored count of 2 goes out as 3, the try being reported included. The time 46.5 lies
        // halfway and goes to the even 46.
        EXPECT_EQ(Tries().back(),
                  R"(gga_action_TrytoPlay {"level": 7,"count": 3,"step": 12,"time": 46,)"
                  R"("cancelCount": 1,"errorCount": 2,"detail": "1-2","detailTime": "0.5"})");
        EXPECT_TRUE(Sent("AoDE", "gga_action_TrytoPlay").empty()) << "TGA only";
        // The try count is kept at its new value while the other figures start over, so the next
        // retry would report 4.
        EXPECT_EQ(Store()->GetIntForKey("ChallengesCount_Play", 0), 3);
        // The defaults -1 and ? are values a reset never writes, so these checks tell a reset
        // entry from a missing one.
        EXPECT_EQ(Store()->GetFloatForKey("SpnetTimeCount_Play", -1), 0);
        EXPECT_EQ(Store()->GetIntForKey("CancelClickBottleNum_Play", -1), 0);
        EXPECT_EQ(Store()->GetIntForKey("ErrorClickBottleNum_Play", -1), 0);
        EXPECT_EQ(Store()->GetStringForKey("OperateDetail_Play", "?"), "");
        EXPECT_EQ(Store()->GetStringForKey("SpendTimeDetail_Play", "?"), "");
    }
    DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = false;
}

TEST_F(NamedEventsTest, TheRetryTimeIsRoundedToEvenAndClampedToSixteenBits) {
    Answer("gCnCd", std::string("US"));
    // 47.5 goes up to 48 where 46.5 went down to 46, which separates rounding to even from cutting
    // off. 40000.7 exceeds the largest signed 16-bit value and is held at 32767. The comma in the
    // searched text keeps 48 from matching a longer number.
    for (auto [seconds, text] :
         {std::pair{47.5f, R"("time": 48,)"}, std::pair{40000.7f, R"("time": 32767,)"}}) {
        SetTry(seconds);
        Tool()->SendEvent_TrytoPlay();
        EXPECT_NE(Tries().back().find(text), std::string::npos) << Tries().back();
    }
}

// The stored flag marks the open invitation. The first call reports no and clears the flag, so the
// second call finds nothing to answer.
TEST_F(NamedEventsTest, TheFollowPageAnswerGoesOutOnceForAnInvitationLeftOpen) {
    Store()->SetBoolForKey("FollowFaceBook", true, true);
    Tool()->SendEvent_FollowFaceBook();
    Tool()->SendEvent_FollowFaceBook();
    EXPECT_EQ(Sent("TGE", "gga_fb_lead"), Strings{R"(gga_fb_lead {"click": "no"})"});
    EXPECT_EQ(Sent("AoDE", "gga_fb_lead"), Strings{R"(gga_fb_lead {"click": "no"})"});
    EXPECT_FALSE(Store()->GetBoolForKey("FollowFaceBook", true));
}

TEST_F(NamedEventsTest, ANewLevelsStartCarriesItsShapeAndPointOnlyWhenItHasOne) {
    // Current and highest level are equal, so this is the newest level and not one played again.
    LM()->CurLevelSerial = LM()->MaxLevelSerial = 14;
    LM()->CurLevel = std::make_unique<puzzle::Level>(14, 12, nullptr, nullptr, false, false);
    puzzle::Level& level = *LM()->CurLevel;
    level.TubeCount = 14;
    level.ColorCount = 12;
    level.Seed = "s1";
    Tool()->newLvLState = MySdkTool::ENewLvLState::home;
    LM()->IsFirstEnter = true;
    Tool()->SendTGAEventGroup_gga_daygame_start_newLvL();
    // 14/36 has no short decimal form, so the expected text is made by the game's own JSON printer
    // from the same float. Taking off the first and last character leaves the bare member without
    // its braces, ready to be placed in the larger text.
    const std::string speed =
        Json::JsonObject([](auto& o) { o.Set("speed", 14.0f / 36.0f); }).ToString();
    // The whole text is compared, which also proves that no point member follows speed while the
    // level has no point.
    EXPECT_EQ(Sent("TGE", "gga_daygame_start_newLvL").back(),
              R"(gga_daygame_start_newLvL {"level": 14,"poolType": 0,"abtest": )" +
                  std::to_string(Tool()->GetFirebaseKey()) +
                  R"(,"seed": "s1","location": "home","isfirst": 1,"alltube": 12,"tube": 14,)" +
                  speed.substr(1, speed.size() - 2) + "}");
    level.Point = 3;
    level.LabelCount = 1;
    Tool()->SendTGAEventGroup_gga_daygame_start_newLvL();
    const std::string last = Sent("TGE", "gga_daygame_start_newLvL").back();
    EXPECT_NE(last.find(R"("poolType": 1,)"), std::string::npos);
    // The twelve characters cut off here are exactly the point member with its leading comma and
    // closing brace, so point must come last.
    EXPECT_EQ(last.substr(last.size() - 12), R"(,"point": 3})");
}

// Each event waits for an A and a B flag. The flags for gga_characteristic3 still start with
// gga_characteristic1, and only the key number tells the events apart. With just key3_A set, the
// first two calls send event 1 once and hold event 3 back; adding key3_B releases it without
// repeating event 1.
TEST_F(NamedEventsTest, EachCharacteristicGoesOutOnceWhenBothItsConditionsHold) {
    Store()->SetBoolForKey("gga_characteristic1_key1_A", true, true);
    Store()->SetBoolForKey("gga_characteristic1_key1_B", true, true);
    Store()->SetBoolForKey("gga_characteristic1_key3_A", true, true);
    Tool()->CheckAndSendEvent();
    Tool()->CheckAndSendEvent();
    EXPECT_EQ(Sent("TGE", "gga_characteristic1"), Strings{"gga_characteristic1 "});
    EXPECT_EQ(Sent("AoDE", "gga_characteristic1"), Strings{"gga_characteristic1 "});
    EXPECT_TRUE(Sent("TGE", "gga_characteristic3").empty());
    Store()->SetBoolForKey("gga_characteristic1_key3_B", true, true);
    Tool()->CheckAndSendEvent();
    EXPECT_EQ(Sent("TGE", "gga_characteristic3").size(), 1u);
    EXPECT_EQ(Sent("TGE", "gga_characteristic1").size(), 1u);
}

TEST_F(NamedEventsTest, TheAdMilestonesWeighTheirCountsOnce) {
    using Type = MySdkTool::MaiLingType;
    for (int i = 0; i < 128; ++i) Tool()->m_iin_bin_63(Type::banner);
    EXPECT_TRUE(Sent("fiEBt", "m_iin_bin_63").empty()) << "128 banners weigh 62.848";
    Tool()->m_iin_bin_63(Type::banner);
    // At 0.491 each, 129 banners weigh 63.339 and 130 weigh 63.83, yet the list must hold one
    // entry after both calls.
    Tool()->m_iin_bin_63(Type::banner);
    EXPECT_EQ(Sent("fiEBt", "m_iin_bin_63"), Strings{"m_iin_bin_63 "});

    for (int i = 0; i < 26; ++i) Tool()->m_iin_bin_63(Type::interstitial);
    // 26 x 0.456 = 11.856 is still short of 12. The 130 banners counted above do not help, as this
    // milestone weighs interstitials only.
    EXPECT_TRUE(Sent("fiEBt", "m_iin_ssn_12").empty());
    Tool()->m_iin_bin_63(Type::interstitial);  // 27 x 0.456 = 12.312
    EXPECT_EQ(Sent("fiEBt", "m_iin_ssn_12").size(), 1u);
}

TEST_F(NamedEventsTest, NoMilestoneAfterTheThirdLoginDay) {
    Store()->SetIntForKey("LoginDays", 4, true);
    // 200 interstitials would weigh 91.2, far past the mark of 12, so only the login day can hold
    // the event back. The counter itself goes on, as the last check shows.
    for (int i = 0; i < 200; ++i) Tool()->m_iin_bin_63(MySdkTool::MaiLingType::interstitial);
    EXPECT_TRUE(Sent("fiEBt", "m_iin_bin_63").empty());
    EXPECT_TRUE(Sent("fiEBt", "m_iin_ssn_12").empty());
    EXPECT_EQ(Store()->GetIntForKey("iin", 0), 200);
}

// The rank rows set the daily challenge group and the others the newbies gift group, each with its
// own sending call. The level can change the answer within one group: 55 gives 2 at level 20 and 3
// at level 61, while 56 sets nothing at 100 and 3 at 201.
TEST_F(NamedEventsTest, TestDecideFollowsTheGroupAndTheHighestLevel) {
    struct Case {
        bool rank;
        int group, level;
        const char* value;  // nullptr: nothing set
    };
    const Case cases[] = {
        {true, 0, 40, "0"},     {true, 66, 5, "1"},        {true, 67, 6, "3"},
        {true, 64, 5, nullptr}, {false, 53, 5, "1"},       {false, 55, 20, "2"},
        {false, 55, 61, "3"},   {false, 56, 100, nullptr}, {false, 56, 201, "3"},
        {false, 58, 149, "1"},  {false, 52, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + " at " + std::to_string(c.level));
        LM()->MaxLevelSerial = c.level;
        const size_t before = Sent("setTGUP").size();
        if (c.rank) {
            Tool()->DaliyChallengesFirebaseGroup = c.group;
            Tool()->NewRankEvent();
        } else {
            Tool()->NewbiesGiftFirebaseGroup = c.group;
            Tool()->NewbiesGiftEven();
        }
        const auto sent = Sent("setTGUP");
        // A row without a value must add no call at all; an empty or null property would count as
        // a failure.
        ASSERT_EQ(sent.size(), before + (c.value != nullptr));
        if (c.value) {
            EXPECT_EQ(sent.back(), std::string(R"( {"test_decide": )") + c.value + "}");
        }
    }
}

TEST_F(NamedEventsTest, TheVideoEventsNameThePlacement) {
    LM()->MaxLevelSerial = 12;
    LM()->CurLevelSerial = 7;  // a level played again
    // The shop and the wheel add the highest level, the timed video the level played;
    // every other placement, the level's end among them, sends its name alone.
    const struct {
        VIDEO_INDEX index;
        const char* sent;
    } cases[] = {
        {VIDEO_INDEX::ShopCoin, R"(gga_video {"location": "shopcoin","level": 12})"},
        {VIDEO_INDEX::Spin, R"(gga_video {"location": "spin","level": 12})"},
        {VIDEO_INDEX::Time, R"(gga_video {"location": "time","level": 7})"},
        {VIDEO_INDEX::End, R"(gga_video {"location": "end"})"},
        {VIDEO_INDEX::Hint, R"(gga_video {"location": "hint"})"},
        // A value text is read as JSON, so the Null placement sends null.
        {VIDEO_INDEX::Null, R"(gga_video {"location": null})"},
    };
    for (const auto& c : cases) {
        // gga_video takes its placement from this field, so it has to be set before each call.
        Tool()->CurVideoIndex = c.index;
        Event::gga_video();
        ASSERT_FALSE(Sent("TGE", "gga_video").empty());
        EXPECT_EQ(Sent("TGE", "gga_video").back(), c.sent);
    }
    // The field still holds Null from the last row, so the hint in the text can only come from the
    // argument.
    Event::gga_video_should_1(VIDEO_INDEX::Hint);
    EXPECT_EQ(Sent("TGE", "gga_video_should_1"),
              Strings{R"(gga_video_should_1 {"location": "hint"})"});
}

}  // namespace
}  // namespace gametest

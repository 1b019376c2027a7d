// The threshold events: counters, the downloaded table, the resend queue and
// the login-day check, under the hand-driven clock.

#include <gtest/gtest.h>

#include "MySdkToolTestSupport.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "sdk/session/MySessionEventManager.h"
#include "support/LogLines.h"

namespace gametest {
namespace {

using Strings = std::vector<std::string>;

// Feeds the threshold-event manager with counter changes and checks which events it sends, queues
// or holds back. A table row names an event, its counter thresholds, an hour limit and a repeat
// rule; a change is judged against the rows, or is stored in the queue as a snapshot until a table
// arrives. The first call of `M()` creates the manager, which reads the table and stored counters
// and counts a start, so tests prepare both before it. A table written later takes effect through
// `OnConfigDownload`.
class ThresholdTest : public MySdkToolTest {
  protected:
    MySessionEventManager* M() { return MySessionEventManager::GetInstance(); }
    void WriteTable(const std::string& rows) {
        // The file goes where the manager looks for a downloaded table. Its first two lines are
        // column names and types, so a row passed in needs thirteen cells in that order.
        const std::string folder = engine::Files::Combine(engine::Application::PersistentDataPath(),
                                                          MySessionEventManager::TableFolder);
        engine::Files::CreateDirectories(folder);
        ASSERT_TRUE(engine::Files::WriteAtomic(
            engine::Files::Combine(folder, "SessionDownload.csv"),
            "ID,Event_Str,Inter,Video,Play_Game,Success_Game,Session_Num,Session_Length,"
            "Hour_Limit,Repeat,Login_Day,Success_Ads,Facebook\n"
            "int,string,int,int,int,int,int,int,int,int,int,int,int\n" +
                rows));
    }
    size_t Tenjin(const std::string& name) { return Sent("tjE", "tft_" + name).size(); }
    // The fallback `?` tells a queue that was never stored from one that was emptied.
    std::string Queue() { return Store()->GetStringForKey("SessionYetSentKeys", "?"); }
    std::int64_t NowMs() {
        return MySessionEventManager::ConvertDateTimeToLong(engine::DateTime::Now());
    }
};

TEST_F(ThresholdTest, AFirstInstallQueuesItsChangesAndJudgesThemWhenTheTableArrives) {
    M();
    // A queue entry is the changed counter's name, a colon, snapshots of all eight counters each
    // closed by `||`, then `&&`. Here the fifth counter, the number of starts, is 1.
    EXPECT_EQ(Queue(), "Session_Num:0^0^0^0^1^0^0^0||&&");
    rt->RunFor(1.05, 0.05);  // the first login-day check
    EXPECT_EQ(Queue(), "Session_Num:0^0^0^0^1^0^0^0||&&Login_Day:0^0^0^0^1^0^1^0||&&");
    EXPECT_EQ(Store()->GetStringForKey("SessionData", ""), "0^0^0^0^1^0^1^0");

    // Two hours later the table arrives: the one-hour row is judged at arrival.
    WriteTable(
        "1,start,0,0,0,0,1,0,48,0,0,0,0\n"
        "2,firstday,0,0,0,0,0,0,1,0,1,0,0\n");
    // The snapshots are seconds old in game terms, but the hour limit is measured when the table
    // arrives: 2 h is within the 48 of `start` and beyond the 1 of `firstday`.
    rt->Clock().Advance(2 * 3600);
    M()->OnConfigDownload();
    EXPECT_EQ(Tenjin("start"), 1u);
    EXPECT_EQ(Sent("fiEBt", "tff_start").size(), 1u);
    EXPECT_EQ(Sent("AoDE", "tfz_start"), Strings{"tfz_start "});
    EXPECT_EQ(Tenjin("firstday"), 0u) << "2 h after the first start is past its limit";
    EXPECT_EQ(Queue(), "");
    EXPECT_EQ(Store()->GetStringForKey("SessionSentEvents", ""), "start");
}

TEST_F(ThresholdTest, WithoutTheTableTheQueueKeepsItsNewestSnapshotsOnly) {
    testsupport::LogLines log;
    M();
    // Fifty more minutes than the queue holds, so the snapshots for minutes 1 to 50 must drop out
    // and those from 51 on stay.
    const int minutes = static_cast<int>(MySessionEventManager::QueueLimit) + 50;
    for (int i = 0; i < minutes; ++i) M()->OnSessionLenthAdded();
    const std::string queue = Queue();
    const size_t begin = queue.find("Session_Length:");
    ASSERT_NE(begin, std::string::npos) << queue;
    // Cutting at the next `&&` keeps the snapshots of other counters out of the count.
    const std::string lengths = queue.substr(begin, queue.find("&&", begin) - begin);
    size_t snapshots = 0;
    for (size_t at = lengths.find("||"); at != std::string::npos; at = lengths.find("||", at + 2))
        ++snapshots;
    EXPECT_EQ(snapshots, MySessionEventManager::QueueLimit);
    EXPECT_NE(lengths.find("0^0^0^0^1^" + std::to_string(minutes) + "^0^0||"), std::string::npos)
        << "the newest minute is kept";
    EXPECT_EQ(lengths.find("0^0^0^0^1^1^0^0||"), std::string::npos) << "the oldest made room";
    EXPECT_EQ(log.Containing("the oldest are dropped").size(), 1u) << "said once";

    // When the table arrives, the kept snapshots are judged.
    WriteTable("1,long,0,0,0,0,0," + std::to_string(minutes) + ",1000,0,0,0,0\n");
    M()->OnConfigDownload();
    EXPECT_EQ(Tenjin("long"), 1u);
    EXPECT_EQ(Queue(), "");
}

TEST_F(ThresholdTest, RepeatRulesNamesAndHourLimits) {
    WriteTable(
        "1,both,0,0,0,0,3,0,1000,0,2,0,0\n"
        "2,every5,0,0,0,0,5,0,1000,1,0,0,0\n"
        "3,level,0,0,1,0,0,0,1000,2,0,0,0\n"
        "4,level,0,0,1,0,0,0,1000,0,0,0,0\n"  // a name already sent blocks it
        "5,gga_ad,1,0,0,0,0,0,1000,2,0,0,1\n"
        "6,early,0,1,0,0,0,0,48,2,0,0,0\n"
        "7,never,0,0,0,0,0,0,1000,2,0,0,0\n");
    // Stored before the manager exists: two starts and one login day, which its creation turns
    // into three starts. The last login is now, so the day check has no new day to add, and the
    // first login leaves 0.1 h of a 48-hour limit.
    Store()->SetStringForKey("SessionData", "0^0^0^0^2^0^1^0", true);
    Store()->SetLongForKey("SessionFirstLoginTime",
                           NowMs() - static_cast<std::int64_t>(47.9 * 3600e3), true);
    Store()->SetLongForKey("SessionLastLoginTime", NowMs(), true);
    M();  // the 3rd start: one login day is still short of "both"
    EXPECT_EQ(Tenjin("both"), 0u);
    M()->OnFirstLoginToday();  // the second condition becomes true last
    EXPECT_EQ(Tenjin("both"), 1u);
    for (int start = 4; start <= 10; ++start) M()->OnStartApp();
    EXPECT_EQ(Tenjin("both"), 1u) << "a Repeat 0 row goes out once";
    // Repeat 1 sends at multiples of the threshold: of the starts 3 to 10 only 5 and 10 divide by
    // five.
    EXPECT_EQ(Tenjin("every5"), 2u) << "the 5th and the 10th start";
    for (int i = 0; i < 3; ++i) M()->OnLevelCompleted();
    EXPECT_EQ(Tenjin("level"), 3u) << "Repeat 2 at every change; the Repeat 0 twin is blocked";

    M()->OnInterShowed();
    // The row's last cell is 1, which is why a Facebook line is expected as well.
    EXPECT_EQ(Tenjin("gga_ad"), 1u);
    EXPECT_EQ(Sent("fE", "tfm_gga_ad").size(), 1u);
    EXPECT_TRUE(Sent("fiEBt", "tff_gga_ad").empty()) << "no gga_ name reaches Firebase";

    M()->OnVideoFinished();  // 47.9 h after the first start
    EXPECT_EQ(Tenjin("early"), 1u);
    rt->Clock().Advance(0.2 * 3600);
    M()->OnVideoFinished();  // 48.1 h
    EXPECT_EQ(Tenjin("early"), 1u);
    // A row whose thresholds are all zero has no condition to meet and is not sent, even with
    // Repeat 2.
    EXPECT_EQ(Tenjin("never"), 0u);
}

TEST_F(ThresholdTest, ARepeatOneRowWithTwoThresholdsNeedsBothAtMultiples) {
    WriteTable("1,pair,0,0,2,2,0,0,1000,1,0,0,0\n");
    M();
    // Each pair is a call and the total sent after it; the notes give played and won levels. At
    // the start both counters still stand at 2, yet nothing is resent because neither changed. At
    // 3 and 2, the 3 is no multiple of 2.
    const std::pair<void (MySessionEventManager::*)(), size_t> steps[] = {
        {&MySessionEventManager::OnLevelCompleted, 0},         // 1, 0
        {&MySessionEventManager::OnLevelSuccessCompleted, 0},  // 1, 1
        {&MySessionEventManager::OnLevelCompleted, 0},         // 2, 1
        {&MySessionEventManager::OnLevelSuccessCompleted, 1},  // 2, 2
        {&MySessionEventManager::OnStartApp, 1},               // not one of its counters
        {&MySessionEventManager::OnLevelCompleted, 1},         // 3, 2
    };
    for (const auto& [step, sent] : steps) {
        (M()->*step)();
        EXPECT_EQ(Tenjin("pair"), sent);
    }
}

TEST_F(ThresholdTest, AReloadReplacesTheRowsAndABadCellReadsAsZero) {
    WriteTable(
        "1,a,0,0,0,0,1,0,1000,2,0,0,0\n"
        "2,b,x,0,0,0,1,0,1000,2,0,0,0\n"
        "Version,3,0,0,0,0,0,0,0,0,0,0,0\n"
        "y,c,0,0,0,0,1,0,1000,2,0,0,0\n");
    M();
    // Rows whose ID is not a number, `Version` and `y`, are left out. A bad threshold cell does
    // not cost row `b` its place: it reads as 0 and so is no condition.
    ASSERT_EQ(M()->Events().size(), 2u);
    EXPECT_EQ(M()->Events()[1].GetIntValue(SessionKey::Inter), 0);
    EXPECT_EQ(M()->Events()[1].GetLimitSessionKeys(),
              std::vector<SessionKey>{SessionKey::Session_Num});
    M()->OnConfigDownload();
    EXPECT_EQ(M()->Events().size(), 2u);
    M()->OnStartApp();
    // One send from the creation and one from the extra start. Rows kept twice after the reload,
    // or a reload that judged again, would raise the total.
    EXPECT_EQ(Tenjin("a"), 2u) << "once per start, not once per load";
}

TEST_F(ThresholdTest, LoginDaysCountOncePerCalendarDay) {
    // 23:59:58 local time, a first run: the first check counts the first day.
    rt->Clock().Advance(12 * 3600 + 59 * 60 + 58);
    // The checks then fall at about 23:59:59.05, 23:59:59.55, 00:00:01.55 and 00:00:06.55, so the
    // second day is counted from the date change, not after 24 hours.
    M();
    rt->RunFor(1.05, 0.05);
    EXPECT_EQ(M()->Counters().GetIntValue(SessionKey::Login_Day), 1);
    rt->RunFor(0.5, 0.05);
    EXPECT_EQ(M()->Counters().GetIntValue(SessionKey::Login_Day), 1);
    rt->RunFor(2.0, 0.05);  // past midnight while running
    EXPECT_EQ(M()->Counters().GetIntValue(SessionKey::Login_Day), 2);
    rt->RunFor(5.0, 0.05);
    EXPECT_EQ(M()->Counters().GetIntValue(SessionKey::Login_Day), 2);
}

TEST_F(ThresholdTest, AStoredFutureLoginCountsNothing) {
    // Today differs from the stored day here too, so a plain comparison for inequality would count
    // it. A clock set back must not earn a login day.
    Store()->SetLongForKey("SessionLastLoginTime", NowMs() + 3LL * 24 * 3600 * 1000, true);
    M();
    rt->RunFor(3.0, 0.05);
    EXPECT_EQ(M()->Counters().GetIntValue(SessionKey::Login_Day), 0);
}

TEST_F(ThresholdTest, PausedTimeAddsNoMinutes) {
    M();
    // Running time is 30 s plus 30.5 s, just over one minute. Had the 120 s of pause counted, the
    // total would already be two minutes at the first check.
    rt->RunFor(30, 0.25);
    rt->Rt().SendPause(true);
    rt->RunFor(120, 0.25);
    EXPECT_EQ(M()->Counters().GetIntValue(SessionKey::Session_Length), 0);
    rt->Rt().SendPause(false);
    rt->RunFor(30.5, 0.25);
    EXPECT_EQ(M()->Counters().GetIntValue(SessionKey::Session_Length), 1);
}

TEST(SessionDataTest, TextFormKeepsTheOrderAndReadsBadPartsAsZero) {
    const SessionData sd("0^1^12^12^5^47^3^2");
    EXPECT_EQ(sd.GetStringData(), "0^1^12^12^5^47^3^2");
    EXPECT_EQ(sd.GetIntValue(SessionKey::Session_Length), 47);
    // Repeat is a column of the table, not one of the eight counters, so asking for it gives 0
    // rather than a neighbouring value.
    EXPECT_EQ(sd.GetIntValue(SessionKey::Repeat), 0);
    // Empty parts are skipped, not read as zero: 4, `x` and 7 become the first three values, with
    // `x` as 0, and the rest is filled up with zeros.
    EXPECT_EQ(SessionData("^^4^x^^7").GetStringData(), "4^0^7^0^0^0^0^0");
}

}  // namespace
}  // namespace gametest

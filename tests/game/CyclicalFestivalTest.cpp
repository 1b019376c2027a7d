// The recurring festival: its stored text, its tables, the choice and
// adjustment of the week, the clock, the level gate, levels and chests.

#include <gtest/gtest.h>

#include <array>

#include "GameStoreFixture.h"
#include "economy/CoinManager.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/recurring/CyclicalFestivalEntrance.h"
#include "events/recurring/CyclicalFestivalLayers.h"
#include "events/recurring/CyclicalFestivalPlayLayer.h"
#include "events/recurring/CyclicalRewardDetailCtrl.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/GameUIManager.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"
#include "settings/LocalizationCtrl.h"
#include "settlement/SettlementNeighbours.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"
#include "support/LogLines.h"

using GameFrameWork::CSVTable;
using puzzle::PropType;

namespace {

// Builds a table from inline text. Tests often hand the result to ReadTables as a raw pointer with
// .get(); the temporary shared pointer lives until that full call ends, so the pointer stays valid
// for as long as the read lasts, but not beyond it.
std::shared_ptr<CSVTable> Table(const std::string& text) {
    return CSVTable::CreateTable("t", text);
}

// The rows before ID 1 are settings whose value sits in the Targets column; the numbered rows
// describe the path. Row 1 puts a chest of 50 ShopCoin and 2 Undo at level 5. Row 2 holds 0, -1
// and text, so level 12 gets no chest. Row 3 puts 1 Hint at level 20. Row 4 has a Loop value of 3
// and so describes a repeating chest instead of a fixed one.
const char* PathTable =
    "ID,Targets,Loop,ShopCoin,Undo,Hint\n"
    "Version,3,,,,\n"
    "ResCount,3,,,,\n"
    "ResType,1,,,,\n"
    "LevelType,1,,,,\n"
    "1,5,,50,2,\n"
    "2,12,,0,-1,x\n"
    "3,20,,,,1\n"
    "4,20,3,10,,\n";

// Keeps the order of the entries, so comparing the result checks where each chest stands on the
// path as well as which keys exist.
std::vector<std::string> Keys(const CFRewardsPath& path) {
    std::vector<std::string> keys;
    for (const auto& e : path.Entries()) keys.push_back(e.Key);
    return keys;
}

// Both ends are included: Range(1, 3) gives "1", "2", "3". A from above to gives an empty list.
std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
    return out;
}

// Times in these tests are plain seconds around a network time of 1'000'000, so a week such as {0,
// 10, 1'000'100} has long started and ends in 100 seconds.
class CyclicalFestivalTest : public gametest::GameStoreTest {
  protected:
    // The festival must be in effect or its getters answer empty, and a level of 60 keeps the
    // tests above the level gate, which the bundle test shows holding at 49 and open at 51.
    CyclicalFestivalTest() {
        Cf()->InEffect = true;
        LevelManager::Instance()->MaxLevelSerial = 60;
        Net(1'000'000);
    }
    // Several tests register listeners that capture their own local counters by reference. They
    // must not outlive the test body, or a later broadcast would write to a variable that is gone.
    ~CyclicalFestivalTest() override { GameFrameWork::Messenger::Cleanup(); }

    CyclicalFestivalManager* Cf() { return CyclicalFestivalManager::GetInstance(); }
    // Sets what the platform will answer next time it is asked. The manager keeps counting on its
    // own between readings, so a test that moves the time also calls RefreshUtcTime and then
    // ClockStep to make the new value count.
    void Net(std::int64_t seconds) {
        native::DesktopSdk::Current()->Answer("getRNtUTS", seconds);
        // The second answer follows the first: a positive time goes with 1, and Net(0) plays a
        // device that has no network time.
        native::DesktopSdk::Current()->Answer("iNCn", seconds > 0 ? 1 : 0);
    }
    // One week per (preheat, start, end), ids from 1.
    void Weeks(std::initializer_list<std::array<std::int64_t, 3>> weeks, std::int64_t minDays = 1) {
        // Replaces the list but leaves CurCF as it is, so a week already chosen stays current
        // until it is cleared and set up again.
        Cf()->CFTimeConfigList.clear();
        // The id is taken from the size before the push, so the first week gets 0 + 1 = 1. The
        // minimum length is given in days and stored in seconds: 1 becomes 86400.
        for (const auto& w : weeks)
            Cf()->CFTimeConfigList.push_back({static_cast<int>(Cf()->CFTimeConfigList.size()) + 1,
                                              "W", w[0], w[1], w[2], minDays * 86400});
    }
    // Sets up a festival of fixed levels "L1", "L2" and so on, with one chest of 7 ShopCoin on the
    // last level. The LevelType of 0 is what turns off drawing levels by rule. The loop row adds
    // no chest, because the path already ends at the last level.
    void FixedLevels(int count) {
        std::string level = "Level,Config\n";
        for (int n = 1; n <= count; ++n)
            level += std::to_string(n) + ",L" + std::to_string(n) + "\n";
        std::string path =
            "ID,Targets,Loop,ShopCoin\nVersion,1,,\nResCount,3,,\nResType,0,,\nLevelType,0,,\n"
            "1," +
            std::to_string(count) + ",,7\n2,0,2,1\n";
        // With a null time table the week list is left alone, so Weeks may be called before this.
        // All the temporary tables live until ReadTables has returned.
        Cf()->ReadTables(nullptr, Table(path).get(), nullptr, Table(level).get());
    }
    std::string Stored(const std::string& key) { return Store()->GetStringForKey(key, ""); }
};

// ---------------------------------------------------------------- stored text

TEST(CyclicalFestivalRecord, SavedTextCases) {
    // Fields are joined by four ampersands and read by position. This text stops after the ninth,
    // the level, and still loads: the members behind it keep their defaults, which the checks
    // below spell out, such as 520 for the notification id.
    const CyclicalFestival nine =
        CyclicalFestival::FromString("7&&&&Week&&&&1&&&&0&&&&10&&&&20&&&&30&&&&40&&&&5");
    EXPECT_EQ(nine.ID, 7);
    EXPECT_EQ(nine.Name, "Week");
    EXPECT_TRUE(nine.PreheatShowed);
    EXPECT_FALSE(nine.InProgressShowed);
    EXPECT_EQ(nine.EndTime, 30);
    EXPECT_EQ(nine.MinDurationTime, 40);
    EXPECT_EQ(nine.CurLevel, 5);
    EXPECT_TRUE(nine.RuleList.empty());
    EXPECT_EQ(nine.SpriteAtlasIndex, 0);
    EXPECT_EQ(nine.NotificationID, 520);
    EXPECT_FALSE(nine.NotificationShowed || nine.ShouldSkip || nine.CreateByRule);

    // A level that is not a number reads as 0; the record is not refused.
    EXPECT_EQ(
        CyclicalFestival::FromString("7&&&&W&&&&1&&&&0&&&&10&&&&20&&&&30&&&&40&&&&x").CurLevel, 0);

    // Written in full, the record has fifteen fields. The ninth shows that a new festival starts
    // at level 1, and the empty eleventh is the rule list. The order is the stored format: a field
    // moved or put in the middle would make saved weeks load into the wrong members.
    CyclicalFestival empty;
    empty.ID = 3;
    const std::string text = empty.DataToString();
    EXPECT_EQ(text, "3&&&&&&&&0&&&&0&&&&0&&&&0&&&&0&&&&0&&&&1&&&&0&&&&&&&&0&&&&0&&&&520&&&&0");
    // The round trip is not exact here. No rules are written as an empty field, and splitting that
    // field gives one empty string, so after a load RuleList.empty() does not tell whether rules
    // are left.
    EXPECT_EQ(CyclicalFestival::FromString(text).RuleList, std::vector<std::string>{""});

    // Even a text of four fields is accepted. The word "true" counts as false because flags are
    // compared with the digit that DataToString writes.
    const CyclicalFestival t = CyclicalFestival::FromString("1&&&&N&&&&true&&&&1");
    EXPECT_FALSE(t.PreheatShowed) << "only \"1\" is true";
    EXPECT_TRUE(t.InProgressShowed);

    // Covers members behind the ninth field, which the short texts above never reach. Two rules
    // are used so that the separator inside the list is tested too and is seen not to clash with
    // the one between fields.
    CyclicalFestival full;
    full.RuleList = {"r1", "r2"};
    full.ShouldSkip = true;
    full.SpriteAtlasIndex = 2;
    const CyclicalFestival back = CyclicalFestival::FromString(full.DataToString());
    EXPECT_EQ(back.RuleList, full.RuleList);
    EXPECT_TRUE(back.ShouldSkip);
    EXPECT_EQ(back.SpriteAtlasIndex, 2);
}

// ---------------------------------------------------------------- tables

TEST_F(CyclicalFestivalTest, FestivalConfigBuildsThePathChestsAndLoops) {
    Cf()->ReadTables(nullptr, Table(PathTable).get(), nullptr, nullptr);
    // A chest key stands directly behind the level that earns it. Level 12 is on the path as a
    // plain level, since a target without a valid reward extends the path but adds no chest entry.
    auto expected = Range(1, 5);
    expected.push_back("5_rewards");
    for (const auto& k : Range(6, 20)) expected.push_back(k);
    expected.push_back("20_rewards");
    EXPECT_EQ(Keys(Cf()->RewardsDic), expected);
    // Undo comes before ShopCoin although the columns are the other way round. The same order
    // appears in the text of the rewards backup, so a change here changes stored data as well.
    EXPECT_EQ(*Cf()->RewardsDic.Find("5_rewards"),
              (CFRewards{{PropType::Undo, 2}, {PropType::ShopCoin, 50}}));
    EXPECT_EQ(Cf()->RewardsDic.Find("12_rewards"), nullptr) << "0, negative and text add nothing";
    // The row with a Loop value goes to this list and stays off the path, which is why its 10
    // ShopCoin do not appear in a chest at level 20.
    ASSERT_EQ(Cf()->LoopRewardsList.size(), 1u);
    EXPECT_EQ(Cf()->LoopRewardsList[0].Loop, 3);
    // From here on the settings rows are checked: Version and ResCount are both 3 in the table,
    // and a LevelType of 1 means that levels are drawn by rule.
    EXPECT_EQ(Cf()->CurRewardsID, 3);
    EXPECT_EQ(Cf()->SpriteAtlasCount, 3);
    EXPECT_EQ(Cf()->SpriteType, 1);
    EXPECT_TRUE(Cf()->CreateLevelByRule);
}

TEST_F(CyclicalFestivalTest, FixedLevelsTrimThePathAtTheLastLevel) {
    // The path asks for chests at 30 and 40 while the level table below has 30 levels, so the path
    // has to be cut to what can be played.
    const auto path = Table(
        "ID,Targets,Loop,Undo\nVersion,1,,\nResCount,1,,\nResType,0,,\nLevelType,0,,\n"
        "1,30,,1\n2,40,,2\n");
    std::string level = "Level,Config\n";
    for (int n = 1; n <= 30; ++n) level += std::to_string(n) + ",L" + std::to_string(n) + "\n";
    Cf()->ReadTables(nullptr, path.get(), nullptr, Table(level).get());
    // Levels 31 to 40 and the chest at 40 are gone, but the chest on the last playable level is
    // kept.
    auto expected = Range(1, 30);
    expected.push_back("30_rewards");
    EXPECT_EQ(Keys(Cf()->RewardsDic), expected);
    EXPECT_FALSE(Cf()->CreateLevelByRule);
    // The level dictionary keeps the order of its rows, so back() is the highest level; the path
    // takes its limit from there.
    EXPECT_EQ(Cf()->LevelConfigDic.back().first, 30);
}

TEST_F(CyclicalFestivalTest, WeekRowsAreNumberedPastSeasonRows) {
    // The second line gives column types and is not read as a week. Type 1 rows are festival weeks
    // and type 0 rows are seasons, and the two go to separate lists.
    const auto time = Table(
        "ID,Type,Name,PreheatTime,StartTime,EndTime,MinDuration\n"
        "int,int,string,string,string,string,int\n"
        "1,1,A,2030-01-01 00:00:00,2030-01-02 00:00:00,2030-01-08 00:00:00,3\n"
        "2,0,S,,2030-02-01 00:00:00,2030-03-01 00:00:00,\n"
        "3,1,B,2030-01-08 00:00:00,2030-01-09 00:00:00,2030-01-15 00:00:00,x\n");
    Cf()->ReadTables(time.get(), nullptr, nullptr, nullptr);
    ASSERT_EQ(Cf()->CFTimeConfigList.size(), 2u);
    // The id is the position among the weeks, not the ID column: row 3 is the second week and gets
    // 2.
    EXPECT_EQ(Cf()->CFTimeConfigList[1].ID, 2);
    EXPECT_EQ(Cf()->CFTimeConfigList[1].Name, "B");
    // Days become seconds, 3 * 86400 = 259200. The "x" in the other week reads as 0, which leaves
    // that week without a minimum length.
    EXPECT_EQ(Cf()->CFTimeConfigList[0].MinDuration, 3 * 86400);
    EXPECT_EQ(Cf()->CFTimeConfigList[1].MinDuration, 0);
    // Compares a difference, so no absolute timestamp has to be written here: midnight to the next
    // midnight is 86400 seconds.
    EXPECT_EQ(Cf()->CFTimeConfigList[0].StartTime - Cf()->CFTimeConfigList[0].PreheatTime, 86400);
    ASSERT_EQ(Cf()->GFTimeConfigList.size(), 1u);
}

// ---------------------------------------------------------------- the week

TEST_F(CyclicalFestivalTest, WeeksTakeArtSetsInTurnAndSkipTheLastOneUsed) {
    Cf()->SpriteAtlasCount = 3;
    // All four weeks have started already and end 100 seconds apart, so the choice depends only on
    // which of them has not ended yet.
    Weeks({{0, 10, 1'000'100}, {0, 10, 1'000'200}, {0, 10, 1'000'300}, {0, 10, 1'000'400}});
    std::vector<int> sets;
    for (int i = 0; i < 4; ++i) {
        // The time becomes 1'000'000, then 1'000'150, 1'000'250 and 1'000'350. From the second
        // round on it lies 50 seconds past the end of the previous week, so the next one is chosen
        // each time.
        Net(1'000'000 + 100 * i + 50 * (i > 0));
        // Drops the current week so that the next call chooses afresh. What was used last has to
        // survive this, or each round would start again at the first art set.
        Cf()->ClearData();
        Cf()->GetCurCFFromConfig();
        ASSERT_TRUE(Cf()->CurCF);
        EXPECT_EQ(Cf()->CurCF->ID, i + 1);
        sets.push_back(Cf()->CurCF->SpriteAtlasIndex);
    }
    // With three sets the fourth week wraps round to the first.
    EXPECT_EQ(sets, (std::vector<int>{1, 2, 3, 1}));
}

// AdjustCurCFTo fits the current week round a season so that the two do not run together. It has
// four outcomes: leave the week, shorten it, move it behind the season or mark it to be skipped.
TEST_F(CyclicalFestivalTest, AdjustCurCFCases) {
    // Season 1000..2000 throughout; the week's start, end, min and preheat flag vary.
    struct Case {
        const char* name;
        std::int64_t start, end, min;
        // Marks a week the player has already seen. Such a week keeps its start and is not skipped
        // in any of these cases; at most its end changes.
        bool preheatShowed;
        std::int64_t wantPreheat, wantStart, wantEnd;
        bool wantSkip;
    };
    // The first four cases: a week starting at 2000, just as the season ends, does not overlap.
    // 500..1500 is cut to 500..1000, which is 500 seconds and above the minimum of 300. 800..1500
    // would keep only 200 seconds before the season, so it is skipped with its times untouched;
    // once seen, it runs instead for its minimum, 800 + 300 = 1100.
    const Case cases[] = {
        {"1 no overlap", 2000, 2500, 100, false, 1900, 2000, 2500, false},
        {"2 week ends at the season", 500, 1500, 300, false, 400, 500, 1000, false},
        {"3 too short, not seen", 800, 1500, 300, false, 700, 800, 1500, true},
        {"4 too short, seen", 800, 1500, 300, true, 700, 800, 1100, false},
        {"5 after the season too short", 1000, 2100, 300, false, 900, 1000, 2100, true},
        {"6 moved past the season", 1000, 2500, 300, false, 1900, 2000, 2500, false},
        {"7 seen, season too short", 1800, 2500, 300, true, 1700, 1800, 2500, false},
        {"8 seen, cut to min", 1000, 2500, 300, true, 900, 1000, 1300, false},
    };
    // The other four: 1000..2100 has just 100 seconds left behind the season and is skipped, while
    // 1000..2500 has 500 and moves to 2000..2500. A seen week at 1800 overlaps only the last 200
    // seconds of the season, less than the minimum of 300, and stays as it is. A seen week at 1000
    // is cut to its minimum, 1300.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CyclicalFestival cf;
        // The preheat begins 100 seconds before the start in each case and is still 100 before it
        // in the expected values, so a week that moves takes its preheat along: 900 becomes 1900
        // when 1000 becomes 2000.
        cf.PreheatTime = c.start - 100;
        cf.StartTime = c.start;
        cf.EndTime = c.end;
        cf.MinDurationTime = c.min;
        cf.PreheatShowed = c.preheatShowed;
        // Set directly instead of through the week list, so only the adjustment is tested. It
        // changes CurCF in place.
        Cf()->CurCF = cf;
        Cf()->AdjustCurCFTo(GFTimeConfig{1000, 2000});
        EXPECT_EQ(Cf()->CurCF->PreheatTime, c.wantPreheat);
        EXPECT_EQ(Cf()->CurCF->StartTime, c.wantStart);
        EXPECT_EQ(Cf()->CurCF->EndTime, c.wantEnd);
        EXPECT_EQ(Cf()->CurCF->ShouldSkip, c.wantSkip);
    }
}

// ---------------------------------------------------------------- clock

TEST_F(CyclicalFestivalTest, StatusesMoveEveryThirtyFramesOneStepAtATime) {
    // Preheat and start both lie ahead of the fixture's time, so the week begins in the Before
    // state.
    Weeks({{1'000'100, 1'000'200, 1'100'000}});
    Cf()->InitCurCyclicalFestival();
    ASSERT_TRUE(Cf()->CurCF);
    EXPECT_EQ(Cf()->CurCF->Status, CFStatus::Before);
    Net(1'000'300);  // preheat and start have both passed
    // Without this the manager would go on with its own counted time and not notice the jump. The
    // next ClockStep takes the new reading and checks the status at once.
    Cf()->RefreshUtcTime();
    // Frames of zero seconds hold the time still, so what follows depends on the number of frames
    // alone. The start has passed too, yet one check moves the status a single step and does not
    // jump over the preheat.
    Cf()->ClockStep(0);
    EXPECT_EQ(Cf()->CurCF->Status, CFStatus::Preheat);
    for (int i = 0; i < 29; ++i) Cf()->ClockStep(0);
    EXPECT_EQ(Cf()->CurCF->Status, CFStatus::Preheat) << "no check before the 30th frame";
    Cf()->ClockStep(0);
    EXPECT_EQ(Cf()->CurCF->Status, CFStatus::InProgress);
    // Another full interval, after which the remaining time is counted to the end of the week:
    // 99'700 seconds.
    for (int i = 0; i < 30; ++i) Cf()->ClockStep(0);
    EXPECT_EQ(Cf()->TimeLeft, 1'100'000 - 1'000'300);
}

TEST_F(CyclicalFestivalTest, TheClockCountsAtMostASecondAFrameAndRefetchesEvery600) {
    // The end is far away so that no status change gets in the way of the counting.
    Weeks({{0, 10, 2'000'000}});
    Cf()->InitCurCyclicalFestival();
    Cf()->RefreshUtcTime();
    // The frame that takes the reading replaces the time and adds nothing of its own length, so
    // the 5 seconds are lost on purpose of the check below.
    Cf()->ClockStep(5.0f);
    EXPECT_EQ(Cf()->UtcTimeSeconds(), 1'000'000) << "the first frame reads the network";
    Cf()->ClockStep(5.0f);
    EXPECT_EQ(Cf()->UtcTimeSeconds(), 1'000'001) << "one second, however long the frame";
    Net(1'000'500);
    // These 598 frames of half a second add 299 seconds and bring the counted time to 1'000'300,
    // still below the new network time. Together with the two frames above that makes 600.
    for (int i = 2; i < 600; ++i) Cf()->ClockStep(0.5f);
    EXPECT_LT(Cf()->UtcTimeSeconds(), 1'000'500);
    Cf()->ClockStep(0.5f);
    EXPECT_EQ(Cf()->UtcTimeSeconds(), 1'000'500) << "the 601st frame reads the network again";
}

TEST_F(CyclicalFestivalTest, TheNoticeIsDueUnderFourHours) {
    // Four hours are 4 * 3600 = 14400 seconds. The limit itself is not due; one second less is.
    for (const auto& [left, due] : {std::pair{14400, false}, std::pair{14399, true}}) {
        SCOPED_TRACE(left);
        // Both rounds use the same manager and a week with id 1, so the flag and the stored last
        // id are put back first. Otherwise the second round would start from what the first one
        // left.
        Cf()->ShouldShowNotification = false;
        Store()->SetIntForKey("CyclicalLastTimeID", 0);
        Weeks({{0, 10, 1'000'000 + left}});
        Cf()->ClearData();
        Cf()->InitCurCyclicalFestival();
        Cf()->RefreshUtcTime();
        Cf()->ClockStep(0);
        EXPECT_EQ(Cf()->TimeLeft, left);
        EXPECT_EQ(Cf()->ShouldShowNotification, due);
    }
}

TEST_F(CyclicalFestivalTest, AWeekEndingDuringALevelMovesOnWhenTheBoardCloses) {
    // The second week has started as well, so it can take over the moment the first is let go.
    Weeks({{0, 10, 1'000'010}, {0, 10, 3'000'000}});
    Cf()->InitCurCyclicalFestival();
    ASSERT_EQ(Cf()->CurCF->ID, 1);
    // A saved level of the first week, put there so that its removal can be seen at the end.
    Store()->SetStringForKey("CyclicalLevel1", "x");
    Cf()->IsOpenCyclicalLevel = true;
    // Ten seconds past the end of the first week. The next check may set the status to After but
    // must not swap the week under an open level.
    Net(1'000'020);
    Cf()->RefreshUtcTime();
    Cf()->ClockStep(0);
    EXPECT_EQ(Cf()->CurCF->Status, CFStatus::After);
    EXPECT_EQ(Cf()->CurCF->ID, 1) << "held while the level is open";
    // The flag goes down before the close is reported. OnLayerClosed then carries out the change
    // that was held back and clears the ended week.
    Cf()->IsOpenCyclicalLevel = false;
    Cf()->OnLayerClosed();
    EXPECT_FALSE(Cf()->CurCF);
    Cf()->InitCurCyclicalFestival();  // what the chain does with the bundle loaded
    ASSERT_TRUE(Cf()->CurCF);
    EXPECT_EQ(Cf()->CurCF->ID, 2);
    EXPECT_EQ(Cf()->CurCF->Status, CFStatus::InProgress);
    EXPECT_EQ(Stored("CyclicalLevel1"), "") << "the ended week's levels are removed";
}

TEST_F(CyclicalFestivalTest, WithoutNetworkTimeTheFirstRowIsTakenAndStaysNone) {
    // Has to come before the week is set up. With no time known, no week can be judged as ended,
    // so the first row is taken although its end is at 20.
    Net(0);
    Weeks({{0, 10, 20}, {0, 10, 3'000'000}});
    Cf()->InitCurCyclicalFestival();
    ASSERT_TRUE(Cf()->CurCF);
    EXPECT_EQ(Cf()->CurCF->ID, 1);
    EXPECT_EQ(Cf()->CurCF->Status, CFStatus::None);
    Cf()->ClockStep(0);
    // A remaining time of -1 means unknown, not ended: GetLeftTime turns it into dashes, and the
    // board's Play opens the error screen for it.
    EXPECT_EQ(Cf()->TimeLeft, -1);
}

TEST_F(CyclicalFestivalTest, ACloudRestoreSetsTheWeekUpAgainFromTheStore) {
    Weeks({{0, 10, 3'000'000}});
    // Ten fixed levels, so that the restored level 4 lies on the path.
    FixedLevels(10);
    Cf()->InitCurCyclicalFestival();
    // A copy of the running week with changed progress, written under the manager's own key as a
    // restore from the cloud would leave it.
    CyclicalFestival restored = *Cf()->CurCF;
    restored.CurLevel = 4;
    restored.NotificationShowed = true;
    Store()->SetStringForKey("CFStringData", restored.DataToString());
    // The tables are fed again by hand: there is no bundle in this test.
    Cf()->CloudSyncCallback();
    // The week in memory is dropped. If it were kept, a later save could write the old progress
    // over the restored one.
    EXPECT_FALSE(Cf()->CurCF);
    Cf()->InitCurCyclicalFestival();
    ASSERT_TRUE(Cf()->CurCF);
    EXPECT_EQ(Cf()->CurCF->CurLevel, 4);
    EXPECT_TRUE(Cf()->CurCF->NotificationShowed);
}

// ---------------------------------------------------------------- levels and chests

TEST_F(CyclicalFestivalTest, ARuleDrawNeverRepeatsTheLastRuleWhileOthersRemain) {
    Weeks({{0, 10, 3'000'000}});
    Cf()->InitCurCyclicalFestival();
    // Two lists are in play: this one is the full set of rules, and the one in CurCF is the pool
    // still to be drawn from.
    Cf()->RuleList = {"A", "B", "C"};
    // The draw is random, so one round proves little. If B were as likely as the others, twenty
    // rounds would miss it by chance only about three times in 10'000.
    for (int round = 0; round < 20; ++round) {
        // The pool and the last rule are both set again in each round, since a draw changes what
        // is stored as the last rule.
        Cf()->CurCF->RuleList = {"A", "B", "C"};
        Store()->SetStringForKey("CyclicalLastRuleString", "B");
        const std::string rule = Cf()->GetCyclicalRule();
        EXPECT_NE(rule, "B");
        EXPECT_EQ(Stored("CyclicalLastRuleString"), rule);
    }
    Cf()->CurCF->RuleList = {"B"};
    Store()->SetStringForKey("CyclicalLastRuleString", "B");
    EXPECT_NE(Cf()->GetCyclicalRule(), "B") << "a pool of only B is refilled after B is thrown";
    // Here the ban on repeats has to give way. Throwing B out and refilling with B again would
    // otherwise go on without end.
    Cf()->RuleList = {"B"};
    Cf()->CurCF->RuleList.clear();
    EXPECT_EQ(Cf()->GetCyclicalRule(), "B") << "a single rule equal to the last one";
}

TEST_F(CyclicalFestivalTest, AWonChestIsGrantedAtOnceAndBackedUpUntilCollected) {
    Weeks({{0, 10, 3'000'000}});
    Cf()->ReadTables(nullptr, Table(PathTable).get(), nullptr, nullptr);
    Cf()->InitCurCyclicalFestival();
    // The level about to be won. The chest is looked up under that number, as "5_rewards", before
    // the level moves on to 6.
    Cf()->CurCF->CurLevel = 5;
    // The counts are taken beforehand and compared as differences, so the test does not depend on
    // what a new player starts with.
    const int coins = CoinManager::GetInstance()->CoinCount();
    const int undo = PropManager::GetInstance()->GetCount(PropType::Undo);
    const int shop = PropManager::GetInstance()->GetCount(PropType::ShopCoin);
    Cf()->OnLevelCompleted();
    // The backup covers the showing of the chest, not the grant: the counts below have already
    // risen while it is still stored. Granting from it later would pay the chest twice.
    EXPECT_EQ(Stored("CyclicalRewardsBackups"), "Undo:2,ShopCoin:50");
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 50);
    EXPECT_EQ(PropManager::GetInstance()->GetCount(PropType::Undo), undo + 2);
    // One grant of 50 ShopCoin is seen in both places, the coin balance and the prop count.
    EXPECT_EQ(PropManager::GetInstance()->GetCount(PropType::ShopCoin), shop + 50);
    EXPECT_EQ(Cf()->CurCF->CurLevel, 6);
    // The new level is in the store as soon as the win is handled, so a restart does not replay
    // the level or its chest.
    EXPECT_EQ(CyclicalFestival::FromString(Stored("CFStringData")).CurLevel, 6);
    // The offset cancels the grant in the display: 50 more coins and an offset of -50 leave the
    // bars at the old number until the chest is collected.
    EXPECT_EQ(CoinManager::GetInstance()->OffsetCoinsView(), -50) << "bars hold the coins back";
    ASSERT_TRUE(Cf()->GetRewardsBackups());
    Cf()->OnLevelCompleted();  // level 6 has no chest: the backup stays
    EXPECT_EQ(Stored("CyclicalRewardsBackups"), "Undo:2,ShopCoin:50");
    // Collecting removes the backup and sets the offset back to 0, which lets the bars catch up.
    Cf()->OnRewardsCollected();
    EXPECT_FALSE(Cf()->GetRewardsBackups());
    EXPECT_EQ(CoinManager::GetInstance()->OffsetCoinsView(), 0);
}

TEST_F(CyclicalFestivalTest, ExpansionWithLoopsOfThreeAndFiveUpToThirty) {
    Cf()->CurCF = CyclicalFestival{};
    Cf()->CreateLevelByRule = false;
    // Two entries are enough, because the path is limited by the last key and not by the number of
    // entries.
    Cf()->LevelConfigDic = {{1, "L"}, {30, "L"}};
    Cf()->RewardsDic.clear();
    for (const auto& k : Range(1, 20)) Cf()->RewardsDic.Set(k);
    // The loops are applied in turn, starting from the end of the path: 20 + 3 = 23 gets a chest,
    // then 23 + 5 = 28. The next turn of three would end at 31, past the last level, so 29 and 30
    // are added without a chest.
    Cf()->LoopRewardsList = {{3, {{PropType::Hint, 1}}}, {5, {{PropType::Undo, 1}}}};
    Cf()->AutoExpansionRewards();
    auto expected = Range(1, 23);
    expected.push_back("23_rewards");
    for (const auto& k : Range(24, 28)) expected.push_back(k);
    expected.push_back("28_rewards");
    expected.push_back("29");
    expected.push_back("30");
    EXPECT_EQ(Keys(Cf()->RewardsDic), expected);
    EXPECT_EQ(Cf()->GetLevelCount(), 30);

    // With rules the path reaches 50 past the current level after every win.
    Cf()->CreateLevelByRule = true;
    // Winning level 10 makes 11 the current level, and 11 + 50 gives the 61 expected below.
    Cf()->CurCF->CurLevel = 10;
    Cf()->OnLevelCompleted();
    EXPECT_EQ(Cf()->GetLevelCount(), 61);
}

TEST_F(CyclicalFestivalTest, FixedLevelsServeTheirStringAndTheFirstForAMissingLevel) {
    Weeks({{0, 10, 3'000'000}});
    Cf()->LevelConfigDic = {{1, "one"}, {2, "two"}};
    Cf()->CreateLevelByRule = false;
    Cf()->InitCurCyclicalFestival();
    Cf()->CurCF->CurLevel = 2;
    EXPECT_EQ(Cf()->GetCyclicalLevelConfig(), "two");
    // Level 7 is in no entry, so the first one is served and the caller still gets a playable
    // level. The same number counts as finished, being past the last level, 2.
    Cf()->CurCF->CurLevel = 7;
    EXPECT_EQ(Cf()->GetCyclicalLevelConfig(), "one");
    EXPECT_TRUE(Cf()->FestivalFinished());
}

TEST_F(CyclicalFestivalTest, AfterTheLastFixedLevelARestartGrantsItsChestNoMore) {
    Weeks({{0, 10, 3'000'000}});
    // Five levels, with the chest of 7 ShopCoin on the fifth.
    FixedLevels(5);
    Cf()->InitCurCyclicalFestival();
    Cf()->CurCF->CurLevel = 5;
    const int coins = CoinManager::GetInstance()->CoinCount();
    Cf()->OnLevelCompleted();
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 7);
    EXPECT_TRUE(Cf()->FestivalFinished());
    // A restart is played by dropping the week and the Inited flag while the store is kept. Level
    // 6 lies behind the path and must be accepted as it is: set back to 5, it would let the last
    // chest be won again. Two rounds show that nothing adds up over repeated starts.
    for (int restart = 0; restart < 2; ++restart) {
        Cf()->CurCF.reset();
        Cf()->Inited = false;
        Cf()->InitCurCyclicalFestival();
        ASSERT_TRUE(Cf()->CurCF);
        EXPECT_EQ(Cf()->CurCF->CurLevel, 6);
        EXPECT_TRUE(Cf()->FestivalFinished());
    }
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 7);
}

TEST_F(CyclicalFestivalTest, SwitchedOffEverythingAnswersEmpty) {
    Cf()->InEffect = false;
    // A backup is really stored, so the answer below shows that the switch is asked before the
    // store.
    Store()->SetStringForKey("CyclicalRewardsBackups", "Undo:1");
    EXPECT_FALSE(Cf()->GetRewardsBackups());
    EXPECT_EQ(Cf()->GetLevelCount(), 0);
    EXPECT_FALSE(Cf()->FestivalFinished());
    EXPECT_EQ(Cf()->GetCyclicalRule(), "");
}

// ---------------------------------------------------------------- the shipped bundle

TEST_F(CyclicalFestivalTest, TheShippedBundleSetsUpTheWeekAboveLevelFiftyAndServesItsLevels) {
    Net(1772445600);  // the hand-driven clock's start, Monday 2026-03-02 10:00 UTC
    // Puts the packaged bundle where a downloaded one is looked for, so the manager finds it
    // without a download.
    const std::string use =
        engine::Application::PersistentDataPath() + "/Use_CyclicalDownload/cyclicalfestivalres.ab";
    engine::Files::CreateDirectories(engine::Files::DirectoryName(use));
    const auto packed = engine::Files::ReadBytes(engine::Application::BundlePath() +
                                                 "/cyclicalfestivalres/cyclicalfestivalres.ab");
    ASSERT_TRUE(packed);
    // The view is given its size explicitly. A bundle is binary, and a length found by searching
    // for a zero byte would cut it short.
    ASSERT_TRUE(engine::Files::WriteAtomic(
        use, std::string_view(reinterpret_cast<const char*>(packed->data()), packed->size())));

    LevelManager::Instance()->MaxLevelSerial = 49;
    Cf()->CheckLevel();
    // A few frames in which loading could begin if the gate let it through.
    rt->Run(5);
    EXPECT_FALSE(Cf()->Inited) << "below level 50 the bundle is not read";
    LevelManager::Instance()->MaxLevelSerial = 51;
    Cf()->CheckLevel();
    // Loading is spread over frames, so the test waits for the flag instead of counting on a fixed
    // number.
    ASSERT_TRUE(rt->StepUntil([&] { return Cf()->Inited; }, 1.0 / 60));
    ASSERT_TRUE(Cf()->CurCF);
    EXPECT_EQ(Cf()->CurCF->ID, 9) << "the week that runs from 2 March";
    EXPECT_EQ(Cf()->CurCF->Status, CFStatus::InProgress);
    EXPECT_EQ(Cf()->CurCF->SpriteAtlasIndex, 3);
    EXPECT_TRUE(Cf()->CurSpriteAtlas);
    EXPECT_EQ(Cf()->CurSkeletonDataAsset, "hdrk3_cyclical_SkeletonData");
    // The bundle brings thirty fixed levels, and the path ends at the same number.
    EXPECT_EQ(Cf()->LevelConfigDic.size(), 30u);
    EXPECT_EQ(Cf()->GetLevelCount(), 30);
    EXPECT_GE(Cf()->CFTimeConfigList.size(), 300u) << "weeks for years ahead";

    // The flag makes LevelManager take its level from the festival. The level then gets saved
    // under the festival's own key, the kind that is removed when a week ends.
    Cf()->IsOpenCyclicalLevel = true;
    ASSERT_TRUE(LevelManager::Instance()->InitCurLevel());
    EXPECT_NE(Stored("CyclicalLevel1"), "");
    Cf()->IsOpenCyclicalLevel = false;
}

// ---------------------------------------------------------------- notice and error

class CyclicalPopUpTest : public CyclicalFestivalTest {
  protected:
    CyclicalPopUpTest() {
        // Cleared here and again in the destructor, so that a screen left open by one test cannot
        // answer another test's IsExist.
        OpenViewManager::Reset();
        ScreenRegistry::RegisterBuiltScreens();
        // Ends 10'000 seconds from now, inside the four hours in which the notice is due.
        Weeks({{0, 10, 1'010'000}});
        Cf()->InitCurCyclicalFestival();
    }
    ~CyclicalPopUpTest() override { OpenViewManager::Reset(); }
    // Gives a plain pointer that does not keep the screen alive, so it is to be used only while
    // that screen is open. It has to be checked for null before use.
    template <class T>
    T* View() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<T>().get();
    }
};

TEST_F(CyclicalPopUpTest, TheNoticeShowsOnceCountsDownAndClosesOnANewWeek) {
    OpenViewManager::OpenCyclicalFestivalNoticeLayer();
    // Opening a screen takes some frames; until then the view and its LayerCtrl may not be there.
    rt->Run(3);
    auto* notice = View<CyclicalFestivalNoticeLayer>();
    ASSERT_TRUE(notice && notice->LayerCtrl);
    EXPECT_TRUE(Cf()->CurCF->NotificationShowed);
    // The mark is stored when the notice opens, not when it closes, so a game ended in between
    // does not show it again.
    EXPECT_TRUE(CyclicalFestival::FromString(Stored("CFStringData")).NotificationShowed);
    // More than the thirty frames between two checks of the clock, so the time on the panel has
    // been filled in.
    rt->Run(40);
    auto* time = notice->LayerCtrl->TimePanel->GetComponentInChildren<LocalizationCtrl>(true);
    ASSERT_NE(time, nullptr);
    // Compared with the same formatter on the current TimeLeft, since the exact second depends on
    // how long the frames took.
    EXPECT_EQ(time->UserData,
              std::vector<std::string>{CyclicalUIDataManager::GetLeftTime(Cf()->TimeLeft)});
    int closed = 0;
    GameFrameWork::Messenger::AddListener("MSG_CLOSE_CYCLICAL_FESTICVAL",
                                          GameFrameWork::MsgCallback<>([&] { ++closed; }));
    // A week being set up makes a notice about the previous one stale. It closes itself and
    // announces the close exactly once.
    GameFrameWork::Messenger::Broadcast("MSG_CYCLICAL_NOW_INIT");
    rt->Run(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalNoticeLayer"));
}

TEST_F(CyclicalPopUpTest, TheSettlementOpensTheNoticeOnceWhenItIsDue) {
    settlement::SettlementNeighbours settlement;
    Cf()->CurCF->InProgressShowed = true;  // the board has been seen: no announcement
    // 100'000 seconds are left from here, far above the limit of 14400.
    Cf()->CurCF->EndTime = 1'100'000;
    // The fixture's week was within four hours of its end, so a flag raised for it has to be taken
    // down before the longer time is tested.
    Cf()->ShouldShowNotification = false;
    Cf()->RefreshUtcTime();
    Cf()->ClockStep(0);
    EXPECT_FALSE(settlement.CyclicalFestivalOpened()) << "a day left: not due";
    Cf()->ShouldShowNotification = true;
    // The return value tells that a screen was opened. The notice marks the week as notified, and
    // that mark is what makes the later call answer false although the flag is still up.
    EXPECT_TRUE(settlement.CyclicalFestivalOpened());
    rt->Run(3);
    EXPECT_TRUE(OpenViewManager::IsExist("CyclicalFestivalNoticeLayer"));
    EXPECT_FALSE(settlement.CyclicalFestivalOpened()) << "shown once per week";
}

TEST_F(CyclicalPopUpTest, TheErrorScreenClosesOnItsButtonOrWhenTheWeekIsSetUp) {
    // The screen is opened anew in each round, which also shows that it can come back after being
    // closed.
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        OpenViewManager::OpenCyclicalFestivalErrorLayer();
        rt->Run(3);
        auto* error = View<CyclicalFestivalErrorLayer>();
        ASSERT_TRUE(error && error->LayerCtrl);
        EXPECT_EQ(error->LayerCtrl->DescribeText->text, "错误界面");
        if (byButton)
            error->OnClick(error->LayerCtrl->ConfirmBtn.Get());
        else
            GameFrameWork::Messenger::Broadcast("MSG_CYCLICAL_NOW_INIT");
        rt->Run(2);
        EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalErrorLayer"));
    }
}

TEST_F(CyclicalFestivalTest, TheEntranceSwitchesBetweenClockAndDayFormsAndHidesWithoutAWeek) {
    // The first week ends exactly one day from now, right on the border between the two forms.
    Weeks({{0, 10, 1'000'000 + 86400}, {0, 10, 3'000'000}});
    Cf()->InitCurCyclicalFestival();
    // The button is built by hand. Its children carry the names the entrance looks for and exist
    // before Init runs; nothing else links them to it.
    engine::SceneObject* button = engine::CreateObject("GotoCyclicalFestival", nullptr);
    button->AddComponent<engine::ui::Image>();
    auto* clock = engine::CreateObject("Time_Text", button)->AddComponent<engine::ui::Text>();
    auto* day = engine::CreateObject("Time_Day_Text", button)->AddComponent<engine::ui::Text>();
    engine::SceneObject* tip = engine::CreateObject("Tip_Obj", button);
    auto* entrance = button->AddComponent<CyclicalFestivalEntrance>();
    entrance->Init();
    EXPECT_EQ(entrance->FestivalIndex, 1);
    Cf()->RefreshUtcTime();
    // The entrance shows the manager's TimeLeft, so the clock has to step before Update or the
    // text would be that of the previous time.
    Cf()->ClockStep(0);
    entrance->Update();
    EXPECT_EQ(day->text, "1D0H");
    EXPECT_TRUE(day->Owner()->ActiveSelf());
    EXPECT_FALSE(clock->Owner()->ActiveSelf()) << "exactly a day left: the day form";
    EXPECT_FALSE(tip->ActiveSelf()) << "the tip shows only in the preheat";
    // One second later 86399 seconds are left, and the clock form takes over from the day form.
    Net(1'000'001);
    Cf()->RefreshUtcTime();
    Cf()->ClockStep(0);
    entrance->Update();
    EXPECT_EQ(clock->text, "23:59:59");
    EXPECT_TRUE(clock->Owner()->ActiveSelf());
    EXPECT_FALSE(day->Owner()->ActiveSelf());
    // Without a week the whole button goes, not just its texts.
    Cf()->ClearData();
    entrance->Update();
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(CyclicalPopUpTest, PlayWaitsForTheTimeAndAFinishedPathOrAnEndedWeekDoNothing) {
    // Fixes the last level at 5, which makes level 6 below a finished path.
    FixedLevels(5);
    OpenViewManager::OpenCyclicalFestivalPlayLayer();
    rt->Run(3);
    auto* board = View<CyclicalFestivalPlayLayer>();
    ASSERT_TRUE(board && board->LayerCtrl);
    // The time is unknown, so a level cannot be started; the error screen opens over the board.
    Cf()->TimeLeft = -1;
    board->Play();
    rt->Run(3);
    EXPECT_TRUE(OpenViewManager::IsExist("CyclicalFestivalErrorLayer"));
    EXPECT_TRUE(OpenViewManager::IsExist("CyclicalFestivalPlayLayer")) << "the board stays";

    Cf()->CurCF->CurLevel = 6;  // every fixed level cleared
    board->Play();
    // The leaving flag would be set once Play begins to go, so a false value shows that the press
    // had no effect.
    EXPECT_FALSE(board->leaving);
    // Back to a level that could be played, so that the ended status is the only thing left to
    // stop Play.
    Cf()->CurCF->CurLevel = 3;
    Cf()->CurCF->Status = CFStatus::After;
    // Called directly to redraw at once, without waiting for the runtime to get to it.
    board->LogicFixedUpdate();
    EXPECT_EQ(board->LayerCtrl->TimeText->text, "00:00:00");
    EXPECT_EQ(board->LayerCtrl->PlayBtn->GetComponent<engine::ui::Image>()->sprite, "ty_paly_gray");
    board->Play();
    EXPECT_FALSE(board->leaving);

    // Closing moves an ended week on.
    Weeks({{0, 10, 1'010'000}, {0, 10, 3'000'000}});
    int closed = 0;
    GameFrameWork::Messenger::AddListener("MSG_CLOSE_CYCLICAL_FESTICVAL",
                                          GameFrameWork::MsgCallback<>([&] { ++closed; }));
    // Closing announces itself once, takes the level flag down and lets the manager clear the
    // week, because its status is After.
    board->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Cf()->IsOpenCyclicalLevel);
    EXPECT_FALSE(Cf()->CurCF) << "the ended week is cleared on the close";
}

// ---------------------------------------------------------------- board view model

TEST(CyclicalUIDataManagerTime, LeftTimeTexts) {
    // From a full day upwards the text gives days and hours and drops the rest: 93784 is 1 day, 2
    // hours, 3 minutes and 4 seconds and reads "1D2H". Below a day it is a clock: 18189 = 5 * 3600
    // + 3 * 60 + 9. A negative value is an unknown time.
    const std::pair<std::int64_t, const char*> cases[] = {
        {86399, "23:59:59"}, {86400, "1D0H"},     {93784, "1D2H"},   {0, "00:00:00"},
        {-1, "--:--:--"},    {18189, "05:03:09"}, {1054800, "12D5H"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CyclicalUIDataManager::GetLeftTime(seconds), text) << seconds;
}

TEST_F(CyclicalFestivalTest, CellsMapLevelsWithTheirChestsRightAfter) {
    Weeks({{0, 10, 3'000'000}});
    // Chests at 5 and 10. The third row has no reward and only carries the path on to 40.
    const auto path = Table(
        "ID,Targets,Loop,Undo\nVersion,1,,\nResCount,1,,\nResType,1,,\nLevelType,0,,\n"
        "1,5,,1\n2,10,,2\n3,40,,\n");
    std::string level = "Level,Config\n";
    for (int n = 1; n <= 40; ++n) level += std::to_string(n) + ",L\n";
    Cf()->ReadTables(nullptr, path.get(), nullptr, Table(level).get());
    Cf()->InitCurCyclicalFestival();
    auto* ui = CyclicalUIDataManager::GetInstance();
    // Builds the cells from the manager's path and current level, so the tables and the week have
    // to be in place first. After a change of level it must be called again, as below.
    ui->init();
    EXPECT_EQ(ui->PathState, CFItemPathType::Straight);
    EXPECT_EQ(ui->GetItemIdnex(0), "0");
    for (int cell = 1; cell <= 5; ++cell) EXPECT_EQ(ui->GetItemIdnex(cell), std::to_string(cell));
    // Every chest pushes the later levels one cell on: level 5 is in cell 5, its chest in 6, level
    // 6 in 7, and after the chest in cell 12 the shift is two.
    EXPECT_EQ(ui->GetItemIdnex(6), "5_rewards");
    for (int cell = 7; cell <= 11; ++cell)
        EXPECT_EQ(ui->GetItemIdnex(cell), std::to_string(cell - 1));
    EXPECT_EQ(ui->GetItemIdnex(12), "10_rewards");
    // A cell past the end gives "-1" here and the type None further down, so a caller may ask for
    // cells that do not exist.
    EXPECT_EQ(ui->GetItemIdnex(500), "-1");
    EXPECT_EQ(ui->GetLevelItemType(1), CFItemClearType::Current);
    EXPECT_EQ(ui->GetLevelItemType(2), CFItemClearType::Lock);
    EXPECT_EQ(ui->GetLevelItemType(6), CFItemClearType::LockReward);
    EXPECT_EQ(ui->GetLevelItemType(500), CFItemClearType::None);
    EXPECT_EQ(ui->GetMaxLimitCount(), 8);
    EXPECT_EQ(ui->GetMinLimitCount(), 0);
    EXPECT_EQ(ui->GetStartIndex(), 0);

    // Level 6 stands in cell 7 because of the chest before it, which now counts as cleared.
    Cf()->CurCF->CurLevel = 6;
    ui->init();
    EXPECT_EQ(ui->GetLevelItemType(6), CFItemClearType::ClearReward);
    EXPECT_EQ(ui->GetLevelItemType(5), CFItemClearType::Clear);
    EXPECT_EQ(ui->GetLevelItemType(7), CFItemClearType::Current);
    // The start lies one cell before the current one: cell 7 gives 6, as cell 1 gave 0 above.
    EXPECT_EQ(ui->GetStartIndex(), 6);
}

TEST_F(CyclicalFestivalTest, AChestBubbleShowsAtMostFourKinds) {
    // Six entries for a bubble of four slots, so the surplus has to be dropped and a line written
    // to the log.
    Cf()->RewardsDic.Set("5_rewards", {{PropType::Add, 1},
                                       {PropType::Undo, 2},
                                       {PropType::Hint, 0},
                                       {PropType::Shuffle, 3},
                                       {PropType::Faucet, 4},
                                       {PropType::ShopCoin, 5}});
    Cf()->RewardsDic.Set("9_rewards",
                         {{PropType::Undo, 2}, {PropType::ShopCoin, 9}, {PropType::Faucet, 1}});
    engine::SceneObject* root = engine::CreateObject("Bubble", nullptr);
    engine::CreateObject("Slot_Bg", root);
    engine::CreateObject("Slot_Text", root);
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* slot = engine::CreateObject("Slot" + std::to_string(i), root);
        engine::CreateObject("Text", slot)->AddComponent<engine::ui::Text>();
    }
    auto* bubble = root->AddComponent<CyclicalRewardDetailCtrl>();
    // Created before the call, since it has to be listening when the line is written.
    testsupport::LogLines log;
    EXPECT_EQ(bubble->SetRewardDetail("5_rewards"), 4);
    EXPECT_EQ(log.Containing("the bubble shows four").size(), 1u);
    EXPECT_EQ(bubble->SetRewardDetail("9_rewards"), 3);
    // The background shrinks with the number of kinds: 750 * 3 / 5 = 450.
    EXPECT_FLOAT_EQ(bubble->Slot_Bg->Transform().sizeDelta.x, 750.0f * 3 / 5);
    // The first call filled all four slots, so the fourth has to be hidden again when only three
    // are needed.
    EXPECT_FALSE(bubble->SlotsArry[3]->ActiveSelf());
    // Slots follow the order of the entries: index 1 is the ShopCoin reward with its amount of 9.
    EXPECT_EQ(bubble->SlotsArry[1]->Child(0)->GetComponent<engine::ui::Text>()->text, "x 9");
}

}  // namespace

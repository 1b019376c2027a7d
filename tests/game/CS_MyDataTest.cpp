/*
 * Checks the cloud-save summary record, whose fields are held as text: its fresh values, emptiness
 * test, date text and JSON form. For the JSON and start-up cases the tests first fill the coin and
 * prop managers or the local store, then call InitData, which gathers those numbers into the
 * record. The start-up case takes one summary before the prop table loads and one after, and needs
 * CloudSyncManager to call them the same.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameStoreFixture.h"
#include "cloudsave/CS_MyData.h"
#include "cloudsave/CloudSyncManager.h"
#include "economy/CoinManager.h"
#include "engine/DateTime.h"
#include "levels/PropManager.h"

using MyCloudSync::CS_MyData;

namespace gametest {
namespace {

class CS_MyDataTest : public GameStoreTest {};

std::string Today() {
    const engine::DateTime d = engine::DateTime::Now();
    // Packs the date into one number: 7 March 2026 gives 20260000 + 300 + 7 = 20260307, with month
    // and day already two digits wide.
    return std::to_string(d.Year() * 10000 + d.Month() * 100 + d.Day());
}

TEST_F(CS_MyDataTest, AFreshRecordIsTodaysAndNotEmpty) {
    CS_MyData fresh;
    EXPECT_EQ(fresh.maxlevel, "1");
    EXPECT_EQ(fresh.time, Today());
    EXPECT_FALSE(fresh.IsDataNull());
}

TEST_F(CS_MyDataTest, EmptinessLooksAtCoinsLevelPropsAndDateOnly) {
    auto with = [](std::string coins, std::string level, std::string undo, std::string faucet,
                   std::string time) {
        CS_MyData d;
        d.coins = coins, d.maxlevel = level, d.propUndo = undo, d.propFaucet = faucet,
        d.time = time;
        // Non-zero in each record built here, so the two empty results below show that these
        // fields are ignored.
        d.levelTime = "55";
        d.bestscore = "9";
        return d;
    };
    EXPECT_TRUE(with("0", "0", "0", "0", "0").IsDataNull()) << "time and score do not count";
    EXPECT_TRUE(with("", "", "", "", "").IsDataNull()) << "all missing";
    EXPECT_FALSE(with("0", "0", "0", "0", "20260302").IsDataNull());
    // All "0" is empty and all missing is empty, but this mix is not: the record is judged as a
    // whole, not field by field.
    EXPECT_FALSE(with("", "0", "", "0", "").IsDataNull()) << "some missing, some 0";
}

TEST_F(CS_MyDataTest, TheDateTextPadsMonthAndDay) {
    const struct {
        const char* time;
        const char* text;
    } cases[] = {
        {"20261231", "2026.12.31"}, {"20270105", "2027.01.05"}, {"20260307", "2026.03.07"}};
    for (const auto& c : cases) {
        CS_MyData d;
        d.time = c.time;
        EXPECT_EQ(d.GetTimeTxt(), c.text);
    }
}

TEST_F(CS_MyDataTest, TheJsonTextListsTheEightFieldsAsStringsAndReadsBack) {
    CoinManager::GetInstance()->SetCoinCount(300);
    PropManager::GetInstance()->PropCountDic[puzzle::PropType::Undo] = 4;
    PropManager::GetInstance()->PropCountDic[puzzle::PropType::Faucet] = 2;
    Store()->SetIntForKey("MaxLevelSerial", 38);
    Store()->SetIntForKey("InfiniteLevelTime", 12);
    CS_MyData d;
    d.InitData();
    // The whole text is compared, so the order of the fields counts too.
    EXPECT_EQ(d.ToJson(), R"({"GameVersion":")" + d.GameVersion +
                              R"(","coins":"300","maxlevel":"38","levelTime":"12","bestscore":"0",)"
                              R"("propUndo":"4","propFaucet":"2","time":")" +
                              Today() + R"("})");
    auto back = CS_MyData::FromJson(d.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
    EXPECT_FALSE(CS_MyData::FromJson("not json"));
    auto partial = CS_MyData::FromJson(R"({"coins": 5, "maxlevel": "9"})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->coins, "") << "a number where text belongs reads as missing";
    EXPECT_EQ(partial->maxlevel, "9");
}

// Cloud sync compares the local summary with the cloud's early in a run, while
// the prop table may still be loading: the summary takes the counts the store
// holds, so an unchanged save is not offered as a different one.
TEST_F(CS_MyDataTest, ASummaryBeforeThePropTableIsReadTakesTheStoredCounts) {
    Store()->SetBoolForKey("PropInited", true);
    Store()->SetIntForKey("PropUndo", 6);
    Store()->SetIntForKey("PropFaucet", 3);
    auto* props = PropManager::GetInstance();
    // With the table already loaded, the early summary would no longer show that its counts come
    // from the store.
    ASSERT_TRUE(props->PropCountDic.empty()) << "the table was read at once";
    CS_MyData early;
    early.InitData();
    EXPECT_EQ(early.propUndo, "6");
    EXPECT_EQ(early.propFaucet, "3");

    // Gives up after 200 steps, so a table that never loads fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 200 && props->PropRewardDic.empty(); ++i) rt->Step();
    ASSERT_FALSE(props->PropRewardDic.empty()) << "the prop table did not load";
    CS_MyData later;
    later.InitData();
    EXPECT_TRUE(MyCloudSync::CloudSyncManager::DataCompare(later, early))
        << "early " << early.ToJson() << " later " << later.ToJson();
}

}  // namespace
}  // namespace gametest

/*
 * Checks the counts of the player's props in memory and in the store, and the report sent when a
 * prop is used. StartProps() steps the runtime until the first-run mark is stored; after that,
 * changes go to the manager and the tests compare its counts with the stored keys. The report
 * tests start a level first, then send a use and look at the counters, the log line and the
 * remote-control record it leaves.
 */
#include <gtest/gtest.h>

#include "LevelManagerTestSupport.h"
#include "economy/CoinManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/Tool.h"
#include "levels/GameTool.h"
#include "levels/PropManager.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/facade/MySdkTool.h"

using puzzle::PropType;

namespace {

class PropManagerTest : public storetest::StoreTest {
  protected:
    // Undo gives "PropUndo"; the total gained is kept under the same key with "History" added.
    static std::string CountKey(PropType type) { return "Prop" + PropManager::PropName(type); }
    PropManager* StartProps() {
        auto* props = PropManager::GetInstance();
        // Waits on the stored mark, so it returns without stepping when the store already has it.
        // A later start needs its own wait.
        for (int i = 0; i < 200 && !store->GetBoolForKey("PropInited"); ++i) rt.Step();
        EXPECT_TRUE(store->GetBoolForKey("PropInited")) << "the prop table did not load";
        return props;
    }
    // The daily-level flag is in a singleton and would change how the next test counts uses.
    void TearDown() override { DailyChallengeManager::Instance()->IsOpenDaliyLevel = false; }
};

}  // namespace

TEST_F(PropManagerTest, TheFirstRunAppliesTheStartingCountsAndLaterRunsTheStoredOnes) {
    auto* props = StartProps();
    // Shipped line: 2,Undo,2,99,3
    EXPECT_EQ(props->GetCount(PropType::Undo), 3);
    EXPECT_EQ(store->GetIntForKey("PropUndo"), 3);
    EXPECT_EQ(store->GetIntForKey("PropUndoHistory"), 3);
    // The shipped line holds, after the name, the reward count, the limit and the starting count.
    EXPECT_EQ(props->PropRewardDic.at(PropType::Undo), 2);
    EXPECT_EQ(props->PropLimitDic.at(PropType::Undo), 99);
    EXPECT_EQ(props->AvailableProps,
              (std::vector<PropType>{PropType::Add, PropType::Undo, PropType::Faucet}));

    // A stored 1 differs from the table's starting 3, so the new instance shows which it took. The
    // unchanged history shows that the starting counts were not given again.
    store->SetIntForKey("PropUndo", 1);
    PropManager::DestroyInstance();
    rt.Step();
    props = PropManager::GetInstance();
    for (int i = 0; i < 50 && props->GetCount(PropType::Undo) != 1; ++i) rt.Step();
    EXPECT_EQ(props->GetCount(PropType::Undo), 1);
    EXPECT_EQ(store->GetIntForKey("PropUndoHistory"), 3);
}

TEST_F(PropManagerTest, CountsNeverGoBelowZeroAndOnlyGainsCountAsHistory) {
    auto* props = StartProps();
    props->SetCount(PropType::Faucet, 0, true);
    const int history = store->GetIntForKey("PropFaucetHistory");
    props->ChangeCount(PropType::Faucet, -1, true);
    EXPECT_EQ(props->GetCount(PropType::Faucet), 0);
    EXPECT_EQ(store->GetIntForKey("PropFaucetHistory"), history);
    props->ChangeCount(PropType::Faucet, 4, false);
    // 4 - 10 stops at 0. The loss does not touch the history, which has grown by the gain of 4
    // alone.
    props->ChangeCount(PropType::Faucet, -10, false);
    EXPECT_EQ(store->GetIntForKey("PropFaucet"), 0);
    EXPECT_EQ(store->GetIntForKey("PropFaucetHistory"), history + 4);
    // A count of 0 still counts as set, so the default 9 is not applied.
    props->SetDefaultCount(PropType::Faucet, 9, false);  // already has a count
    EXPECT_EQ(props->GetCount(PropType::Faucet), 0);
}

// A count the table has not read from the store yet (a reward that arrives
// during start-up) is read from the store before it changes, for every kind.
TEST_F(PropManagerTest, ACountNotYetReadIsReadFromTheStoreBeforeItChanges) {
    // With the mark set first, this start is a later run and the starting counts are not applied.
    store->SetBoolForKey("PropInited", true);
    const struct {
        PropType type;
        int stored, change, after;
    } cases[] = {{PropType::Undo, 5, 5, 10},    {PropType::Faucet, 2, 5, 7},
                 {PropType::Hint, 9, 5, 14},    {PropType::Add, 1, 3, 4},
                 {PropType::Shuffle, 4, -6, 0}, {PropType::Ticket, 0, 2, 2}};
    for (const auto& c : cases) {
        store->SetIntForKey(CountKey(c.type), c.stored);
        store->SetIntForKey(CountKey(c.type) + "History", 20);
    }
    auto* props = PropManager::GetInstance();
    // The changes below must come before the table is read; otherwise the counts would already be
    // in memory.
    ASSERT_TRUE(props->PropCountDic.empty()) << "the table was read at once";
    for (const auto& c : cases) {
        SCOPED_TRACE(PropManager::PropName(c.type));
        EXPECT_EQ(props->GetCount(c.type), c.stored) << "a count not yet read is the stored one";
        props->ChangeCount(c.type, c.change, true);
        EXPECT_EQ(props->GetCount(c.type), c.after);
        EXPECT_EQ(store->GetIntForKey(CountKey(c.type)), c.after);
        EXPECT_EQ(store->GetIntForKey(CountKey(c.type) + "History"),
                  20 + (c.change > 0 ? c.change : 0));
    }
    // The mark is true from the beginning here, so the rewards read from the table show that it
    // has loaded.
    for (int i = 0; i < 200 && props->PropRewardDic.empty(); ++i) rt.Step();
    ASSERT_FALSE(props->PropRewardDic.empty()) << "the prop table did not load";
    for (const auto& c : cases) {
        SCOPED_TRACE(PropManager::PropName(c.type));
        EXPECT_EQ(props->GetCount(c.type), c.after) << "the table's read keeps the change";
    }
}

TEST_F(PropManagerTest, TheReSaveWritesTheHeldCountsOnlyOnceThePropsAreSetUp) {
    auto* props = StartProps();
    props->PropCountDic[PropType::Undo] = 6;  // held, not yet written
    props->StoragePropCount();
    EXPECT_EQ(store->GetIntForKey("PropUndo"), 6);
    EXPECT_TRUE(store->GetBoolForKey("PropInited"));

    store->SetBoolForKey("PropInited", false);
    // Put straight into the held counts, past the store; with the mark off the re-save must leave
    // the 6.
    props->PropCountDic[PropType::Undo] = 8;
    props->StoragePropCount();
    EXPECT_EQ(store->GetIntForKey("PropUndo"), 6) << "nothing before the first set-up";
    EXPECT_FALSE(store->GetBoolForKey("PropInited"));
}

TEST_F(PropManagerTest, LevelUseCountersAndNormalGameUse) {
    auto* props = StartProps();
    // Each call adds one use under a key made of the level and the prop name.
    props->SetPropUsedCount(12, PropType::Undo);
    props->SetPropUsedCount(12, PropType::Undo);
    EXPECT_EQ(store->GetIntForKey("PropItemUsed_12_Undo"), 2);
    props->ClearPropUsedCount(12, PropType::Undo);
    EXPECT_EQ(props->GetPropUsedCount(12, PropType::Undo), 0);

    props->OnPropBeUsedInNormalGame(PropType::Faucet, 1);
    EXPECT_EQ(props->GetPropUsedCountInNormalGame(PropType::Faucet), 1);
    // During a daily level the use is not added and the getter answers 0, while the stored 1
    // stays.
    DailyChallengeManager::Instance()->IsOpenDaliyLevel = true;
    props->OnPropBeUsedInNormalGame(PropType::Faucet, 1);
    EXPECT_EQ(store->GetIntForKey("PropUsedFaucet"), 1);
    EXPECT_EQ(props->GetPropUsedCountInNormalGame(PropType::Faucet), 0);

    // The result has the keys of the first map: Undo is 5 - 3 = 2, Add stays as 0, and Hint, found
    // only in the second, is dropped.
    auto diff = PropManager::SUB({{PropType::Undo, 5}, {PropType::Add, 2}},
                                 {{PropType::Undo, 3}, {PropType::Add, 2}, {PropType::Hint, 9}});
    EXPECT_EQ(diff, (std::map<PropType, int>{{PropType::Undo, 2}, {PropType::Add, 0}}));
}

TEST_F(PropManagerTest, ATestGroupCutsEveryCountToOne) {
    auto* props = StartProps();
    props->SetCount(PropType::Undo, 7, false);
    props->ReplacePropCountByFirebaseConfig();
    EXPECT_EQ(props->GetCount(PropType::Undo), 1);
    EXPECT_EQ(store->GetIntForKey("PropUndo"), 1);
}

// ---------------------------------------------------------------- the prop-use report

namespace {

class PropUseReportTest : public leveltest::LevelRoadTest {
  protected:
    void SetUp() override {
        Start();
        props = PropManager::GetInstance();
        // Current and highest level are equal, which makes 12 a new level; the replay test raises
        // the highest to 20.
        lm->CurLevelSerial = 12;
        lm->MaxLevelSerial = 12;
        // After "::" come the seed s7 and the point 44, which the report repeats.
        ASSERT_TRUE(lm->InitLevelByString("1^2^1^2^2^1^2^1^0^0^0^0::s7_44"));
    }
    void TearDown() override { DailyChallengeManager::Instance()->IsOpenDaliyLevel = false; }
    std::size_t Events() const { return log.Containing("eventStr: gga_item_normal").size(); }
    PropManager* props = nullptr;
    leveltest::LogLines log;
};

}  // namespace

TEST_F(PropUseReportTest, ANewNormalLevelBooksReportsAndTellsRemoteControl) {
    CoinManager::Instance()->SetCoinCount(250);
    GameFrameWork::GameTool::SendTGAEventGroup_gga_item_normal(PropType::Undo, 1);
    EXPECT_EQ(props->GetPropUsedCount(12, PropType::Undo), 1);
    EXPECT_EQ(props->GetUseCount(PropType::Undo), 1);
    auto lines = log.Containing("eventStr: gga_item_normal");
    ASSERT_EQ(lines.size(), 1u);
    for (const char* part : {"\"level\": 12", "\"typeName\": \"Undo\"", "\" poolType\": 0",
                             "\"coins\": 250", "\"seed\": \"s7\"", "\"point\": 44"})
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    EXPECT_EQ(CloudCtrlManager::Instance()
                  ->IntersCDTestInfo.PropUsageRecord[static_cast<int>(PropType::Undo)][12],
              1);
}

TEST_F(PropUseReportTest, AReplayedLevelReportsWithoutRemoteControlAndADailyLevelOnlyCounts) {
    lm->MaxLevelSerial = 20;
    GameFrameWork::GameTool::SendTGAEventGroup_gga_item_normal(PropType::Faucet, 0);
    EXPECT_EQ(Events(), 1u);
    EXPECT_EQ(CloudCtrlManager::Instance()
                  ->IntersCDTestInfo.PropUsageRecord[static_cast<int>(PropType::Faucet)][12],
              0);

    // The daily use raises the total use count to 2 but adds neither an event nor a use for level
    // 12.
    DailyChallengeManager::Instance()->IsOpenDaliyLevel = true;
    GameFrameWork::GameTool::SendTGAEventGroup_gga_item_normal(PropType::Faucet, 0);
    EXPECT_EQ(Events(), 1u);
    EXPECT_EQ(props->GetUseCount(PropType::Faucet), 2);
    EXPECT_EQ(props->GetPropUsedCount(12, PropType::Faucet), 1);
}

TEST_F(PropUseReportTest, TheFirstTestGroupThatIsSetWins) {
    auto* sdk = MySdkTool::Instance();
    EXPECT_EQ(GameFrameWork::GameTool::GroupKeyUp2Down(), 0);
    sdk->ColorFirebaseGroup = 3;
    sdk->SpinFirebaseGroup = 5;
    // The color group comes before the spin group, and the level group before both; 0 means that
    // none is set.
    EXPECT_EQ(GameFrameWork::GameTool::GroupKeyUp2Down(), 3);
    sdk->LevelFirebaseGroup = 2;
    EXPECT_EQ(GameFrameWork::GameTool::GroupKeyUp2Down(), 2);
    // The groups are kept in a singleton, so they are put back to 0 for later tests.
    sdk->ColorFirebaseGroup = sdk->SpinFirebaseGroup = sdk->LevelFirebaseGroup = 0;
}

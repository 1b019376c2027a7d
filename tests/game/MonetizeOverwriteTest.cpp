// The monetisation switches of start-up and the update migrations' coin
// compensation and old-player test.

#include <gtest/gtest.h>

#include "GameStoreFixture.h"
#include "economy/CoinManager.h"
#include "economy/MobileRewardManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/CSVTable.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "remote/MonetizeManager.h"
#include "remote/OverwriteManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settlement/ProgressRewardBetaManager.h"

namespace {

using GameFrameWork::UserFileData;
using puzzle::PropType;

class MonetizeOverwriteTest : public gametest::GameStoreTest {
  protected:
    // Both switches are turned on through their setters, so each call runs the start-up work
    // again; the tests call it a second time to see what is done only once.
    void StartUp() {
        MonetizeManager::Instance()->SetMonetize(true);
        MonetizeManager::Instance()->SetDailyGuide(true);
    }
    PropManager* Props() { return PropManager::Instance(); }
};

// The new-player mark decides the grant: with it true the first start adds the props and stores
// the mark as false, and the second start finds it cleared.
TEST_F(MonetizeOverwriteTest, TheFirstStartGivesFiveUndosAndTwoFaucetsOnce) {
    UserFileData::Instance()->SetBoolForKey("MonetizeNewPlayer", true, true);
    StartUp();
    EXPECT_EQ(Props()->GetCount(PropType::Undo), 5);
    EXPECT_EQ(Props()->GetCount(PropType::Faucet), 2);
    // The default passed here is true, so a false result can only come from a stored value, not
    // from a missing key.
    EXPECT_FALSE(UserFileData::Instance()->GetBoolForKey("MonetizeNewPlayer", true));
    EXPECT_EQ(DailyChallengeManager::Instance()->UnlockLevel, 5);
    EXPECT_TRUE(MonetizeManager::Instance()->IsShowDailyIcon);

    // One undo differs from the granted five, so a repeated grant would show, whether it set the
    // count or added to it.
    Props()->SetCount(PropType::Undo, 1, true);
    StartUp();
    EXPECT_EQ(Props()->GetCount(PropType::Undo), 1) << "granted once";
}

TEST_F(MonetizeOverwriteTest, TheCoinToItemNoticeIsDueForAnyCoins) {
    for (auto [coins, due] : {std::pair{0, false}, {1, true}}) {
        UserFileData::Instance()->SetIntForKey("PLAY_COIN_NOW_COUNT", coins, true);
        // The coins are stored before the restart and the switches set after it, so the notice is
        // decided by a fresh start that finds the count already there.
        Restart();
        StartUp();
        EXPECT_EQ(MonetizeManager::Instance()->CoinToItemNotic, due) << coins;
    }
}

TEST_F(MonetizeOverwriteTest, TheCompensationCurve) {
    auto* o = OverwriteManager::Instance();
    const std::pair<float, float> curve[] = {{150, 200},     {800, 800},   {1000, 1000},
                                             {2200, 2080},   {4000, 3610}, {26000, 10110},
                                             {30000, 10310}, {1600, 1540}};
    for (auto [raw, value] : curve) EXPECT_NEAR(o->GetCoins(raw), value, 0.01f) << raw;

    struct Case {
        int shuffles, hints;
        float coins;
    };
    // The amounts fit 70 coins a shuffle and 40 a hint, passed through the curve and raised to the
    // next multiple of 5. Three shuffles and four hints give 210 + 160 = 370; 27 hints give 1080,
    // the curve makes that 1072, and the result is 1075. A single shuffle, 70, ends at the minimum
    // of 200.
    for (const auto& c : {Case{3, 4, 370}, Case{1, 0, 200}, Case{11, 1, 810}, Case{0, 26, 1040},
                          Case{0, 27, 1075}}) {
        Props()->SetCount(PropType::Shuffle, c.shuffles, false);
        Props()->SetCount(PropType::Hint, c.hints, false);
        EXPECT_EQ(o->GetCompensateCoins(), c.coins) << c.shuffles << " " << c.hints;
    }
}

TEST_F(MonetizeOverwriteTest, OldPlayersAndTheOverwriteSteps) {
    auto* o = OverwriteManager::Instance();
    auto* sdk = MySdkTool::Instance();
    EXPECT_FALSE(o->IsOldVersionPlayer()) << "every group 0, not a first load";
    sdk->PropFirebaseGroup = 50;
    EXPECT_TRUE(o->IsOldVersionPlayer());
    // The group goes back to 0 so that the old-player answer below rests on the groups set next.
    sdk->PropFirebaseGroup = 0;

    // An old player whose groups are off is owed a compensation; group 38 is switched.
    sdk->OverwriteInstallFirebaseGroup = 12;
    sdk->SpinFirebaseGroup = 3;
    sdk->ProgressBarFirebaseGroup = 10;
    o->OverWriteInit();
    EXPECT_FALSE(o->IsSwitchVersion);
    sdk->OverwriteInstallFirebaseGroup = 38;
    o->OverWriteInit();
    EXPECT_TRUE(o->IsSwitchVersion);
    // The default is false, so this proves that the switch was written to the store as well as to
    // the field.
    EXPECT_TRUE(UserFileData::Instance()->GetBoolForKey("IsSwitchVersion", false));
    EXPECT_TRUE(sdk->IsOverwriteDone());

    o->ForceOverwrite();
    EXPECT_EQ(sdk->OverwriteInstallFirebaseGroup, 50);
    EXPECT_EQ(UserFileData::Instance()->GetIntForKey("OverwriteInstallFirebaseGroup", 0), 50);
}

TEST_F(MonetizeOverwriteTest, AForcedOverwriteReadsTheCardAndBubbleTablesAgain) {
    auto* mobile = MobileRewardManager::Instance();
    auto* cards = ProgressRewardBetaManager::Instance();
    rt->Run(10);  // their first readings at creation
    // These two checks keep the test honest: if the tables had never been filled, finding them
    // filled at the end would prove nothing about a second reading.
    ASSERT_GT(mobile->EntryCount(), 0);
    ASSERT_FALSE(cards->prgRewardData.empty());
    const size_t rows = cards->prgRewardData.size();
    // A table with a header and no rows empties the entries, so any entry found later must come
    // from the new reading.
    mobile->ApplyTable(*GameFrameWork::CSVTable::CreateTable("MobileRewardConfig", "ID,Type\n"));
    cards->prgRewardData.clear();

    MySdkTool::Instance()->OverwriteInstallFirebaseGroup = 0;
    OverwriteManager::Instance()->ForceOverwrite();
    rt->Run(10);
    EXPECT_GT(mobile->EntryCount(), 0);
    // The exact row count is compared, so a reading that added the rows twice would fail too.
    EXPECT_EQ(cards->prgRewardData.size(), rows);
}

}  // namespace

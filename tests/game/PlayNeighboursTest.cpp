// What the play screen's neighbours forward to the game by default: the SDK's
// level counters, the running buffs of the bubble rewards and the leaderboard's
// shown state.

#include <gtest/gtest.h>

#include <optional>

#include "GameStoreFixture.h"
#include "arena/DataController.h"
#include "economy/MobileRewardManager.h"
#include "framework/CSVTable.h"
#include "framework/store/UserFileData.h"
#include "native/DesktopSdk.h"
#include "play/PlayNeighbours.h"
#include "remote/CloudCtrlManager.h"
#include "support/RankSwitchTestSeam.h"

namespace gametest {
namespace {

// GoogleTest builds a new fixture for each test, so the null install runs before every test body
// and each one starts from the default forwards.
class PlayNeighboursTest : public GameStoreTest {
  protected:
    PlayNeighboursTest() { play::PlayNeighbours::Install(nullptr); }
    play::PlayNeighbours& N() { return play::PlayNeighbours::Get(); }
};

TEST_F(PlayNeighboursTest, TheLevelCountersReachTheSdk) {
    auto sdk = native::DesktopSdk::Current();
    // Fatal, because the checks below dereference the pointer.
    ASSERT_NE(sdk, nullptr);
    N().AddDayStartLevel();
    N().AddDayCompleteLevel();
    // Called twice so that the expected 2 shows one SDK call per forward and sets this counter
    // apart from the two that expect 1.
    N().AddDayCompleteLevel();
    N().SucPassLevel();
    EXPECT_EQ(sdk->CallsOf("aDStLl").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("aDClLl").size(), 2u);
    EXPECT_EQ(sdk->CallsOf("SPLl").size(), 1u);
}

TEST_F(PlayNeighboursTest, ALevelEndDecidesTheCountry) {
    CloudCtrlManager::GetInstance()->CountryCode = "DE";
    N().CountryRulesAndCharacteristicEvents();
    // The empty fallback makes a key that was never stored fail the comparison.
    EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetStringForKey("CountryMaxCode", ""), "DE");
}

TEST_F(PlayNeighboursTest, ABuffsNameAndTimeLeftComeFromTheBubbleRewards) {
    auto* rewards = MobileRewardManager::GetInstance();
    rt->Run(3);  // the shipped table arrives first; this one replaces it
    auto table = GameFrameWork::CSVTable::CreateTable(
        "MobileRewardConfig",
        "ID,type,name,durationTime,count,isFree,probability,weight\n"
        "1,buff,undo,300,0,0,50,10\n"
        "2,buff,faucet,60,0,0,50,10\n");
    ASSERT_TRUE(table);
    rewards->ApplyTable(*table);
    rewards->SetBuffParameter(0);  // keys count the rows from 0
    // Key 0 is the first row, whose ID column says 1; key 9 lies past the two rows and yields
    // "error" as its name.
    EXPECT_EQ(N().BuffName(0), "undo");
    EXPECT_EQ(N().BuffName(9), "error");
    EXPECT_EQ(N().BuffSecondsLeft(0), 300);
    rt->RunFor(65);
    // 300 s less the 65 s just run leaves 235. The faucet row was never started, so it reads 0
    // rather than a share of its 60 s.
    EXPECT_EQ(N().BuffSecondsLeft(0), 235);
    EXPECT_EQ(N().BuffSecondsLeft(1), 0) << "not running";
}

TEST_F(PlayNeighboursTest, TheLeaderboardCountsAsShownOnlyWithItsSwitchOn) {
    auto* board = MyLeaderboard::DataController::GetInstance();
    for (const auto& [shown, on] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        board->SetIsShowRank(shown);
        // Declared inside the loop so that the switch, when on, lasts for one pass only.
        std::optional<MyLeaderboard::RankSwitchTestSeam> eventOn;
        if (on) eventOn.emplace();
        EXPECT_EQ(N().IsShowRankAndSwitch(), shown && on) << shown << " " << on;
    }
    // The last pass leaves the shared board marked as shown, so the flag is cleared here.
    board->SetIsShowRank(false);
}

}  // namespace
}  // namespace gametest

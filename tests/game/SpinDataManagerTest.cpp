// The spin wheel's data with a seeded source: the alias draw, the player
// weight, the upgrades and the stored state.

#include <random>

#include "GameLayerTestSupport.h"
#include "economy/CoinManager.h"
#include "framework/CSVTable.h"
#include "framework/store/UserFileData.h"
#include "settlement/SpinDataManager.h"

using namespace playtest;
using Spin = SpinDataManager;

namespace {

// Eight free slots (slot 4 the upgrade spin, slot 6 the upgrade reward) and six premium ones.
std::string Table(const std::vector<std::string>& freeProbs) {
    // The header yields an ID column, twenty step columns and a probability column; the rows below
    // must keep that order.
    std::string text = "ID";
    for (int i = 1; i <= 20; ++i) text += ",count_level" + std::to_string(i);
    text += ",probability\n";
    const char* names[8] = {"coins",       "undo",  "coins",         "faucet",
                            "upgradeSpin", "coins", "upgradeReward", "undo"};
    for (int s = 0; s < 8; ++s) {
        text += "f" + std::to_string(s + 1);
        // Each free cell's amount equals its step number, so a test can read the step back from
        // the count: slot 1 at step 20 holds "undo_20".
        for (int i = 1; i <= 20; ++i) text += std::string(",") + names[s] + "_" + std::to_string(i);
        text += "," + freeProbs[static_cast<size_t>(s)] + "\n";
    }
    // A premium row repeats one amount in all its steps, so the second row pays 200 coins at any
    // step. The odds add up to 1: 0.5 plus five times 0.1.
    for (int p = 1; p <= 6; ++p) {
        text += "p" + std::to_string(p);
        for (int i = 1; i <= 20; ++i) text += ",coins_" + std::to_string(100 * p);
        text += p == 1 ? ",0.5\n" : ",0.1\n";
    }
    return text;
}

// These add up to 1, so the first draw test can compare hit rates with the entries directly.
const std::vector<std::string> kProbs = {"0.8",  "0.05", "0.05", "0.05",
                                         "0.01", "0.01", "0.01", "0.02"};

class SpinDataTest : public GameLayerTest {
  protected:
    SpinDataTest() {
        spin = Spin::GetInstance();
        // Waiting first keeps the start-up load from finishing after the test table is applied.
        RunUntil([&] { return !spin->AssetLoading; }, 600);  // the start-up table has arrived
        Load(kProbs);
        // The generator sits behind a shared pointer so that copies of the lambda advance one
        // sequence instead of each restarting from seed 1234.
        std::shared_ptr<std::mt19937> seeds = std::make_shared<std::mt19937>(1234);
        spin->SeedSource = [seeds] { return static_cast<unsigned>((*seeds)()); };
    }
    // Clears both hooks on the shared instance, so neither the seeded source nor the constant
    // SharedRandom set by the upgrade test outlives the fixture.
    ~SpinDataTest() override {
        spin->SeedSource = nullptr;
        spin->SharedRandom = nullptr;
    }
    void Load(const std::vector<std::string>& probs) {
        // Load runs again on the same manager inside some tests, so the level data is emptied
        // before each table is applied.
        spin->FreeCountLevelData.clear();
        auto table = GameFrameWork::CSVTable::CreateTable("SpinConfig50", Table(probs));
        ASSERT_NE(table, nullptr);
        spin->ApplyTable(*table);
    }
    Spin* spin = nullptr;
};

TEST_F(SpinDataTest, TheAliasDrawFollowsTheProbabilitiesAndNeverDrawsAZero) {
    // With this many draws the standard deviation of a hit rate is at most about 0.0011, so the
    // 0.005 tolerance leaves over four deviations of room.
    constexpr int kDraws = 200000;
    std::vector<int> hits(8, 0);
    // A slot outside 0 to 7, including a negative one after the cast, makes at() throw instead of
    // writing past the counters.
    for (int i = 0; i < kDraws; ++i) ++hits.at(static_cast<size_t>(spin->GetFreeSpinProb()));
    for (size_t s = 0; s < 8; ++s)
        EXPECT_NEAR(hits[s] / double(kDraws), std::stod(kProbs[s]), 0.005) << "slot " << s;

    // Probabilities that do not sum to 1 are taken as shares of their sum.
    Load({"2", "0", "1", "0", "0", "0", "0", "1"});
    std::fill(hits.begin(), hits.end(), 0);
    for (int i = 0; i < kDraws; ++i) ++hits.at(static_cast<size_t>(spin->GetFreeSpinProb()));
    // The entries sum to 4, so slot 0 gets 2/4 = 0.5 and slot 2 gets 1/4 = 0.25.
    EXPECT_NEAR(hits[0] / double(kDraws), 0.5, 0.005);
    EXPECT_NEAR(hits[2] / double(kDraws), 0.25, 0.005);
    for (size_t s : {1u, 3u, 4u, 5u, 6u}) EXPECT_EQ(hits[s], 0) << "slot " << s;

    // A face that sums to 0 is refused: the tables stay as they were.
    const auto before = spin->FreeAliasProb;
    Load(std::vector<std::string>(8, "0"));
    EXPECT_EQ(spin->FreeAliasProb, before);
}

TEST_F(SpinDataTest, ThePlayerWeightStaysWithinItsLimits) {
    // A free spin adds 4 up to a cap of 25 (3 becomes 7, 24 stops at 25), a video spin takes 1 but
    // not below 0, a paid spin resets to 0, and a normal one changes nothing. The result is stored
    // as text each time.
    struct Case {
        int from;
        Spin::SpinState kind;
        int to;
    } cases[] = {{24, Spin::SpinState::FreeSpin, 25}, {3, Spin::SpinState::FreeSpin, 7},
                 {0, Spin::SpinState::VideoSpin, 0},  {5, Spin::SpinState::VideoSpin, 4},
                 {17, Spin::SpinState::PaySpin, 0},   {9, Spin::SpinState::Normal, 9}};
    for (const Case& c : cases) {
        spin->PalyerWeights = c.from;
        spin->SetPlayerWitghts(c.kind);
        EXPECT_EQ(spin->PalyerWeights, c.to) << c.from;
        EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetStringForKey("PlayerData"),
                  std::to_string(c.to));
    }
    for (int days : {0, 14, 15, 16, 30}) {
        GameFrameWork::UserFileData::Instance()->SetIntForKey("LoginDays", days);
        // The stored and the live weight both start at 12, so a 0 afterwards can only come from
        // the reset FirstInit makes when LoginDays is a multiple of 15, day 0 included.
        spin->PlayerData = "12";
        spin->PalyerWeights = 12;
        spin->FirstInit();
        EXPECT_EQ(spin->PalyerWeights, days % 15 == 0 ? 0 : 12) << "LoginDays " << days;
        EXPECT_EQ(spin->Spinchance, 6);
    }
}

TEST_F(SpinDataTest, UpgradesSkipUpgradeItemsAndHighStepsAndStopAtTheLastCell) {
    for (int i = 0; i < 2000; ++i) {
        const int slot = spin->GetRandomUpgradeID();
        ASSERT_TRUE(slot != 4 && slot != 6) << "an upgrade item was chosen";
    }
    // Every slot but 2 at step 17 or higher: the draw settles on 2.
    for (int s = 0; s < 8; ++s) spin->FreeLevel[static_cast<size_t>(s)] = s == 2 ? 5 : 17;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(spin->GetRandomUpgradeID(), 2);
    // None below 17: the fallback takes an upgradable slot, also for the error draw.
    spin->FreeLevel[2] = 18;
    EXPECT_EQ(spin->GetRandomUpgradeID(), 0);
    spin->FreeName[4] = "coins";
    spin->FreeName[6] = "coins";
    // The constant 5 is larger than the table's whole probability total of 1, yet the error draw
    // must still return a valid slot.
    spin->SharedRandom = [] { return 5.0f; };
    EXPECT_EQ(spin->GetFreeSpinProb_Error(), 0);
    // Raising by two from step 19 stops at the ladder's last cell.
    spin->FreeLevel[1] = 19;
    spin->PalyerWeights = 0;
    // The first raise would reach 21 and is held at 20; the repeats show that further raises leave
    // it there, with the count following the step.
    for (int i = 0; i < 10; ++i) spin->UpgradeData(Spin::SpinState::Normal, 1);
    EXPECT_EQ(spin->FreeLevel[1], 20);
    EXPECT_EQ(spin->FreeCount[1], "20");
    EXPECT_FALSE(spin->IsCanUpgrade(1));
}

// The calls share one running balance, so their order matters. Chances go 6, 6 after the upgrade
// spin, 5 after the upgrade reward, 4 after the coins, then stay at 4 for the unknown prize and
// the premium one.
TEST_F(SpinDataTest, GrantsSpendChancesAsTheirKindSays) {
    spin->Spinchance = 6;
    spin->DailySpinChance = 0;
    EXPECT_EQ(spin->GetFreeSpinReward(4), Spin::SpinState::UpgradeSpin);
    EXPECT_EQ(spin->Spinchance, 6);
    EXPECT_EQ(spin->DailySpinChance, 1);
    EXPECT_EQ(spin->GetFreeSpinReward(6), Spin::SpinState::UpgradeReward);
    EXPECT_EQ(spin->Spinchance, 5);
    const int coins = CoinManager::GetInstance()->CoinCount();
    EXPECT_EQ(spin->GetFreeSpinReward(0), Spin::SpinState::Normal);
    // Slot 0 is still at step 1, whose cell is "coins_1", hence one coin.
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 1);
    spin->FreeName[3] = "gems";
    EXPECT_EQ(spin->GetFreeSpinReward(3), Spin::SpinState::None);
    EXPECT_EQ(spin->Spinchance, 4);
    spin->GetPaySpinReward(1);
    // The index counts from 0, so 1 is the second premium row. Its prize is held as name^amount
    // text.
    EXPECT_EQ(spin->UnCollectSpinRewardData, "coins^200");
    EXPECT_EQ(spin->Spinchance, 4);
    EXPECT_EQ(spin->DailySpinChance, 3);
    // With -1 no slot is named; the manager picks two different ones itself and records the pair.
    spin->UpgradeData(Spin::SpinState::UpgradeReward, -1);
    ASSERT_TRUE(spin->UpgraderRewadId.has_value());
    EXPECT_NE(spin->UpgraderRewadId->first, spin->UpgraderRewadId->second);
}

TEST_F(SpinDataTest, TheStoredWheelReadsBackAndAnUnreadableOneReloadsTheTable) {
    // Raising two slots first makes the saved levels differ from a freshly loaded table, so a
    // reload could not pass for a read-back.
    spin->UpgradeData(Spin::SpinState::Normal, 0);
    spin->UpgradeData(Spin::SpinState::Normal, 3);
    ASSERT_GT(spin->FreeLevel[3], 1);
    spin->Spinchance = 4;
    spin->IsUsedUpgradeSpin = Spin::USED;
    spin->SaveSpinData();
    const auto levels = spin->FreeLevel;
    const auto names = spin->FreeName;
    const auto counts = spin->FreeCount;
    const auto probs = spin->FreeProb;
    const auto pay = spin->PayProb;
    // Both values are overwritten after saving, so the 4 and USED checked below must come from the
    // stored text.
    spin->Spinchance = 0;
    spin->IsUsedUpgradeSpin = Spin::NOT_USED;
    spin->SetSpinDataFromSaved();
    EXPECT_EQ(spin->FreeLevel, levels);
    EXPECT_EQ(spin->FreeName, names);
    EXPECT_EQ(spin->FreeCount, counts);
    EXPECT_EQ(spin->FreeProb, probs);
    EXPECT_EQ(spin->PayProb, pay);
    EXPECT_EQ(spin->Spinchance, 4);
    EXPECT_EQ(spin->IsUsedUpgradeSpin, Spin::USED);

    for (const char* bad : {"", "no halves", "1^2^3#$coins^5^0.5#"}) {
        spin->SpinData = bad;
        spin->SetSpinDataFromSaved();
        EXPECT_TRUE(spin->AssetLoading) << "'" << bad << "' did not reload the table";
        // The load has to finish before the next bad text is tried, or its AssetLoading flag would
        // satisfy that check too.
        RunUntil([&] { return !spin->AssetLoading; }, 600);
        EXPECT_EQ(spin->FreeName.size(), 8u);
    }
}

TEST_F(SpinDataTest, ThePrizeDrawKeepsTheDaysRules) {
    Load({"0.1", "0.1", "0.1", "0.1", "0.3", "0.1", "0.1", "0.1"});  // the upgrade spin likely
    struct Case {
        int chances, weight, used;
        std::vector<int> never;  // slots this spin must not land on
    } cases[] = {
        {6, 0, Spin::NOT_USED, {4}},  // a normal player's first spin
        {1,
         0,
         Spin::NOT_USED,
         {6, 3}},                    // the last chance: no upgrade reward, not the previous slot
        {3, 0, Spin::USED, {4, 3}},  // the upgrade spin used: neither it nor the previous slot
        {1, 0, Spin::USED, {4, 6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chances);
        spin->Spinchance = c.chances;
        spin->PalyerWeights = c.weight;
        spin->IsUsedUpgradeSpin = c.used;
        // A slot with odds of 0.1 that was wrongly allowed would escape 300 draws with a chance of
        // about 0.9^300, practically nil.
        for (int i = 0; i < 300; ++i) {
            // This argument works both ways: it brings in the previous slot and returns the new
            // one. It is set back to 3 each time so the rule against repeating a slot concerns
            // slot 3.
            int last = 3;
            const int d = spin->GetRewardID(false, last);
            EXPECT_EQ(last, d);
            for (int n : c.never) ASSERT_NE(d, n);
        }
    }
    // Odds that only ever give refused slots: the draw still ends, on a slot that fits.
    Load({"0", "0", "0", "1", "0", "0", "0", "0"});
    // All the odds lie on slot 3, which is also the previous slot and so refused. The draw must
    // give up on the odds and settle on slot 0, although its own share is 0.
    spin->Spinchance = 1;
    spin->IsUsedUpgradeSpin = Spin::NOT_USED;
    int last = 3;
    EXPECT_EQ(spin->GetRewardID(false, last), 0);
    int unused = 0;
    const int p = spin->GetRewardID(true, unused);
    EXPECT_TRUE(p >= 0 && p < Spin::PayItemNum);
}

}  // namespace

/*
 * Checks random reward options and timed buffs against small tables handed straight to the
 * manager. A table fixes the odds, a seeded draw picks rows by those odds, and three picks stay on
 * offer until a message asks for new ones. Granting an option changes the coins or props and
 * announces its key, while buffs run on a clock the tests move by hand. Table, slots and clock are
 * shared through the fixture, so each test loads its table before it draws or starts a buff.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "economy/CoinManager.h"
#include "economy/MobileRewardManager.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "levels/PropManager.h"

namespace gametest {
namespace {

using GameFrameWork::Messenger;

// The shipped table's shape: three types of three rows, weights 10 + 12 + 8.
constexpr const char* kTable =
    "ID,type,name,durationTime,count,isFree,probability,weight\n"
    "1,coin,coins,0,20,1,30,10\n"
    "2,coin,coins,0,50,0,50,10\n"
    "3,coin,coins,0,100,0,20,10\n"
    "4,item,undo,0,2,0,40,12\n"
    "5,item,add,0,1,1,30,12\n"
    "6,item,faucet,0,1,0,30,12\n"
    "7,buff,undo,100,0,0,40,8\n"
    "8,buff,undo,300,0,0,30,8\n"
    "9,buff,faucet,60,0,1,30,8";  // no line break after the last row

// Keys count rows from 0 while the ID column counts from 1: key 6 is the row with ID 7, the 100 s
// undo buff.
class MobileRewardManagerTest : public GameStoreTest {
  protected:
    MobileRewardManagerTest() {
        Mr();
        rt->Run(3);  // the shipped table arrives first; the tests then set theirs
    }
    MobileRewardManager* Mr() { return MobileRewardManager::GetInstance(); }
    // The ASSERT leaves only this helper, so after a failed parse the test goes on with the table
    // set before.
    void Load(const std::string& text) {
        auto table = GameFrameWork::CSVTable::CreateTable("MobileRewardConfig", text);
        ASSERT_TRUE(table);
        Mr()->ApplyTable(*table);
    }
    std::vector<int> Keys() {
        std::vector<int> keys;
        for (const auto& option : Mr()->GetItemsData()) keys.push_back(option.RewardKey);
        return keys;
    }
    // Collects a message's int arguments while alive.
    struct Heard {
        // The callback holds this object's address, so a Heard must stay where it was made. The
        // name is kept as a pointer, which a string literal outlives.
        explicit Heard(const char* name) : name(name) {
            cb = GameFrameWork::MsgCallback<int>([this](int k) { keys.push_back(k); });
            Messenger::AddListener(name, cb);
        }
        ~Heard() { Messenger::RemoveListener(name, cb); }
        const char* name;
        GameFrameWork::MsgCallback<int> cb;
        std::vector<int> keys;
    };
    // Turns negative once the end has passed.
    double SecondsLeft(int key) {
        return (Mr()->GetBuffEndTime(key) - engine::DateTime::Now()).TotalSeconds();
    }
};

TEST_F(MobileRewardManagerTest, ADrawFollowsTheTypeWeightsAndTheRowShares) {
    Load(kTable);
    ASSERT_EQ(Mr()->EntryCount(), 9) << "the last row of a file without a final line break counts";
    // A fixed seed repeats the same draws, so the statistical limits below do not fail now and
    // then by chance.
    Mr()->SeedDraws(20261231);
    // Expected: weight / 30 of the type, times the row's share of its type.
    const double expected[9] = {0.3 * 10 / 30, 0.5 * 10 / 30, 0.2 * 10 / 30,
                                0.4 * 12 / 30, 0.3 * 12 / 30, 0.3 * 12 / 30,
                                0.4 * 8 / 30,  0.3 * 8 / 30,  0.3 * 8 / 30};
    // Enough for the rarest row, key 2, to be expected 0.2 * 10 / 30 * 60000 = 4000 times.
    const int draws = 60000;
    std::vector<int> seen(9, 0);
    for (int i = 0; i < draws; ++i) {
        const int key = Mr()->GetKey();
        // Checked before the cast below: a key of -1 would become a huge index.
        ASSERT_GE(key, 0);
        ASSERT_LT(key, 9);
        ++seen[static_cast<size_t>(key)];
    }
    double chi = 0;
    for (size_t k = 0; k < 9; ++k) {
        const double e = expected[k] * draws;
        // Key 0 is expected 6000 times; seen 6120 times, it would add 120 * 120 / 6000 = 2.4.
        chi += (seen[k] - e) * (seen[k] - e) / e;
    }
    EXPECT_LT(chi, 26.12) << "chi-square, 8 degrees of freedom, p = 0.001";
    const int coin = seen[0] + seen[1] + seen[2];
    const int buff = seen[6] + seen[7] + seen[8];
    // 0.01 is 600 draws, about five standard deviations for a share of one third.
    EXPECT_NEAR(coin / double(draws), 10.0 / 30, 0.01);
    EXPECT_NEAR(buff / double(draws), 8.0 / 30, 0.01);
}

TEST_F(MobileRewardManagerTest, OptionsStayUntilTheBubbleIsSetUpAnewAndFollowTheThirdOptionRule) {
    Load(kTable);
    Mr()->SeedDraws(5);
    const auto first = Keys();
    EXPECT_EQ(Keys(), first) << "the same three options until MSG_BUBBLE_VIDEO_ON_INIT";
    int bothCoin = 0;
    for (int round = 0; round < 400; ++round) {
        Messenger::Broadcast("MSG_BUBBLE_VIDEO_ON_INIT");
        const auto keys = Keys();
        ASSERT_EQ(std::set<int>(keys.begin(), keys.end()).size(), 3u) << "three distinct rows";
        const auto type = [this](int k) { return Mr()->Type[static_cast<size_t>(k)]; };
        // Keys 0 and 2 are both coins, so the third option must then come from keys 3 to 8. Two
        // different types leave the third free.
        if (type(keys[0]) == type(keys[1])) {
            if (type(keys[0]) == "coin") ++bothCoin;
            EXPECT_NE(type(keys[2]), type(keys[0]));
        }
    }
    // Without this, the check inside the if could pass by never running.
    EXPECT_GT(bothCoin, 0) << "the case the rule is for did come up";
}

TEST_F(MobileRewardManagerTest, ATableThatCannotMeetTheRulesFallsBackInsteadOfHanging) {
    const struct {
        const char* what;
        const char* rows;
        size_t distinct;
    } cases[] = {
        {"two drawable rows", "1,coin,coins,0,20,0,50,15\n2,item,undo,0,2,0,50,15\n", 2},
        {"one type only",
         "1,coin,coins,0,20,0,50,30\n2,coin,coins,0,30,0,30,30\n"
         "3,coin,coins,0,40,0,20,30\n",
         3},
        {"a weightless row",
         "1,coin,coins,0,20,0,50,15\n2,item,undo,0,2,0,50,15\n"
         "3,buff,add,60,0,0,50,0\n",
         3},
        {"no rows", "", 0},
    };
    for (const auto& c : cases) {
        Load(std::string("ID,type,name,durationTime,count,isFree,probability,weight\n") + c.rows);
        Messenger::Broadcast("MSG_BUBBLE_VIDEO_ON_INIT");
        const auto keys = Keys();  // returns: bounded draws
        std::set<int> distinct(keys.begin(), keys.end());
        // -1 stands for an option no row could fill, so it is not counted as a row.
        distinct.erase(-1);
        EXPECT_EQ(distinct.size(), c.distinct) << c.what;
    }
}

TEST_F(MobileRewardManagerTest, RowsAreReadByKeyAndBadWeightsNeverGoNegative) {
    Load(
        "ID,type,name,durationTime,count,isFree,probability,weight\n"
        "1,coin,coins,0,20,0,50,10\n"
        "2,item,undo,0,2,0,0,12\n"    // its type sums to 0
        "3,buff,add,60,0,0,40,-3\n"   // weight below 1
        "5,buff,add,60,0,0,40,8\n");  // key 4 is missing: the table ends at 3
    ASSERT_EQ(Mr()->EntryCount(), 3);
    // The row holds all of its type's share, 50 / 50, times 10 / 30. The divisor is 30 although
    // the positive weights of the rows read add up to 22.
    EXPECT_DOUBLE_EQ(Mr()->Probability[0], 10.0 / 30);
    // A type whose shares sum to 0 gives 0 here, not the result of a division by zero.
    EXPECT_EQ(Mr()->Probability[1], 0);
    EXPECT_EQ(Mr()->Probability[2], 0);
    EXPECT_EQ(Mr()->GetWeight(2), -1);
    Mr()->SeedDraws(1);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Mr()->GetKey(), 0) << "only the weighted row is drawn";
    EXPECT_EQ(MobileRewardManager::ChangeMRName("coins"), "");
    EXPECT_EQ(MobileRewardManager::ChangeMRName("faucet"), "Faucet");
}

TEST_F(MobileRewardManagerTest, AGrantedOptionReachesTheBalanceOrThePropsAndIsAnnounced) {
    Load(kTable);
    Heard anime("MSG_MOBILEREWARD_ANIME_KEY");
    // Taken before the grants, so the checks hold whatever the player starts with.
    const int coins = CoinManager::GetInstance()->CoinCount();
    const int undo = PropManager::GetInstance()->GetCount(puzzle::PropType::Undo);
    Mr()->GetReward(1);  // 50 coins
    Mr()->GetReward(3);  // 2 undos
    Mr()->GetReward(6);  // a buff: announced, not started
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 50);
    EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Undo), undo + 2);
    EXPECT_EQ(anime.keys, (std::vector<int>{1, 3, 6}));
    // -1 marks a free slot.
    EXPECT_EQ(Mr()->BuffOngoingKey[0], -1);
}

TEST_F(MobileRewardManagerTest, BuffsStackByNameAndAdvertsPauseThemOnce) {
    Load(kTable);
    Heard started("MSG_MOBILEREWARD_BUFF_KEY");
    Heard ended("MSG_MOBILEREWARD_BUFF_END_KEY");
    Mr()->SetBuffParameter(6);  // undo, 100 s
    EXPECT_NEAR(SecondsLeft(6), 100, 0.01);
    // The new time is added to what is left, 100 + 300, and does not replace it.
    Mr()->SetBuffParameter(7);  // undo again, 300 s: the same slot
    EXPECT_NEAR(SecondsLeft(7), 400, 0.01);
    EXPECT_EQ(Mr()->BuffOngoingKey[1], -1);

    // A 30 s rewarded video that also comes as a full-screen ad: paused once.
    Mr()->SetRVStartTime();
    // Both adverts cover the same 30 s. Giving that time back twice would leave 430 s, not 400.
    Mr()->SetIntersStartTime();
    rt->RunFor(30);
    Mr()->ReSetBuffEndTime();
    Mr()->ReSetBuffEndTime_Inters();
    EXPECT_NEAR(SecondsLeft(7), 400, 0.1);
    // An end with no advert started, or a second end of the same advert, adds nothing.
    Mr()->ReSetBuffEndTime();
    Mr()->ReSetBuffEndTime_Inters();
    EXPECT_NEAR(SecondsLeft(7), 400, 0.1);

    // The buff does not end while a video plays, even when its end passes.
    Mr()->SetBuffParameter(8);  // faucet, 60 s, in slot 1
    Mr()->SetRVStartTime();
    // Longer than the buff's 60 s, so only the pause keeps it from ending.
    rt->RunFor(90);
    EXPECT_TRUE(ended.keys.empty());
    // The end moves on by the 90 s of the video, which leaves the full 60 s again.
    Mr()->ReSetBuffEndTime();
    EXPECT_NEAR(SecondsLeft(8), 60, 0.1);
    // One second past the faucet's end; the undo buff still has minutes to go, so a single end is
    // heard.
    rt->RunFor(61);
    EXPECT_EQ(ended.keys, (std::vector<int>{8}));
    EXPECT_EQ(started.keys, (std::vector<int>{6, 7, 8}));
}

TEST_F(MobileRewardManagerTest, ARestartKeepsARunningBuffAndFreesAnExpiredOrClockBackOne) {
    Load(kTable);
    Mr()->SetBuffParameter(6);  // undo 100 s, slot 0
    Mr()->SetBuffParameter(8);  // faucet 60 s, slot 1
    Restart();
    rt->RunFor(70);  // while closed, the faucet buff ran out
    {
        // Has to listen before the manager is asked for, because restoring a slot announces its
        // buff. Of the two, undo has 100 - 70 = 30 s left.
        Heard started("MSG_MOBILEREWARD_BUFF_KEY");
        Mr();  // created at start-up: restores the slots
        EXPECT_EQ(started.keys, (std::vector<int>{6}));
        EXPECT_EQ(Mr()->BuffOngoingKey[0], 6);
        // The default of 0 tells a stored -1 from a value that was never written.
        EXPECT_EQ(Store()->GetIntForKey(GameFrameWork::StorageKeys::BuffOngoingKey(1), 0), -1);
    }
    // The clock goes back before the buff's start: it ends.
    Restart();
    // One hour back is far before the start, which lies only about 70 s in the past. Judged by its
    // end time alone, the buff would seem to have over an hour left.
    rt->Clock().SetUtcTicks(rt->Clock().UtcTicks() - engine::TimeSpan::TicksPerHour);
    Heard started("MSG_MOBILEREWARD_BUFF_KEY");
    Mr();
    EXPECT_TRUE(started.keys.empty());
    EXPECT_EQ(Mr()->BuffOngoingKey[0], -1);
    rt->Run(2);
    EXPECT_EQ(Store()->GetIntForKey(GameFrameWork::StorageKeys::BuffOngoingKey(0), 0), -1);
}

}  // namespace
}  // namespace gametest

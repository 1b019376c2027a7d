// The leaderboard event's state and records: the live flags other screens
// read, the tables the service sends and their backups in the player store.

#include <gtest/gtest.h>

#include "GameStoreFixture.h"
#include "arena/DataController.h"
#include "arena/leaderboard/LeaderboardHead.h"
#include "arena/leaderboard/LeaderboardRecords.h"
#include "arena/leaderboard/LeaderboardRun.h"
#include "home/HomeNeighbours.h"
#include "levels/LevelManager.h"
#include "native/DesktopSdk.h"
#include "play/PlayNeighbours.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "support/RankSwitchTestSeam.h"

namespace gametest {
namespace {

using MyLeaderboard::DataController;
using MyLeaderboard::DataTool;
using MyLeaderboard::RankItem;
using MyLeaderboard::TimeState;

class LeaderboardDataTest : public GameStoreTest {
  public:
    // UnlockLevel, AssetsVersion and AssetsUrl are static and outlive a test, so each test starts
    // from these values. "me-42" is the id by which the player's own row is recognised, and the
    // answer 1 to iNCn stands for being online.
    LeaderboardDataTest() {
        sdk = native::DesktopSdk::Current();
        sdk->Answer("gtTGDID", std::string("me-42"));
        sdk->Answer("iNCn", std::int32_t{1});
        DataController::UnlockLevel = 13;
        DataController::AssetsVersion = 1;
        DataController::AssetsUrl.clear();
    }
    DataController* Data() { return DataController::GetInstance(); }
    engine::DateTime Now() { return Data()->GetNowTime(); }
    // A running, joined event around now, and the player on the level that counts.
    void AllPointTestsPass() {
        // The player is on the newest level, 20, with "19" stored as the animated level. Changing
        // either one alone stops the point from counting.
        auto* lm = LevelManager::GetInstance();
        lm->MaxLevelSerial = lm->CurLevelSerial = 20;
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel, "19");
        Data()->SetCurTimeState(TimeState::IsRunning);
        Data()->SetCurStartTime(Now().AddDays(-1));
        Data()->SetCurEndTime(Now().AddDays(1));
        Data()->SetIsJoinRank(true);
        Data()->IsSkipLevel = false;
    }
    // Builds one rank row as JSON. Only the score is a bare number, and the head is always "2".
    // Nothing is escaped, so the arguments must not contain quotes or backslashes.
    static std::string Row(int score, const std::string& lu, const std::string& uid,
                           const std::string& name = "x") {
        return R"({"AR_SC":)" + std::to_string(score) + R"(,"AR_LU":")" + lu + R"(","AR_UID":")" +
               uid + R"(","AR_NM":")" + name + R"(","AR_HD":"2"})";
    }
    // The SDK instance the tests give answers to. After Restart it has to be fetched again, since
    // this pointer still holds the former one.
    std::shared_ptr<native::DesktopSdk> sdk;
};

TEST_F(LeaderboardDataTest, TheMasterSwitchReadsOffEvenAfterOnWasStored) {
    DataController::SetRankSwitch(true);
    // The stored value is true, yet the getter reads off, and so does the play screen's question.
    // Only with the seam alive does the switch read on.
    EXPECT_TRUE(Store()->GetBoolForKey("RankSwitch"));
    EXPECT_FALSE(DataController::RankSwitch());
    EXPECT_FALSE(play::PlayNeighbours().IsShowRankAndSwitch());
    MyLeaderboard::RankSwitchTestSeam seam;
    EXPECT_TRUE(DataController::RankSwitch());
}

TEST_F(LeaderboardDataTest, NewPlayerPackIsReadiedInGroup55BetweenLevels20And60AndShownOnce) {
    struct Case {
        int group, level;
        bool ready;
    };
    // Both ends of the level range count: 20 and 60 are ready, 19 and 61 are not. Group 54 fails
    // at level 30, so the level alone is not enough.
    for (const Case c : {Case{55, 19, false}, Case{55, 20, true}, Case{55, 60, true},
                         Case{55, 61, false}, Case{54, 30, false}}) {
        // Cleared for each case; otherwise the flag set by level 60 would still be there when
        // level 61 is checked.
        Store()->SetBoolForKey("IsReadyShowNewPlayerPackLayer", false, true);
        MySdkTool::GetInstance()->NewbiesGiftFirebaseGroup = c.group;
        play::PlayNeighbours().CheckNewPlayerPack(c.level);
        EXPECT_EQ(Data()->IsReadyShowNewPlayerPackLayer(), c.ready)
            << "group " << c.group << " level " << c.level;
    }
    MySdkTool::GetInstance()->NewbiesGiftFirebaseGroup = 55;
    play::PlayNeighbours().CheckNewPlayerPack(30);
    home::HomeNeighbours home;
    EXPECT_EQ(home.NewbiesGiftGroup(), 55);
    EXPECT_TRUE(home.NewbiesGiftReady());
    // The ready flag was set just above, so this shows that opening the pack alone is enough to
    // stop a second offer.
    Data()->SetIsShowNewPlayerPackLayer(true);  // the pack screen opened
    EXPECT_FALSE(home.NewbiesGiftReady());
}

TEST_F(LeaderboardDataTest, APointCountsOnlyWhenAllSixTestsHold) {
    // Each case breaks a single condition of a state in which all hold, so a false result can be
    // traced to that condition. "none" is the control that must count.
    struct Case {
        const char* broken;
        std::function<void(LeaderboardDataTest&)> breakIt;
    };
    const Case cases[] = {
        {"none", [](LeaderboardDataTest&) {}},
        {"locked", [](LeaderboardDataTest&) { DataController::UnlockLevel = 20; }},
        {"offline", [](LeaderboardDataTest& t) { t.sdk->Answer("iNCn", std::int32_t{0}); }},
        {"not ranking",
         [](LeaderboardDataTest& t) { t.Data()->SetCurEndTime(t.Now().AddDays(-1)); }},
        {"not joined", [](LeaderboardDataTest& t) { t.Data()->SetIsJoinRank(false); }},
        {"skipped", [](LeaderboardDataTest& t) { t.Data()->IsSkipLevel = true; }},
        {"an old level",
         [](LeaderboardDataTest&) { LevelManager::GetInstance()->CurLevelSerial = 19; }},
        {"not the animated level",
         [](LeaderboardDataTest&) {
             PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel, "18");
         }},
    };
    for (const Case& c : cases) {
        // AllPointTestsPass does not touch the unlock level or the online answer, so they are
        // restored here. Without this, "locked" and "offline" would spoil the cases after them.
        // The break has to come last, or the set-up would undo it.
        DataController::UnlockLevel = 13;
        sdk->Answer("iNCn", std::int32_t{1});
        AllPointTestsPass();
        c.breakIt(*this);
        EXPECT_EQ(Data()->IsCanGetPonit(), std::string(c.broken) == "none") << c.broken;
    }
}

TEST_F(LeaderboardDataTest, TheABGroupKeepsItsFirstValueAndAnEmptyOneIsStoredAsZero) {
    Data()->SetFireBaseABTestGroupID("2");
    // The group is settled by the first call: "3" is neither stored nor reported.
    Data()->SetFireBaseABTestGroupID("3");
    EXPECT_EQ(Data()->FireBaseABTestGroupID(), "2");
    ASSERT_EQ(sdk->CallsOf("fiSUP").size(), 1u) << "the first value is reported once";
    EXPECT_EQ(std::get<std::string>(sdk->CallsOf("fiSUP")[0].args[1]), "2");

    // Written to the store directly, since the setter would keep "2". This brings back the state
    // in which no group is chosen yet.
    Store()->SetStringForKey(DataController::AB_TEST_FIREBASE_GROUP_ID, "", true);
    Data()->SetFireBaseABTestGroupID("");
    EXPECT_EQ(Data()->FireBaseABTestGroupID(), "0");
    EXPECT_EQ(sdk->CallsOf("fiSUP").size(), 1u) << "an empty value is reported nowhere";
    // The stored "0" counts as a chosen group, so a later real value no longer replaces it.
    Data()->SetFireBaseABTestGroupID("3");
    EXPECT_EQ(Data()->FireBaseABTestGroupID(), "0");
}

TEST_F(LeaderboardDataTest, TheABGroupIsFetchedFromTheRemoteTextAtLevelFour) {
    sdk->Answer("getFiCS", std::string("3"));
    play::PlayNeighbours().FetchLeaderboardABTestGroup();
    EXPECT_EQ(Data()->FireBaseABTestGroupID(), "3");
    // Level 40 is far above the unlock level of 13, so it is the group that keeps the event
    // locked.
    LevelManager::GetInstance()->MaxLevelSerial = 40;
    EXPECT_FALSE(MyLeaderboard::LeaderboardRun::GetInstance()->IsUnLock()) << "group 3 never";
}

TEST_F(LeaderboardDataTest, WithoutNetworkTimeNowIs1970AndNoWindowHolds) {
    // A network time of 0 is taken as a real timestamp, so "now" becomes the Unix epoch in local
    // time.
    sdk->Answer("getRNtUTS", std::int64_t{0});
    const engine::DateTime epoch(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(Now(), engine::DateTime::ToLocal(epoch));
    Data()->SetCurTimeState(TimeState::IsRunning);
    Data()->SetCurStartTime(engine::DateTime(2026, 12, 30));
    Data()->SetCurEndTime(engine::DateTime(2027, 1, 6));
    EXPECT_FALSE(Data()->IsRanking());
    EXPECT_FALSE(Data()->IsRankingTime());
    // Before the start, the remaining time counts down to the start of the event, not to its end.
    EXPECT_EQ(Data()->RemainTime(), engine::DateTime(2026, 12, 30) - Now());
}

TEST_F(LeaderboardDataTest, RowsSortByScoreThenEarlierTimeAndThePlayersRowMergesWithCurStar) {
    // Higher than the 5 in the player's row below, so the merge has to raise the row.
    Data()->SetCurStar(7);
    MyLeaderboard::LeaderboardHead::SetName("Ann");
    MyLeaderboard::LeaderboardHead::SetHead("4");
    // The four rows come unsorted. By score, then time, they become d (9 at 11:00), c (9 at
    // 12:00), me-42 (5 at 09:00) and b (5 at 10:00).
    Data()->SetJsonJoinOrUploadscore(
        R"({"gametype":"g","rank":[)" + Row(5, "2026-12-30 10:00:00", "b") + "," +
        Row(9, "2026-12-30 12:00:00", "c") + "," + Row(5, "2026-12-30 09:00:00", "me-42") + "," +
        Row(9, "2026-12-30 11:00:00", "d") + "]}");
    const auto& rows = Data()->rankItems;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].AR_UID, "d") << "equal scores: the earlier last score first";
    EXPECT_EQ(rows[1].AR_UID, "c");
    EXPECT_EQ(rows[2].AR_UID, "me-42");
    // Ranks count from 1, so index 2 is rank 3.
    EXPECT_EQ(Data()->MyRank, 3);
    ASSERT_TRUE(Data()->MyRankItem);
    EXPECT_EQ(Data()->MyRankItem->AR_SC, 7) << "raised to CurStar";
    // The row was sent with the name "x" and head "2"; the player's own settings replace both.
    EXPECT_EQ(Data()->MyRankItem->AR_NM, "Ann");
    EXPECT_EQ(Data()->MyRankItem->AR_HD, "4");

    // Now the other way round: the row's 12 beats the local 7, so the local count and its stored
    // copy rise. Neither side is ever lowered here.
    Data()->SetJsonJoinOrUploadscore(R"({"rank":[)" + Row(12, "2026-12-30 09:00:00", "me-42") +
                                     "]}");
    EXPECT_EQ(Data()->CurStar(), 12) << "CurStar raised to the row";
    EXPECT_EQ(Store()->GetIntForKey(DataController::KeyStarCount), 12);
}

TEST_F(LeaderboardDataTest, MyRewardIsTheRangeHoldingMyRankElseTheFirst) {
    Data()->SetJsonClaimReward(
        R"({"reward":[{"reward":{"Hint":3},"min":1,"max":1},{"reward":{"Undo":2},"min":2,"max":10}]})");
    int index = -1;
    // Rank 4 lies in the range 2 to 10, the second entry, so index becomes 1. Rank 50 lies in no
    // range and falls back to entry 0.
    Data()->MyRank = 4;
    auto reward = Data()->GetMyReward(index);
    ASSERT_TRUE(reward);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(reward->reward.Undo, 2);
    Data()->MyRank = 50;
    reward = Data()->GetMyReward(index);
    ASSERT_TRUE(reward);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(reward->reward.Hint, 3);
    Data()->rewardItems.clear();
    // With no rewards there is no first entry to fall back on, so the result is empty and callers
    // have to check it.
    EXPECT_FALSE(Data()->GetMyReward(index));
}

TEST_F(LeaderboardDataTest, AReceivedRecordWithRanksIsAdoptedWhileNotStarted) {
    // Two texts come in and the first is not JSON. It is dropped without stopping the second, so
    // one record remains.
    Data()->SetJsonTimeAndRank(
        {"not json",
         R"({"gametype":"lb7","start":"2026-12-30 00:00:00","end":"2027-01-06 00:00:00",)"
         R"("UnlockLevel":11,"AssetsVersion":4,"AssetsUrlAndroid":"https://x/lb.zip","rank":[)" +
             Row(6, "2026-12-30 09:00:00", "me-42") + "]}"});
    ASSERT_EQ(Data()->jsonTimeAndRanks.size(), 1u);
    EXPECT_EQ(DataController::UnlockLevel, 11);
    EXPECT_EQ(DataController::AssetsVersion, 4);
    EXPECT_EQ(DataController::AssetsUrl, "https://x/lb.zip");
    // Adopting the record starts the event: its window, mode and unlock level are taken over, and
    // the player's row brings the star count to 6.
    EXPECT_EQ(Data()->CurTimeState(), TimeState::IsRunning);
    EXPECT_EQ(Data()->CurMode(), "lb7");
    EXPECT_EQ(Data()->CurStar(), 6);
    EXPECT_EQ(Data()->CurEndTime(), engine::DateTime(2027, 1, 6));

    // The stored state reads back after a restart.
    Restart();
    sdk = native::DesktopSdk::Current();
    // InitParam brings the stored state back after the restart, so it has to run before the
    // getters are checked.
    Data()->InitParam();
    EXPECT_EQ(Data()->CurTimeState(), TimeState::IsRunning);
    EXPECT_EQ(Data()->CurStartTime(), engine::DateTime(2026, 12, 30));
    EXPECT_EQ(Data()->CurMode(), "lb7");
}

TEST_F(LeaderboardDataTest, BackupsRoundTripAndAnAllDigitIdReadsBack) {
    // The fields are score, time, id, name and head. Id and name are both all digits, to show that
    // they are written differently.
    MyLeaderboard::RankItems rows{{3, "2026-12-30 09:00:00", "123456", "123", "5"}};
    DataTool::RankDataSerialize(rows);
    const std::string text = DataTool::RankData();
    // An all-digit id is written as a bare number while the name keeps its quotes. The reader has
    // to accept a number there and turn it back into the same string.
    EXPECT_NE(text.find(R"("AR_UID": 123456)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("AR_NM": "123")"), std::string::npos) << text;
    auto back = DataTool::GetRankItemByFileData();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].AR_UID, "123456");
    EXPECT_EQ((*back)[0].AR_NM, "123");
    EXPECT_EQ((*back)[0].AR_SC, 3);

    // The inner braces hold the six prop counts, with Spin in fifth place; the 1 and 3 after them
    // are the rank range.
    MyLeaderboard::RewardItems ranges{{{1, 0, 0, 0, 2, 0}, 1, 3}};
    DataTool::RewardDataSerialize(ranges);
    auto rewards = DataTool::GetRewardItemByFileData();
    ASSERT_TRUE(rewards);
    EXPECT_EQ((*rewards)[0].reward.Spin, 2);
    EXPECT_EQ((*rewards)[0].max, 3);

    // Only a whole number that has a picture gives a name: 10 does, 0 and 11 do not. "3a" must not
    // be read as 3, and other ids give an empty name.
    for (const auto& [head, picture] : {std::pair<std::string, std::string>{"3", "head3"},
                                        {"10", "head10"},
                                        {"11", ""},
                                        {"0", ""},
                                        {"", ""},
                                        {"fb-1234", ""},
                                        {"3a", ""}})
        EXPECT_EQ(DataTool::GetHead(head), picture) << head;

    // The backup still equals the earlier text, so an empty list does not wipe the last good one.
    DataTool::RankDataSerialize(MyLeaderboard::RankItems{});  // an empty array writes nothing
    EXPECT_EQ(DataTool::RankData(), text);
    Store()->SetStringForKey(DataController::KeyRankData, "{broken", true);
    EXPECT_FALSE(DataTool::GetRankItemByFileData());
}

TEST_F(LeaderboardDataTest, RecordsFillByKeyAndOtherRewardKeysCountZero) {
    // Unknown keys such as "extra" or "Bomb" are skipped without failing the record, and the
    // reward's known counts that are not sent stay at 0.
    auto record = MyLeaderboard::JsonTimeAndRank::Read(
        R"({"gametype":"g","end":"soon","reward":[{"reward":{"Hint":1,"Bomb":4,"Coin":9},"min":1,"max":2}],"extra":true})");
    ASSERT_TRUE(record);
    // The times arrive as text, and InitTime turns them into dates, so it is called before
    // GetEndTime. "soon" does not fail the record.
    record->InitTime();
    EXPECT_EQ(record->GetEndTime(), engine::DateTime()) << "an unparsable end is the minimum";
    // A missing list stays unset, which callers can tell apart from a list that was sent empty.
    EXPECT_FALSE(record->rank);
    ASSERT_TRUE(record->reward);
    const auto& counts = (*record->reward)[0].reward;
    EXPECT_EQ(counts.Hint, 1);
    EXPECT_EQ(counts.Undo + counts.Shuffle + counts.Bottle + counts.Spin + counts.Ticket, 0);
    // A known key with the wrong type, here an array instead of a text, rejects the whole record.
    EXPECT_FALSE(MyLeaderboard::JsonTimeAndRank::Read(R"({"gametype":[1]})"));
    // The head follows the same rule as the id: "3" is written as a bare number, "fb-77" in
    // quotes. In the second call the empty name leaves its key out altogether.
    EXPECT_EQ(MyLeaderboard::JoinJson("lb", 0, "3", "Ann"),
              R"({"AR_FT": "lb","AR_SC": 0,"AR_HD": 3,"AR_NM": "Ann"})");
    EXPECT_EQ(MyLeaderboard::ModifyPropertyJson("", "fb-77"), R"({"AR_HD": "fb-77"})");
}

}  // namespace
}  // namespace gametest

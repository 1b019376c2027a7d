// The two progress bars' tables, walks and remembered rewards, on the shipped
// bundles and small tables of the tests' own.

#include <set>
#include <string>

#include "GameLayerTestSupport.h"
#include "framework/Extensions.h"
#include "framework/store/UserFileData.h"
#include "remote/MonetizeManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "support/LogLines.h"

using namespace playtest;

namespace {

using Data = std::array<int, 4>;

// Runs both bars on their shipped tables until a test reads rows of its own. The constructor waits
// for both configurations, because the walks read them, and sets 600 levels so that high win
// counts stay inside the configured range. The monetisation flag lives in a singleton, so it is
// cleared before and after a test.
class ProgressRewardTest : public GameLayerTest {
  protected:
    ProgressRewardTest() {
        RunUntil([&] { return Stage()->ProgressConfig && Card()->TableRead; }, 600);
        Levels(std::vector<std::string>(600, kOneMove));
        MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    }
    ~ProgressRewardTest() override { MonetizeManager::GetInstance()->IsRemoveMonetiza = false; }
    static ProgressRewardManager* Stage() { return ProgressRewardManager::GetInstance(); }
    static ProgressRewardBetaManager* Card() { return ProgressRewardBetaManager::GetInstance(); }
    // The four values are the segment's first level, its end level, the key of the reward at that
    // end, and a flag that is 1 when the bar has reached its end.
    static Data Of(const int* d) { return {d[0], d[1], d[2], d[3]}; }
    void Won(int count) { AtLevel(count + 1); }
};

constexpr const char* kFourRows =
    "ID,Level,Item,Count\n1,5,coins,10\n2,10,undo,3\n3,20,bottle,4\n4,30,background,2\n";

TEST_F(ProgressRewardTest, TheStageGiftWalkFindsTheSegmentOfTheCount) {
    Stage()->ReadRows(kFourRows);
    ASSERT_EQ(ProgressRewardManager::maxRewardIndex, 4);
    struct Case {
        int won;
        Data expected;
    } cases[] = {
        {7, {5, 10, 2, 0}},
        {25, {20, 30, 4, 0}},
        {35, {30, 40, 5, 0}},
        {29, {20, 30, 4, 0}},  // inside the last table segment: the found case
    };
    // With 7 won the player is between rows 1 and 2, so the bar runs from 5 to 10 and names row 2.
    // With 35 won the table has ended, and the bar goes on with a ten-level segment, 30 to 40, and
    // key 5. The order matters: the last case leaves the values that the next check expects to be
    // unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        Won(c.won);
        Stage()->SetProgress();
        EXPECT_EQ(Of(ProgressRewardManager::ProgressData), c.expected);
    }
    // Below the unlock level the values stay; past the configured levels only the flag is set.
    Won(3);
    Stage()->SetProgress();
    EXPECT_EQ(Of(ProgressRewardManager::ProgressData), (Data{20, 30, 4, 0}));
    // With 20 levels configured, 25 wins lie past the end: the old segment stays and the last
    // value turns to 1.
    Levels(std::vector<std::string>(20, kOneMove));
    Won(25);
    Stage()->SetProgress();
    EXPECT_EQ(Of(ProgressRewardManager::ProgressData), (Data{20, 30, 4, 1}));
}

// A player below the unlock level is no fault: a board's set-up walks both bars,
// and each says once, as information, that it is not unlocked yet.
TEST_F(ProgressRewardTest, BelowTheUnlockLevelEachBarSaysSoOnceAsInformation) {
    Stage()->ReadRows(kFourRows);
    Won(2);
    for (const bool monetize : {false, true}) {
        SCOPED_TRACE(monetize ? "the monetised walk" : "the plain walk");
        // Created anew in each pass, before the walks. Comparing with a one-element vector checks
        // both the number of messages and their type.
        testsupport::LogLines log;
        if (monetize)
            Stage()->SetProgressMonetize();
        else
            Stage()->SetProgress();
        Card()->SetProgress();
        using engine::LogType;
        EXPECT_EQ(log.TypesOf("ProgressRewardManager: the bar is not unlocked yet"),
                  std::vector<LogType>{LogType::Log});
        EXPECT_EQ(log.TypesOf("ProgressRewardBetaManager: the bar is not unlocked yet"),
                  std::vector<LogType>{LogType::Log});
    }
}

TEST_F(ProgressRewardTest, WithMonetisationRemovedTheStageGiftBarEndsAtTheTable) {
    Stage()->ReadRows(kFourRows);
    MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
    // With the flag set the bar makes no segment past row 4. Even 40 wins give 20 to 30, and the
    // end flag is already 1 when the last segment starts, at 20.
    for (int won : {20, 28, 40}) {
        SCOPED_TRACE(won);
        Won(won);
        Stage()->SetProgressMonetize();
        EXPECT_EQ(Of(ProgressRewardManager::ProgressData), (Data{20, 30, 4, 1}));
    }
}

TEST_F(ProgressRewardTest, TheCardWalkIsTenLevelsASegment) {
    struct Case {
        int won;
        Data expected;
    } cases[] = {{5, {5, 15, 2, 0}},   {14, {5, 15, 2, 0}},  {15, {15, 25, 3, 0}},
                 {24, {15, 25, 3, 0}}, {30, {25, 35, 4, 0}}, {38, {35, 45, 5, 0}}};
    // Segments start at 5, and the key is (won - 5) / 10 + 2 in whole numbers: 24 won gives 1 + 2
    // = 3, and 15 is already the next segment.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        Won(c.won);
        Card()->SetProgress();
        EXPECT_EQ(Of(ProgressRewardBetaManager::ProgressData), c.expected);
    }
}

TEST_F(ProgressRewardTest, ShortAndNonNumberRowsAreSkippedAndTailRowsAnswerPastTheTable) {
    Stage()->ReadRows(
        "ID,Level,Item,Count\n1,5,coins,10\nx,10,undo,3\n2,ten,undo,3\n3,20\n1,30,hint,1\n"
        "2,10,undo,3\n450,4490,coins,100\n451,4500,spin,1\n");
    // Keys 1, 2, 450 and 451 are kept. The repeated key 1 does not raise the number, and the tail
    // keys do not push it to 451.
    EXPECT_EQ(ProgressRewardManager::maxRewardIndex, 4);
    EXPECT_EQ(Stage()->PrgNameConfigDic.count(3), 0u);
    struct Case {
        const char* forget;
        std::array<std::string, 2> reward;
    } cases[] = {{"0", {"", ""}},
                 {"2", {"undo", "3"}},
                 {"4", {"coins", "100"}},  // the key equal to the count reads a tail row
                 {"9", {"spin", "1"}}};
    Won(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forget);
        // The remembered key decides the row here, not the 20 wins; "0" answers two empty texts.
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, c.forget);
        EXPECT_EQ(Stage()->GetRewardDate(), c.reward);
    }
    // Card rows past the table read rows 497 to 500.
    const int rows = ProgressRewardBetaManager::maxRewardIndex;
    EXPECT_EQ(Card()->RowFor(rows - 1), rows - 1);
    EXPECT_EQ((std::array<int, 4>{Card()->RowFor(501), Card()->RowFor(502), Card()->RowFor(503),
                                  Card()->RowFor(504)}),
              (std::array<int, 4>{497, 498, 499, 500}));
}

TEST_F(ProgressRewardTest, SkinsReplaceOrBecomeCoins) {
    Stage()->ReadRows(kFourRows);
    Won(25);
    Stage()->SetProgress();  // visits the coins row: the latest coins count is 10
    auto* p = PlayerSavedSetManager::GetInstance();
    // Read before the loop, as the expected skin indexes. A skin reward carries the index of the
    // skin in place of a count.
    const int firstBg = p->GetUnlockBgSkin1by1();
    const int firstTube = p->GetUnlockTubeSkin1by1();
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "2");
    struct Case {
        int won;
        std::array<std::string, 2> reward;
    } cases[] = {{440, {"undo", "3"}},
                 {460, {"background", std::to_string(firstBg)}},
                 {480, {"bottle", std::to_string(firstTube)}}};
    // Key 2 stays remembered throughout, so row 2 would answer undo 3; at 460 and 480 wins a skin
    // still locked takes its place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        Won(c.won);
        EXPECT_EQ(Stage()->GetRewardDate(), c.reward);
    }
    Won(25);
    p->UnlockTubeSkin(4);
    // Row 3 names bottle 4, which was unlocked just above, so the answer is the latest coins count
    // seen by the walk, 10.
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "3");
    EXPECT_EQ(Stage()->GetRewardDate(), (std::array<std::string, 2>{"coins", "10"}));
}

TEST_F(ProgressRewardTest, TheCardRewardIsRememberedAcrossAStartAndCleared) {
    Card()->SetForgetRewardData(0);  // refused
    EXPECT_EQ(Card()->IsForgerMainReward, 0);
    Card()->SetForgetRewardData(3);
    EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("ForgetMainReawrd", 0), 3);
    // The bar now stands at row 7 while 3 is remembered, so the answers show which one was read: 3
    // until the clear, 7 after it.
    ProgressRewardBetaManager::ProgressData[2] = 7;
    const auto three = Card()->GetRewardDate();
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(*three, Card()->prgRewardData.at(3));
    EXPECT_EQ(std::count(three->begin(), three->end(), '#'), 5);
    Card()->ClearForgetRewardData();
    // The fallback 9 differs from 0, so this shows that a 0 was written.
    EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("ForgetMainReawrd", 9), 0);
    EXPECT_EQ(*Card()->GetRewardDate(), Card()->prgRewardData.at(7));
    MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
    Card()->SetForgetRewardData(5);
    EXPECT_EQ(Card()->IsForgerMainReward, 0);
}

// Every reward the shipped tables name is one their screens grant: the
// pick-a-gift's boxes hold coins, undos or faucets (any other name is an
// empty box), and the stage-gift card knows each kind of its table.
TEST_F(ProgressRewardTest, TheShippedTablesNameOnlyRewardsTheirScreensGrant) {
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(Card()->prgRewardData.empty());
    for (const auto& [key, text] : Card()->prgRewardData) {
        SCOPED_TRACE("card row " + std::to_string(key) + ": " + text);
        const auto parts = GameFrameWork::Extensions::StringSplit(text, {"#"});
        ASSERT_GE(parts.size(), 5u);
        for (size_t box = 1; box <= 4; ++box) {
            // Part 0 is not a box; parts 1 to 4 each start with a name and a count, joined by "^".
            const auto cells = GameFrameWork::Extensions::StringSplit(parts[box], {"^"});
            ASSERT_GE(cells.size(), 2u);
            EXPECT_TRUE(cells[0] == "coins" || cells[0] == "undo" || cells[0] == "faucet")
                << cells[0];
            EXPECT_GT(std::stoi(cells[1]), 0);
        }
    }
    const std::set<std::string> kinds{"coins", "spin", "background", "bottle", "add",
                                      "undo",  "hint", "shuffle",    "faucet", "Ticket"};
    ASSERT_FALSE(Stage()->PrgNameConfigDic.empty());
    for (const auto& [key, kind] : Stage()->PrgNameConfigDic)
        EXPECT_TRUE(kinds.count(kind)) << "stage-gift row " << key << ": " << kind;
}

}  // namespace

// The arena is off: its questions keep their fixed answers for every caller.

#include <gtest/gtest.h>

#include "arena/ArenaForntEndManager.h"
#include "arena/ArenaManager.h"
#include "support/TestRuntime.h"

TEST(ArenaManagerTest, EveryQuestionHasItsFixedAnswer) {
    testsupport::TestRuntime rt;
    ArenaManager* arena = ArenaManager::Instance();
    arena->CanShowLBEntrance = true;
    EXPECT_FALSE(arena->CheckArenaCondition());
    EXPECT_FALSE(arena->CanShowLBEntrance);
    for (int serial : {-1, 0, 1, 20, 100000}) EXPECT_TRUE(arena->CanEnterNormalLevel(serial));
    for (const char* word : {"", "Guest 1", "name"}) {
        EXPECT_FALSE(arena->WordCanBeUsed(word));
        EXPECT_FALSE(arena->ModifyNameOrHead(word, "head1", true));
    }
    EXPECT_TRUE(arena->GetPlayerLevels().empty());
    arena->ClearPlayerRankData();  // no record: nothing to clear, nothing made
    EXPECT_EQ(arena->Player, nullptr);
    EXPECT_EQ(arena->CurLeaderboard, nullptr);
    EXPECT_EQ(arena->UseLeaderboard, nullptr);
    EXPECT_FALSE(arena->IsOpenArenaLevel);
}

TEST(ArenaForntEndManagerTest, TimeLeftReadsAsAClockUnderADayAndDaysAndHoursFromOne) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{-1, "--:--:--"},   {0, "00:00:00"},     {9, "00:00:09"},    {10, "00:00:10"},
                 {59, "00:00:59"},   {60, "00:01:00"},    {3599, "00:59:59"}, {3600, "01:00:00"},
                 {3661, "01:01:01"}, {86399, "23:59:59"}, {86400, "1D0H"},    {90061, "1D1H"},
                 {1000000, "11D13H"}};
    for (const auto& c : cases)
        EXPECT_EQ(ArenaForntEndManager::GetLeftTime(c.seconds), c.text) << c.seconds;
}

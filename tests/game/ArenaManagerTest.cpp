// The arena is off: its questions keep their fixed answers for every caller.

#include <gtest/gtest.h>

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

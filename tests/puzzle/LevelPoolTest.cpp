/*
 * Checks that a generated level passes through both solvers and the reader, and that a pool hands
 * out its entries in order while passing over an empty placeholder.
 */
#include <gtest/gtest.h>

#include "puzzle/Level.h"
#include "puzzle/LevelPool.h"

using puzzle::LevelPool;
using puzzle::LevelPools;

// The game's own generator and solvers, as the pool worker and the
// on-the-spot fallback use them, agree on a generated level.
TEST(LevelPoolServices, TheGeneratorsLevelsAreReadAndSolvedByBothSolvers) {
    auto services = LevelPools::DefaultServices();
    for (int type : {0, 1}) {
        auto data = services.generate(type, LevelPools::GenBottleCount, LevelPools::GenCapacity,
                                      LevelPools::GenColorCount);
        ASSERT_TRUE(data.has_value()) << type;
        EXPECT_FALSE(data->Seed.empty());
        // The level text joins seed and point with '_', so a seed holding one could not be split
        // back.
        EXPECT_EQ(data->Seed.find('_'), std::string::npos);
        EXPECT_FALSE(services.solveInBackground(data->Level).IsEmpty) << data->Level;
        auto level = services.readLevel(data->Level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->BottleList.size(), 13u);
        EXPECT_FALSE(services.solve(*level).IsEmpty) << data->Level;
    }
}

TEST(LevelPool, EntriesKeepTheirOrderAndThePlaceholderIsNoEntry) {
    LevelPool pool(0);
    pool.Entries = {"a", "", "b"};
    EXPECT_TRUE(pool.HasPlaceholder());
    EXPECT_EQ(pool.TakeFirst(), "a");
    EXPECT_EQ(pool.TakeFirst(), "b");
    // With "a" and "b" gone, a take yields an empty string instead of failing, so callers must
    // test for it.
    EXPECT_EQ(pool.TakeFirst(), "");
    pool.RemovePlaceholder();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(LevelPool::StoreKey(1), "HardLevelPool1");
}

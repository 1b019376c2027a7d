/*
 * Runs a level pool over a real store, with faked level services and a hand-stepped loop. A test
 * fills or leaves empty the stored pool text, builds the pools with Make, then either drives
 * frames until background generation has refilled a pool or calls Stop first, so that only stored
 * entries, the placeholder and direct requests are in play. The fake counts generations and
 * records their types, which is how the tests tell a refill from a plain read.
 */
#include <gtest/gtest.h>

#include <thread>

#include "LevelManagerTestSupport.h"
#include "framework/Loom.h"
#include "puzzle/LevelPool.h"

using GameFrameWork::Loom;
using puzzle::LevelPool;
using puzzle::LevelPools;

namespace {

class LevelPoolTest : public storetest::StoreTest {
  protected:
    // The pools were given the fixture's store, so they go while the store still exists.
    ~LevelPoolTest() override { pools.reset(); }
    void Make() { pools = std::make_unique<LevelPools>(*store, *Loom::Instance(), fake.Make()); }
    // The per-frame check of the level manager, bounded.
    bool FrameUntil(const std::function<bool()>& done, int type = 0) {
        // The bound turns a pool that never fills into a failed test instead of a hang; the yield
        // lets the worker thread run.
        for (int i = 0; i < 20000; ++i) {
            if (done()) return true;
            pools->CheckLevelPool(type);
            rt.Step();
            std::this_thread::yield();
        }
        // One last look, because the final frame may have met the condition.
        return done();
    }
    leveltest::FakeServices fake;
    std::unique_ptr<LevelPools> pools;
};

}  // namespace

TEST_F(LevelPoolTest, PoolsRefillInTheBackgroundAndAreStored) {
    Make();
    ASSERT_TRUE(FrameUntil([&] {
        auto* p = pools->EasyLevelPool();
        return p && p->Count() == 3 && !p->HasPlaceholder();
    }));
    EXPECT_EQ(fake.generated.load(), 3);
    for (int type : fake.Types()) EXPECT_EQ(type, 0);
    const std::string stored = store->GetStringForKey("HardLevelPool0");
    // Entries are joined by commas, each a level, "::" and its id; the fake numbers the ids by
    // generation, so order shows too.
    EXPECT_EQ(stored, std::string(leveltest::kSolvable) + "::g1_1," + leveltest::kSolvable +
                          "::g2_2," + leveltest::kSolvable + "::g3_3");
    // Full: nothing more starts.
    for (int i = 0; i < 20; ++i) {
        pools->CheckLevelPool(0);
        rt.Step();
    }
    EXPECT_EQ(fake.generated.load(), 3);
}

TEST_F(LevelPoolTest, ATakenEntryComesBackAfterARestartUntilTheNextGeneration) {
    store->SetStringForKey("HardLevelPool0", "a::s1_1,,b::s2_2");
    Make();
    pools->Stop();  // no background work in this test
    pools->CheckLevelPool(0);
    ASSERT_EQ(pools->EasyLevelPool()->Count(), 3);  // two entries and the placeholder
    EXPECT_EQ(pools->GetLevelConfigFromPool(1), "a::s1_1");
    EXPECT_EQ(pools->GetLevelConfigFromPool(1), "b::s2_2");
    // The placeholder still counts as an entry but is never handed out as a level.
    EXPECT_EQ(pools->GetLevelConfigFromPool(1), "");

    // Taking entries did not rewrite the stored text, so new pools over the same store begin with
    // the first entry again.
    Make();  // a restart before any generation finished
    pools->Stop();
    pools->CheckLevelPool(0);
    EXPECT_EQ(pools->GetLevelConfigFromPool(1), "a::s1_1");
}

TEST_F(LevelPoolTest, APlaceholderHoldsBackASecondGeneration) {
    store->SetStringForKey("HardLevelPool1", "a::s_1,b::s_2");
    Make();
    pools->Stop();
    pools->CheckLevelPool(1);
    pools->CheckLevelPool(1);
    auto* hard = pools->HardLevelPool();
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(std::count(hard->Entries.begin(), hard->Entries.end(), ""), 1);
    EXPECT_EQ(hard->Count(), 3);
}

TEST_F(LevelPoolTest, UnsolvedOrMissingLevelsAreDroppedAndThePoolStaysShort) {
    fake.solvable = false;
    Make();
    ASSERT_TRUE(FrameUntil([&] { return fake.generated.load() >= 3; }));
    pools->Stop();
    EXPECT_EQ(pools->EasyLevelPool()->TakeFirst(), "");
    EXPECT_EQ(store->GetStringForKey("HardLevelPool0"), "");

    fake.solvable = true;
    fake.generatorAnswers = false;
    // The fake's counter runs on across Make, so progress is measured from here.
    const int before = fake.generated.load();
    Make();
    ASSERT_TRUE(FrameUntil([&] { return fake.generated.load() >= before + 2; }));
    EXPECT_EQ(pools->EasyLevelPool()->TakeFirst(), "");
}

TEST_F(LevelPoolTest, OnTheSpotRequestsReadTheirPoolOrGenerateWithTheRequestType) {
    Make();
    // With the worker stopped, each generation counted below comes from a direct request.
    pools->Stop();
    // A type-1 request with an empty easy pool generates with type 1.
    const std::string s = pools->GetLevelConfigFromPoolOrGenerator(1);
    EXPECT_EQ(s, std::string(leveltest::kSolvable) + "::g1_1");
    EXPECT_EQ(fake.Types(), std::vector<int>{1});

    // A request of type 3 never reads a pool.
    store->SetStringForKey("HardLevelPool1", "kept::s_1");
    pools->CheckLevelPool(1);
    EXPECT_EQ(pools->GetLevelConfigFromPool(3), "");
    EXPECT_EQ(pools->GetLevelConfigFromPool(2), "kept::s_1");

    // Fifty failed attempts answer nothing.
    fake.solvable = false;
    const int before = fake.generated.load();
    EXPECT_EQ(pools->GetLevelConfigFromPoolOrGenerator(2), "");
    EXPECT_EQ(fake.generated.load() - before, 50);
}

TEST_F(LevelPoolTest, StopJoinsTheWorkerAndNothingStartsAfterIt) {
    Make();
    pools->CheckLevelPool(0);
    pools->Stop();
    EXPECT_FALSE(pools->Running());
    // Read after Stop has joined the worker, so the number can no longer move by itself.
    const int ran = fake.generated.load();
    EXPECT_LE(ran, 1);  // at most the generation in progress
    for (int i = 0; i < 10; ++i) {
        pools->CheckLevelPool(0);
        pools->GeneratorLevelData(1);
        rt.Step();
    }
    EXPECT_EQ(fake.generated.load(), ran);
}

#pragma once
// A running game with the player store, the shipped bundles and a level
// manager whose pools use a scripted generator, for the level road's tests.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "framework/store/StoreFixture.h"
#include "levels/LevelManager.h"
#include "puzzle/LevelPool.h"
#include "support/LogLines.h"

namespace leveltest {

// A solvable level of two colours in four bottles.
inline constexpr const char* kSolvable = "1^2^1^2^2^1^2^1^0^0^0^0^0^0^0^0";

// The generator and solvers the pools see: instant, counted, scriptable.
struct FakeServices {
    std::atomic<int> generated{0};
    std::mutex mutex;
    std::vector<int> types;
    std::atomic<bool> solvable{true};
    std::atomic<bool> generatorAnswers{true};

    puzzle::LevelPools::Services Make() {
        puzzle::LevelPools::Services s = puzzle::LevelPools::DefaultServices();
        s.generate = [this](int type, int bottles, int capacity,
                            int colors) -> std::optional<puzzle::LevelData> {
            {
                std::lock_guard lock(mutex);
                types.push_back(type);
            }
            EXPECT_EQ(bottles, 13);
            EXPECT_EQ(capacity, 4);
            EXPECT_EQ(colors, 11);
            const int n = ++generated;
            if (!generatorAnswers) return std::nullopt;
            return puzzle::LevelData{"g" + std::to_string(n), n, kSolvable};
        };
        auto solved = [this] {
            return solvable ? puzzle::PlayPath(puzzle::PathType::Normal, {}, 0, 2, 1, 1)
                            : puzzle::PlayPath();
        };
        s.solveInBackground = [solved](const std::string&) { return solved(); };
        s.solve = [solved](const puzzle::Level&) { return solved(); };
        return s;
    }
    std::vector<int> Types() {
        std::lock_guard lock(mutex);
        return types;
    }
};

// Lines written to the engine log while it lives.
using LogLines = testsupport::LogLines;

class LevelRoadTest : public storetest::StoreTest {
  protected:
    // The worker calls the scripted services: it ends before they go.
    ~LevelRoadTest() override {
        if (lm) lm->StopPools();
    }
    // Creates the manager with the scripted pools and waits for its tables.
    LevelManager* Start() {
        lm = LevelManager::GetInstance();
        // No background generation unless a test asks for it: requests then
        // generate on the spot, in order.
        lm->SetPoolServices(fake.Make());
        lm->Pools().Stop();
        EXPECT_TRUE(RunUntil([&] {
            return lm->LevelConfigDic.size() == 500 && !lm->HardLevelConfigDic.empty();
        })) << "the shipped level tables did not load";
        return lm;
    }
    // Steps frames until the condition holds; the pools' worker gets the
    // processor between frames. Bounded.
    template <class F>
    bool RunUntil(F condition, int frames = 20000) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            rt.Step();
            std::this_thread::yield();
        }
        return condition();
    }

    FakeServices fake;
    LevelManager* lm = nullptr;
};

}  // namespace leveltest

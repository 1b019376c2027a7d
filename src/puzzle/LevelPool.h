#pragma once
// The two pools of solved generated levels (easy: type 0, hard: type 1), their
// stored form, the background task that refills them and the on-the-spot
// fallback. Generating and solving is slow, so it runs on one background
// thread owned here; results come back through the main-thread queue, and the
// pools themselves are touched on the main thread only.
//
// Ownership: LevelPools owns its worker thread; Stop (also run by the
// destructor) ends and joins it. The main-thread queue (Loom) must outlive the
// worker: the level manager stops the pools at quit and when it goes away.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "puzzle/LevelData.h"
#include "puzzle/PlayPath.h"

namespace GameFrameWork {
class Loom;
class UserFileData;
}  // namespace GameFrameWork

namespace puzzle {

class Level;

// One pool: its entries in order; an empty entry is the placeholder of a
// running generation.
class LevelPool {
  public:
    explicit LevelPool(int type) : Type(type) {}

    // "HardLevelPool" followed by the pool type.
    static std::string StoreKey(int type) { return "HardLevelPool" + std::to_string(type); }

    // Reads the stored entries (empty pieces dropped) and logs the load.
    void Load(GameFrameWork::UserFileData& store);
    // Writes the non-empty entries joined by ",".
    void Store(GameFrameWork::UserFileData& store) const;
    bool HasPlaceholder() const;
    void AddPlaceholder() { Entries.emplace_back(); }
    void RemovePlaceholder();
    // Removes and answers the first non-empty entry; empty when there is none.
    std::string TakeFirst();
    int Count() const { return static_cast<int>(Entries.size()); }

    int Type;
    std::vector<std::string> Entries;
};

class LevelPools {
  public:
    // The arguments every generation passes besides the level type.
    static constexpr int GenBottleCount = 13;
    static constexpr int GenCapacity = 4;
    static constexpr int GenColorCount = 11;
    static constexpr int MaxOnTheSpotAttempts = 50;

    using Generator = std::function<std::optional<LevelData>(int levelType, int bottleCount,
                                                             int capacity, int colorCount)>;
    // First move of a solution of the level text, or the no-move value.
    using BackgroundSolver = std::function<PlayPath(const std::string& levelText)>;
    // A level read from a pooled or generated text (the pooled-level reader), or null.
    using LevelReader = std::function<std::unique_ptr<Level>(const std::string& text)>;
    using SyncSolver = std::function<PlayPath(const Level& level)>;

    struct Services {
        Generator generate;                  // any thread
        BackgroundSolver solveInBackground;  // the worker thread
        LevelReader readLevel;               // main thread
        SyncSolver solve;                    // main thread
    };
    // The game's services: the external generator, the background solver, the
    // pooled-level reader and the hint solver.
    static Services DefaultServices();

    // `loom` receives the results; it must outlive the worker (see above).
    LevelPools(GameFrameWork::UserFileData& store, GameFrameWork::Loom& loom,
               Services services = DefaultServices());
    ~LevelPools();
    LevelPools(const LevelPools&) = delete;
    LevelPools& operator=(const LevelPools&) = delete;

    // Pool type 0 (easy) or 1 (hard); null until first read.
    LevelPool* EasyLevelPool() { return easy_.get(); }
    LevelPool* HardLevelPool() { return hard_.get(); }

    // Creates and loads the pool on first use; starts a generation when it is
    // short (fewer than PoolCount entries and no placeholder).
    void CheckLevelPool(int type);
    // Adds the placeholder and queues one background generation.
    void GeneratorLevelData(int type);
    // Request type 1 reads the easy pool, 2 the hard pool; others read none.
    std::string GetLevelConfigFromPool(int type);
    // A pooled entry, or one generated and solved here (at most 50 attempts).
    std::string GetLevelConfigFromPoolOrGenerator(int type);

    // Ends the worker after the generation in progress and joins it. Results
    // not yet handed over are dropped; the pools keep their placeholders.
    void Stop();
    bool Running() const;

    int PoolCount = 3;

  private:
    LevelPool& Pool(int type);
    void WorkerLoop();
    void RunJob(int type);
    void OnGenerated(int type, const std::string& entry);

    GameFrameWork::UserFileData& store_;
    GameFrameWork::Loom& loom_;
    Services services_;
    std::unique_ptr<LevelPool> easy_;
    std::unique_ptr<LevelPool> hard_;
    // Read by results queued to the main thread: expired once the pools are gone.
    std::shared_ptr<LevelPools*> self_;

    mutable std::mutex mutex_;  // guards jobs_, stop_ and the start of thread_
    std::condition_variable wake_;
    std::deque<int> jobs_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace puzzle

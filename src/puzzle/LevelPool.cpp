/*
 * Keeps a small stock of level strings that have been shown to be solvable, so that a request can
 * usually be served without waiting. A check on a short pool adds an empty entry as placeholder
 * and queues a job; the worker generates a level, tries to solve it and posts the outcome; the
 * main thread then removes the placeholder and saves the new entry, if there is one. The mutex
 * covers only the job queue, the stop flag and the thread start, not the pools. A request that
 * finds no pooled entry runs the same generate-and-solve steps directly on the calling thread.
 */
#include "puzzle/LevelPool.h"

#include <chrono>
#include <ctime>
#include <exception>

#include "engine/Log.h"
#include "framework/Extensions.h"
#include "framework/Loom.h"
#include "framework/Mydebug.h"
#include "framework/store/UserFileData.h"
#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"
#include "puzzle/LevelText.h"
#include "puzzle/Resolver.h"

namespace puzzle {

using GameFrameWork::Mydebug;

namespace {

// Local wall-clock time "yyyy-MM-dd HH:mm:ss.fff", safe on any thread.
std::string WallClockText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    // localtime_r fills the caller's own buffer, whereas localtime shares a static one between
    // threads.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    char full[40];
    std::snprintf(full, sizeof full, "%s.%03d", text, static_cast<int>(ms));
    return full;
}

std::string JoinEntries(const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& e : entries) {
        // Placeholders are not stored, so "a", "", "b" becomes "a,b". Load splits at the comma, so
        // an entry must not contain one.
        if (e.empty()) continue;
        if (!text.empty()) text += ",";
        text += e;
    }
    return text;
}

}  // namespace

// ---------------------------------------------------------------- one pool

void LevelPool::Load(GameFrameWork::UserFileData& store) {
    Entries.clear();
    const std::string key = StoreKey(Type);
    const std::string text = store.GetStringForKey(key, "");
    if (!text.empty()) {
        for (auto& piece : GameFrameWork::Extensions::StringSplitRemoveEmptyEntries(text, {","}))
            Entries.push_back(std::move(piece));
    }
    Mydebug::Log("type = " + std::to_string(Type) + ",list count = " + std::to_string(Count()) +
                 ",key = " + key + ",str = " + text);
}

void LevelPool::Store(GameFrameWork::UserFileData& store) const {
    store.SetStringForKey(StoreKey(Type), JoinEntries(Entries), true);
}

bool LevelPool::HasPlaceholder() const {
    for (const auto& e : Entries)
        if (e.empty()) return true;
    return false;
}

void LevelPool::RemovePlaceholder() {
    for (auto it = Entries.begin(); it != Entries.end(); ++it) {
        // Takes out one placeholder per call, matching the one each queued job added. Returning at
        // once matters, since erase invalidates the iterator.
        if (it->empty()) {
            Entries.erase(it);
            return;
        }
    }
}

std::string LevelPool::TakeFirst() {
    for (auto it = Entries.begin(); it != Entries.end(); ++it) {
        if (!it->empty()) {
            // The text is moved out before erase destroys the element. Only the list in memory
            // changes here; the stored text is rewritten by the next Store.
            std::string entry = std::move(*it);
            Entries.erase(it);
            return entry;
        }
    }
    return {};
}

// ---------------------------------------------------------------- services

LevelPools::Services LevelPools::DefaultServices() {
    Services s;
    s.generate = [](int levelType, int bottleCount, int capacity, int colorCount) {
        return GenerateLevelData(levelType, bottleCount, capacity, colorCount);
    };
    s.solveInBackground = [](const std::string& levelText) {
        PlayPath first;
        // The callback writes into a local by reference, so it must not be called after this
        // lambda returns. If no move is reported, first stays a default PlayPath.
        Resolver resolver(levelText, [&first](const PlayPath& move) { first = move; });
        resolver.RunResolve();
        return first;
    };
    s.readLevel = [](const std::string& text) {
        Mydebug::Log("GetLevelByString " + text);
        return LevelText::Read(text, LevelTextReader::PooledLevel);
    };
    s.solve = [](const Level& level) {
        HintSolver solver;
        return solver.GetResolvePlayPath(level);
    };
    return s;
}

// ---------------------------------------------------------------- pools

LevelPools::LevelPools(GameFrameWork::UserFileData& store, GameFrameWork::Loom& loom,
                       Services services)
    : store_(store),
      loom_(loom),
      services_(std::move(services)),
      self_(std::make_shared<LevelPools*>(this)) {}

LevelPools::~LevelPools() {
    // The worker uses the members of this object, and destroying a thread that is still joinable
    // would end the program, so it is joined first.
    Stop();
}

LevelPool& LevelPools::Pool(int type) {
    // Pool types are 0 and 1 here, while GetLevelConfigFromPool takes 1 and 2 for the same two
    // pools. Any type other than 0 lands on the hard pool.
    auto& slot = type == 0 ? easy_ : hard_;
    if (!slot) {
        slot = std::make_unique<LevelPool>(type == 0 ? 0 : 1);
        slot->Load(store_);
    }
    return *slot;
}

void LevelPools::CheckLevelPool(int type) {
    LevelPool& pool = Pool(type);
    // Count includes placeholders, and one placeholder blocks further jobs, so a call starts at
    // most one generation. With PoolCount 3, an empty pool needs three successful rounds to fill
    // up.
    if (pool.Count() < PoolCount && !pool.HasPlaceholder()) GeneratorLevelData(type);
}

void LevelPools::GeneratorLevelData(int type) {
    Pool(type).AddPlaceholder();
    std::lock_guard lock(mutex_);
    if (stop_) return;  // stopped pools keep their placeholder: nothing more starts
    jobs_.push_back(type);
    // The thread starts with the first job and serves all later ones. It waits on mutex_ until
    // this method releases it, and then finds the job through the wait predicate even if the
    // notify came earlier.
    if (!thread_.joinable()) thread_ = std::thread([this] { WorkerLoop(); });
    wake_.notify_one();
}

void LevelPools::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Joined outside the lock: the worker needs mutex_ to see stop_ and to finish RunJob, so
    // joining while holding it would deadlock. A second Stop finds nothing to join.
    if (thread_.joinable()) thread_.join();
}

bool LevelPools::Running() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable() && !stop_;
}

void LevelPools::WorkerLoop() {
    for (;;) {
        int type = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            type = jobs_.front();
            jobs_.pop_front();
        }
        // Runs without the lock, so the main thread can queue further jobs during a slow
        // generation.
        RunJob(type);
    }
}

void LevelPools::RunJob(int type) {
    Mydebug::Log("GeneratorLevelData start1 " + std::to_string(type) + " " + WallClockText());
    std::optional<LevelData> data;
    // An exception leaving the thread function would end the program. Caught here, it leaves data
    // empty, and the job still reports back so that its placeholder gets removed.
    try {
        if (services_.generate)
            data = services_.generate(type, GenBottleCount, GenCapacity, GenColorCount);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GeneratorLevelData ") + e.what());
    }
    Mydebug::Log("GeneratorLevelData start2 " + std::to_string(type) + " " + WallClockText());
    std::string entry;
    if (data && !data->Level.empty()) {
        PlayPath first;
        try {
            if (services_.solveInBackground) first = services_.solveInBackground(data->Level);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("GeneratorLevelData ") + e.what());
        }
        Mydebug::Log("GeneratorLevelData end " + WallClockText());
        // Only a level with a first move gets an entry: seed 77 and point 5 give the level text
        // followed by "::77_5". Otherwise the empty entry is posted as a failure.
        if (!first.IsEmpty)
            entry = data->Level + "::" + data->Seed + "_" + std::to_string(data->Point);
    } else {
        Mydebug::Log("GeneratorLevelData failed " + std::to_string(type) + " " + WallClockText());
    }
    // Results go to the main thread; after Stop nothing is handed over.
    std::lock_guard lock(mutex_);
    // The lock is held until the result is queued, so Stop cannot slip in between this check and
    // the hand-over.
    if (stop_) return;
    try {
        // The queued task may run after the pools are destroyed; the weak pointer has then expired
        // and the task does nothing.
        std::weak_ptr<LevelPools*> weak = self_;
        loom_.QueueOnMainThread([weak, type, entry] {
            if (auto self = weak.lock()) (*self)->OnGenerated(type, entry);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void LevelPools::OnGenerated(int type, const std::string& entry) {
    LevelPool& pool = Pool(type);
    // Done before the check for failure, because a leftover placeholder would keep CheckLevelPool
    // from starting another try.
    pool.RemovePlaceholder();
    if (entry.empty()) return;  // unsolved or not generated: the pool stays short
    pool.Entries.push_back(entry);
    Mydebug::Log("GeneratorLevelData type = " + std::to_string(type) +
                 ", Count = " + std::to_string(pool.Count()) + ", config = " + entry);
    pool.Store(store_);
}

std::string LevelPools::GetLevelConfigFromPool(int type) {
    // Reads the pointers directly and creates no pool, so before the first CheckLevelPool for a
    // pool the answer is empty.
    LevelPool* pool = type == 1 ? easy_.get() : type == 2 ? hard_.get() : nullptr;
    return pool ? pool->TakeFirst() : std::string();
}

std::string LevelPools::GetLevelConfigFromPoolOrGenerator(int type) {
    for (int t = 0; t < MaxOnTheSpotAttempts; ++t) {
        std::string s = GetLevelConfigFromPool(type);
        if (!s.empty()) {
            Mydebug::Log("使用关卡池内关卡：" + s);
        } else if (services_.generate) {
            auto data = services_.generate(type, GenBottleCount, GenCapacity, GenColorCount);
            if (!data) continue;
            auto level = services_.readLevel ? services_.readLevel(data->Level) : nullptr;
            // A level that cannot be read or solved costs one attempt, and the next round asks the
            // pool again before generating.
            if (!level || !services_.solve || services_.solve(*level).IsEmpty) continue;
            s = data->Level + "::" + data->Seed + "_" + std::to_string(data->Point);
            Mydebug::Log("生成新关卡：" + s);
        } else {
            continue;
        }
        Mydebug::Log("GetLevelConfigFromPoolOrGenerator t = " + std::to_string(t));
        return s;
    }
    Mydebug::Log("GetLevelConfigFromPoolOrGenerator t = " + std::to_string(MaxOnTheSpotAttempts));
    return {};
}

}  // namespace puzzle

// The player store's costs: one typed write through the native key-value
// helper (committed before it returns), and one mirror pass that applies a
// batch of 10,000 queued records of distinct keys in one transaction.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "framework/store/SqliteHelper.h"
#include "native/KeyValueFile.h"

namespace {

// A scratch folder, removed with its contents at the end of the benchmark.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// One write into a store that already holds `state.range(0)` keys (a tenth
// of them long texts): the few keys a level's end writes on the main thread,
// again and again.
void BM_StoreWrite(benchmark::State& state) {
    ScratchDir dir;
    using engine::Files::Combine;
    native::KeyValueFile store("vnuserdata");
    store.Open(
        {Combine(dir.Path(), "vnuserdata"), Combine(dir.Path(), "vnuserdata.crc"),
         Combine(dir.Path(), "vnuserdata_backup"), Combine(dir.Path(), "vnuserdata_backup.crc")},
        "benchwd");
    const auto keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i)
        store.Put("key" + std::to_string(i), std::string(i % 10 == 0 ? 2000 : 16, 'v'));
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store.Put("PLAY_COIN_NOW_COUNT" + std::to_string(i++ % 50), "12345");
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["p95_us"] = micros[micros.size() * 95 / 100];
}
BENCHMARK(BM_StoreWrite)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// Opening a store of `state.range(0)` keys at start: the whole-store check
// (every value opened) and the fresh backup.
void BM_StoreOpen(benchmark::State& state) {
    ScratchDir dir;
    using engine::Files::Combine;
    const native::StoreFiles files{
        Combine(dir.Path(), "vnuserdata"), Combine(dir.Path(), "vnuserdata.crc"),
        Combine(dir.Path(), "vnuserdata_backup"), Combine(dir.Path(), "vnuserdata_backup.crc")};
    native::KeyValueFile store("vnuserdata");
    store.Open(files, "benchwd");
    for (int i = 0; i < state.range(0); ++i)
        store.Put("key" + std::to_string(i), std::string(i % 10 == 0 ? 2000 : 16, 'v'));
    for (auto _ : state) benchmark::DoNotOptimize(store.Open(files, "benchwd"));
}
BENCHMARK(BM_StoreOpen)->Arg(5000)->Unit(benchmark::kMillisecond);

// 10,000 queued records over `state.range(0)` keys: 2,000 keys (each written
// five times, as the game rewrites the same keys) and 10,000 distinct keys.
void BM_MirrorBatch10k(benchmark::State& state) {
    ScratchDir dir;
    using GameFrameWork::Sqlite::SetData;
    using GameFrameWork::Sqlite::SetType;
    GameFrameWork::Sqlite::SqliteMirror mirror(engine::Files::Combine(dir.Path(), "VNSQLite.db"),
                                               engine::Files::Combine(dir.Path(), "export.dat"));
    const auto keys = static_cast<int>(state.range(0));
    std::vector<double> millis;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i) {
            SetData d;
            d.Type = i % 2 ? SetType::INT : SetType::TEXT;
            d.Key = "key" + std::to_string(i % keys);
            d.DataInt = i;
            d.DataText = "text" + std::to_string(i);
            mirror.Enqueue(std::move(d));
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(mirror.RunPass());
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // The mean (the time column) carries the WAL checkpoints, flushed to disk
    // every few passes; the median is one pass on a machine shared with others.
    std::sort(millis.begin(), millis.end());
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["max_ms"] = millis.back();
}
BENCHMARK(BM_MirrorBatch10k)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

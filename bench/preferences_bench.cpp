// Cost of one preference write on a real file (WAL, one commit per call), and of one
// read. Besides the mean time per call, each write benchmark reports the median and
// 99th percentile of single calls, since the occasional WAL checkpoint (which syncs)
// makes the mean a poor picture of what one call costs.
// The store lives in $RIDDLEBOX_BENCH_DIR when set (to measure a given disk), else in
// the temp directory.
#include "engine/prefs/preferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ScratchStore {
public:
    ScratchStore() {
        const char* dir = std::getenv("RIDDLEBOX_BENCH_DIR");
        fs::path base = dir != nullptr ? fs::path(dir) : fs::temp_directory_path();
        _folder = base / ("riddlebox-prefs-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        store = Engine::Preferences::Open(_folder / Engine::Preferences::FileName);
    }
    ~ScratchStore() {
        store.reset();
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    std::unique_ptr<Engine::Preferences> store;

private:
    fs::path _folder;
};

void ReportSingleCalls(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

template <typename Write>
void MeasureWrites(benchmark::State& state, Write write) {
    ScratchStore scratch;
    if (scratch.store->IsInMemory()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool ok = write(*scratch.store, i++);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        if (micros.size() < micros.capacity()) {
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    ReportSingleCalls(state, micros);
}

void BM_SetInt(benchmark::State& state) {
    // The game's writes overwrite a handful of keys again and again.
    const std::string keys[] = {"hintsLeft", "livesLeft", "LastLevelUnlocked"};
    MeasureWrites(state, [&keys](Engine::Preferences& store, int i) { return store.SetInt(keys[i % 3], i); });
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    // A skipped list of four levels, the size the game writes after each change.
    const std::string value = "AQUAAAAHAAAACQAAAAwAAAA=";
    MeasureWrites(state, [&value](Engine::Preferences& store, int) { return store.SetString("skippedLevels", value); });
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
    ScratchStore scratch;
    scratch.store->SetInt("hintsLeft", 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scratch.store->GetInt("hintsLeft", 10));
    }
}
BENCHMARK(BM_GetInt);

}  // namespace

// The saved progress: a durable set, a read from memory, opening a full store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/profile_store.h"

namespace {

// Owns a fresh directory for one benchmark and deletes it at the end. Declare it before the store
// that lives in it: locals are destroyed in reverse order, so the store closes while its files
// still exist.
struct TempStore {
    std::string dir;
    TempStore() {
        char tmpl[] = "/tmp/pawhouse-bench-XXXXXX";
        // mkdtemp writes the unique name over the X's, which is why tmpl is a writable array and
        // not a literal.
        dir = ::mkdtemp(tmpl);
        pw::log::setMinLevel(pw::LogLevel::Error);
    }
    ~TempStore() {
        // With an error code, a failed removal is reported there instead of thrown out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The paths stay the same for the life of the object, so a later open with the same TempStore
    // finds what an earlier one saved.
    pw::StoreOptions options() const { return {dir + "/profile.db", dir + "/profile.key"}; }
};

std::vector<std::string> keyNames(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("cat1_items_" + std::to_string(i));
    return keys;
}

// Reorders micros, since only the middle element has to land in its sorted place. For an even
// count it takes the upper middle: of 20000 samples, index 10000. With no samples the counter is
// left out.
void setMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

void BM_StoreSetDurable(benchmark::State& state) {
    TempStore t;
    auto store = pw::ProfileStore::open(t.options());
    const auto keys = keyNames(200);
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The value is the running index, so a repeated key gets a new value each time: key 0 is
        // set to 0, then 200, then 400.
        store->setInt(keys[i % keys.size()], i);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++i;
    }
    setMedian(state, micros);
}
// The fixed count also bounds the sample vector: 20000 sets over 200 keys make 100 sets of each
// key.
BENCHMARK(BM_StoreSetDurable)->Iterations(20000);

void BM_StoreGet(benchmark::State& state) {
    TempStore t;
    auto store = pw::ProfileStore::open(t.options());
    const auto keys = keyNames(2000);
    // Filling happens before the loop and is not timed. Each lookup below then finds its key, so
    // the default of 0 stands for no missing entry.
    for (std::size_t k = 0; k < keys.size(); ++k) store->setInt(keys[k], static_cast<int>(k));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys[i % keys.size()], 0));
        ++i;
    }
}
BENCHMARK(BM_StoreGet);

// A store on disk holding this many keys, closed again.
void fillStore(TempStore& t, int count) {
    auto store = pw::ProfileStore::open(t.options());
    const auto keys = keyNames(count);
    for (std::size_t k = 0; k < keys.size(); ++k) store->setInt(keys[k], static_cast<int>(k));
}

void BM_StoreOpen2000Keys(benchmark::State& state) {
    TempStore t;
    fillStore(t, 2000);
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto store = pw::ProfileStore::open(t.options());
        // The sample is taken before the pause, so the median leaves out the cost of pausing and
        // closing.
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        store.reset();  // closing takes the closing backup; not part of the open
        state.ResumeTiming();
    }
    setMedian(state, micros);
}
BENCHMARK(BM_StoreOpen2000Keys)->Unit(benchmark::kMillisecond)->Iterations(30);

// After a crash the file is newer than the last backup, so the open backs it up.
void BM_StoreOpen2000KeysAfterCrash(benchmark::State& state) {
    TempStore t;
    fillStore(t, 2000);
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        // Five seconds ahead makes the file newer than a backup written a moment ago. It is
        // repeated in each pass because the reset below closes the store, which takes a new
        // backup.
        std::filesystem::last_write_time(
            t.options().databasePath,
            std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        auto store = pw::ProfileStore::open(t.options());
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    setMedian(state, micros);
}
BENCHMARK(BM_StoreOpen2000KeysAfterCrash)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

// The file store's per-call cost: every SetInt is one committed transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace {
// Owns a fresh temporary directory and deletes it on destruction. Each benchmark declares it
// before its store, so the store is destroyed first and the files go after it.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs the string's
        // own writable buffer.
        path_ = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, which is ignored here,
        // instead of throwing from a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) keys.push_back("level_" + std::to_string(i) + "_index_0");
    return keys;
}

void BM_SetInt(benchmark::State& state) {
    BenchFolder folder;
    SqliteStore store(folder.Path());
    const auto keys = Keys(static_cast<int>(state.range(0)));
    int value = 0;
    for (auto _ : state) {
        // The counter picks the key and is also the value, so successive writes to a key differ.
        // With 1 key each call after the first overwrites; with 1000 keys, the first 1000 calls
        // insert and call 1000 returns to key 0.
        store.SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt)->Arg(1)->Arg(1000);

void BM_GetInt(benchmark::State& state) {
    BenchFolder folder;
    SqliteStore store(folder.Path());
    const auto keys = Keys(1000);
    // Filled before the timing starts, so each timed read finds its key and the default of -1 is
    // not what comes back.
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i++ % keys.size()], -1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
    BenchFolder folder;
    SqliteStore store(folder.Path());
    // Nothing was written to this store, so this times the miss, which ends in the default.
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("qev_MakeOverCurrentLevel", 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntAbsent);

void BM_SetStringRecord(benchmark::State& state) {
    BenchFolder folder;
    SqliteStore store(folder.Path());
    const std::string record =
        R"({"ShortIndex":-1,"FaceIndex":2,"HairIndex":0,"SkirtIndex":-1,"ShirtIndex":1,"HoodieIndex":-1,"ShoeIndex":3})";
    // One key and one text throughout: after the first iteration each write replaces a record with
    // the same content.
    for (auto _ : state) store.SetString("BodyPartData", record);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetStringRecord);
}  // namespace

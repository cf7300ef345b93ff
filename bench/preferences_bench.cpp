// Write latency of the preference store on disk: every write is a committed transaction,
// so this is the cost a toggle or a right answer adds to its frame (goal: at most 0.2 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/sqlite_preferences.h"

namespace {

// A store in a fresh folder of its own, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        store_.emplace(folder_ + "/" + platform::preferencesFileName);
    }
    ~ScratchStore() {
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    platform::SqlitePreferences& operator*() { return *store_; }

private:
    std::string folder_;
    std::optional<platform::SqlitePreferences> store_;
};

// The store skips a write that changes nothing, so every iteration writes a new value.
void setIntLatency(benchmark::State& state) {
    ScratchStore store;
    std::int32_t value = 0;
    for (auto _ : state) (*store).setInt("Progreso", ++value);
}
BENCHMARK(setIntLatency)->Unit(benchmark::kMicrosecond);

void setStringLatency(benchmark::State& state) {
    ScratchStore store;
    std::int32_t value = 0;
    std::string text;
    for (auto _ : state) {
        text = "{\"Grupos\":[" + std::to_string(++value) + ",2,9]}";
        (*store).setString("Grupos", text);
    }
}
BENCHMARK(setStringLatency)->Unit(benchmark::kMicrosecond);

// Many keys, as after a few matches: the write cost should not grow with the store.
void setIntAmongManyKeys(benchmark::State& state) {
    constexpr int keyCount = 1000;
    ScratchStore store;
    for (int i = 0; i < keyCount; ++i) (*store).setInt("key" + std::to_string(i), i);
    std::int32_t value = 0;
    for (auto _ : state) (*store).setInt("Score", ++value);
}
BENCHMARK(setIntAmongManyKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

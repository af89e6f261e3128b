#include "platform/SaveCipher.h"
#include "platform/SaveStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One save of a sealed store holding the game's 23 keys, as every stored setter does on the main thread;
// "median_us" is the median of the single saves (the flushes run on the store's worker meanwhile).
void SaveOneValue(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / ("sixfold-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        auto store = platform::SaveStore::OpenEncrypted(folder / "save.dat", "PLOVERSUT");
        for (const char* key : {"Score", "TopScore", "DeletedSide", "HammerCount", "AcquiredHammer",
                                "AcquiredHammerTime", "ResetCount", "AcquiredReset", "AcquiredResetTime",
                                "ContinueCount", "PlayCount", "AccumulatedSide", "StartSide"})
            store->Save(key, 0);
        for (const char* key : {"BgmState", "EffectState", "VibrationState", "EndGame", "CanTouch", "Review30",
                                "Review100"})
            store->Save(key, true);
        store->Save("Tutorial1030", 7.0f);
        store->Save("IsFullSide", std::vector<bool>(6, false));
        store->Save("SideNumber", std::vector<int>{0, 1, 2, 3, 4, 5});

        std::vector<double> micros;
        int score = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            store->Save("Score", ++score);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(micros.begin(), micros.begin() + std::ptrdiff_t(micros.size() / 2), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveOneValue)->Unit(benchmark::kMicrosecond);

// The one key derivation of a run (PBKDF2-HMAC-SHA256 at the store's iteration count).
void DeriveSaveKey(benchmark::State& state) {
    platform::SaveCipher::Salt salt{};
    for (auto _ : state) benchmark::DoNotOptimize(platform::SaveCipher::DeriveKey("PLOVERSUT", salt));
}
BENCHMARK(DeriveSaveKey)->Unit(benchmark::kMillisecond);

}  // namespace

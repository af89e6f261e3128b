// Reading a settings file of n members, each checked against the table of settings: the time must grow with
// n alone (a depth check that rescanned every group at each member's end once took 88 s for 50,000).

#include "platform/Settings.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string WideFile(int members) {
    std::string text = R"({"window": {"width": 600}, "typos": {)";
    for (int i = 0; i < members; ++i) text += (i ? "," : "") + ("\"k" + std::to_string(i) + "\": {\"v\": 1}");
    return text + "}}";
}

void BM_SettingsWideFile(benchmark::State& state) {
    const std::string text = WideFile(int(state.range(0)));
    for (auto _ : state) {
        platform::Settings::Load({});
        benchmark::DoNotOptimize(platform::Settings::AddLayer(text, "wide.json"));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsWideFile)->RangeMultiplier(10)->Range(500, 50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

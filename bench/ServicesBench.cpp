#include "platform/AnalyticsSink.h"
#include "platform/JsonLinesAnalyticsSink.h"
#include "platform/LocalGameService.h"
#include "platform/SqliteAnalyticsSink.h"
#include "services/AnalyticsMgr.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path BenchFolder(const char* purpose) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("sixfold-bench-") + purpose + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Times `step` once per iteration and reports the median of the single calls as "median_us".
template <typename Step>
void Median(benchmark::State& state, Step step) {
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        step();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(micros.begin(), micros.begin() + std::ptrdiff_t(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

// One button event through both real sinks, as every press of a rotation button sends on the main thread.
void AnalyticsEventThroughBothSinks(benchmark::State& state) {
    auto folder = BenchFolder("analytics");
    {
        platform::JsonLinesAnalyticsSink engineSink(folder / "analytics.jsonl");
        platform::SqliteAnalyticsSink appSink(folder / "analytics.db");
        services::AnalyticsMgr::SetSinks(&engineSink, &appSink);
        Median(state, [] { services::AnalyticsMgr::EventClickButton("EventLeft90PresetBtn"); });
        services::AnalyticsMgr::SetSinks(nullptr, nullptr);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(AnalyticsEventThroughBothSinks)->Unit(benchmark::kMicrosecond);

// One score report to the local game service, as a placement that beats the best score makes.
void ScoreReportToTheLocalService(benchmark::State& state) {
    auto folder = BenchFolder("services");
    {
        platform::LocalGameService service(folder / "services.db");
        long score = 0;
        Median(state, [&] { service.ReportScore(++score, "top-score", nullptr); });
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(ScoreReportToTheLocalService)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "engine/Engine.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include <vector>

namespace {

constexpr int kTweens = 1000;

// Reports the time of one tween's step next to the time of the whole frame's tween step.
void ReportPerTween(benchmark::State& state) {
    state.counters["per_tween"] =
        benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame's tween step over 1,000 running float tweens (endless loops keep them running).
void StepFloatTweens(benchmark::State& state) {
    headless::HeadlessBackend backend;
    engine::Engine engine(backend);
    std::vector<float> values(kTweens, 0.0f);
    for (float& value : values)
        engine::Tweens::Float([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f).SetLoops(-1);
    auto& tweens = engine.Tweens();
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state);
}
BENCHMARK(StepFloatTweens);

// The same with 3D vector tweens, half of them bouncing.
void StepVectorTweens(benchmark::State& state) {
    headless::HeadlessBackend backend;
    engine::Engine engine(backend);
    std::vector<glm::vec3> values(kTweens, glm::vec3(0.0f));
    for (std::size_t i = 0; i < values.size(); ++i) {
        glm::vec3& value = values[i];
        auto tween = engine::Tweens::Vector3([&value] { return value; }, [&value](glm::vec3 v) { value = v; },
                                             glm::vec3(1.0f, 2.0f, 3.0f), 1.0f);
        tween.SetLoops(-1);
        if (i % 2 == 0) tween.SetEase(engine::Ease::OutBounce);
    }
    auto& tweens = engine.Tweens();
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state);
}
BENCHMARK(StepVectorTweens);

// The same over 1,000 endless sequences of a rise and a fall each, as the rotation buttons' hint plays.
void StepSequences(benchmark::State& state) {
    headless::HeadlessBackend backend;
    engine::Engine engine(backend);
    std::vector<float> values(kTweens, 0.0f);
    for (float& value : values) {
        auto get = [&value] { return value; };
        auto set = [&value](float v) { value = v; };
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Float(get, set, 1.0f, 0.5f))
            .Append(engine::Tweens::Float(get, set, 0.0f, 0.5f))
            .SetLoops(-1);
    }
    auto& tweens = engine.Tweens();
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state);
}
BENCHMARK(StepSequences);

}  // namespace

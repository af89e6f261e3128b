// The cost of the frame loop itself: a whole headless frame of the demo scene, and waking routines.

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "headless/HeadlessBackend.h"
#include "scene/DemoScene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void HeadlessDemoFrame(benchmark::State& state) {
    headless::HeadlessBackend backend;
    engine::Screen::SetSize(1080, 1920);
    engine::Engine engine(backend);
    scene::DemoScene demo(engine);
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
}
BENCHMARK(HeadlessDemoFrame);

class Host : public engine::Component {};

engine::Routine Waiter() {
    for (;;) co_await engine::NextFrame{};
}

// 1,000 routines that each wait for the next frame; one iteration resumes all of them once.
void Resume1000Routines(benchmark::State& state) {
    headless::HeadlessBackend backend;
    engine::Engine engine(backend);
    auto& host = engine.GetScene().CreateObject("host").AddComponent<Host>();
    std::vector<engine::RoutineHandle> handles;
    for (int i = 0; i < 1000; ++i) handles.push_back(host.StartRoutine(Waiter()));
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Resume1000Routines);

}  // namespace

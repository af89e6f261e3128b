// The cost of the frame loop itself: a whole headless frame of the game scene, and waking routines.

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Prefs.h"
#include "headless/HeadlessBackend.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Argument 0: the home screen with the cube's idle spin; 1: the game screen, once play has begun.
void HeadlessGameSceneFrame(benchmark::State& state) {
    platform::Paths::UseSingleFolder("/tmp/sixfold-bench-frame");
    platform::Settings::Load({platform::Settings::DefaultFile()});
    engine::Prefs::Open(platform::Paths::DataFolder() / "prefs.json");
    headless::HeadlessBackend backend;
    engine::Screen::SetSize(1080, 1920);
    engine::Engine engine(backend);
    scene::GameScene game(engine);
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    if (state.range(0) == 1) {
        engine.GetScene().Find("playButton")->GetComponent<engine::Button>()->Click();
        for (int i = 0; i < 160; ++i) engine.RunFrame();
    }
    for (auto _ : state) engine.RunFrame();
}
BENCHMARK(HeadlessGameSceneFrame)->Arg(0)->Arg(1);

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

// Cold start of the real window: a whole process that opens the window, builds the scene, draws the
// first frame and quits. Needs a display: run the benchmarks under xvfb-run. Beside it, the part of the start
// that a worker does while the window opens.

#include "desktop/DesktopBackend.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "headless/HeadlessBackend.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

void WindowColdStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    const std::string folder = "/tmp/sixfold-bench-" + std::to_string(::getpid());
    std::ofstream(folder + ".script") << "frames 1\nquit\n";
    const std::string command = "SDL_AUDIODRIVER=dummy " SIXFOLD_BINARY " --data-dir " + folder + " --script " +
                                folder + ".script >/dev/null 2>&1";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int status = std::system(command.c_str());
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(WindowColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// What a worker does at the start while the main thread opens the window and its GL context (about 100 ms on
// a software renderer): the game scene built for the window's first size, and the pictures it shows painted.
// The start hides it while it stays well below that; tearing the scene down is not timed.
void SceneBuiltWhileTheWindowOpens(benchmark::State& state) {
    platform::Paths::UseSingleFolder("/tmp/sixfold-bench-scene-build");
    platform::Settings::Load({platform::Settings::DefaultFile()});
    engine::Prefs::Open(platform::Paths::DataFolder() / "prefs.json");
    engine::Screen::SetSize(540, 960);
    for (auto _ : state) {
        headless::HeadlessBackend backend;
        engine::Engine engine(backend);
        const auto start = std::chrono::steady_clock::now();
        auto game = std::make_unique<scene::GameScene>(engine);
        desktop::DesktopBackend::PaintShownPictures(engine);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        game.reset();
    }
}
BENCHMARK(SceneBuiltWhileTheWindowOpens)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

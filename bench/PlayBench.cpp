// The main-thread cost of one drop: from the release of a four-brick figure over free cells to the end of
// FigureOnPointerUp (validity pass, connectivity, fills, a point per brick, face test, game-over test) and the
// frame's end that hands its saves to the writer, with the real encrypted save store in a folder of its own.
// "median_us" and "p99_us" are taken over the single drops' wall time, "cpu_median_us" and "cpu_p99_us" over the
// main thread's own CPU time, which a busy machine does not inflate; "writes_per_drop" counts the save file's
// rewrites.

#include "board/Block.h"
#include "board/Brick.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "headless/HeadlessBackend.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "scripting/ScriptCommands.h"
#include "state/GameState.h"

#include <benchmark/benchmark.h>
#include <glm/common.hpp>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kSquare = 6;

// The calling thread's CPU time in seconds.
double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The value below which `share` of the samples lie (nearest rank).
double Percentile(std::vector<double> samples, double share) {
    const auto rank = std::size_t(std::max(0.0, share * double(samples.size()) - 1.0));
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(rank), samples.end());
    return samples[rank];
}

// Offers the square in `slot` and holds it lifted with its lower-left brick over the centre of view cell (1, 1).
void HoldOverFreeCells(play::GameController& controller, play::FigureController& slot) {
    controller.SpawnFigure(slot, kSquare, 0.0f, 2);
    auto& rect = slot.Rect();
    rect.SetLocalScale(2.0f * slot.BlockScale());
    rect.SetAnchoredPosition(slot.CachedPosition());
    glm::vec2 lowest(std::numeric_limits<float>::max());
    for (auto* brick : slot.bricks) lowest = glm::min(lowest, glm::vec2(brick->GetTransform().Position()));
    const auto corners = controller.fieldTransform->GetWorldCorners();
    const float pitch = (corners[2].x - corners[0].x) / 4.0f;
    const glm::vec2 target = glm::vec2(corners[0]) + 1.5f * pitch;
    // At 1080 x 1920 an interface unit is a pixel, so the slot moves as far as its bricks must.
    rect.SetAnchoredPosition(slot.CachedPosition() + target - lowest);
}

// One drop of the square; with `lastOfSet` the other two slots are empty, so the drop also offers three new
// figures; with `passBest` the score goes on from drop to drop, so each drop's points pass the best score.
void DropFourBricks(benchmark::State& state, bool lastOfSet, bool passBest = false) {
    const auto folder = std::filesystem::temp_directory_path() / ("sixfold-bench-play-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::Paths::UseSingleFolder(folder);
    platform::Settings::Load({platform::Settings::DefaultFile()});
    engine::Prefs::Open(folder / "prefs.json");
    state::GameState::ResetClass();
    engine::Screen::SetSize(1080, 1920);
    std::vector<double> micros;
    std::vector<double> cpuMicros;
    std::uint64_t writes = 0;
    {
        headless::HeadlessBackend backend;
        engine::Engine engine(backend);
        scene::GameScene game(engine);
        engine.RunFrame();
        // Into a game, with the cube at rest after the home screen's idle spin.
        engine.GetScene().Find("playButton")->GetComponent<engine::Button>()->Click();
        for (int frame = 0; frame < 160; ++frame) engine.RunFrame();
        scripting::ScriptCommands::Rest(*game.Controller().cube);
        engine.RunFrame();
        auto& controller = game.Controller();
        auto& slot = *controller.figureControllers[1];
        for (auto _ : state) {
            game.Board().Initialize();
            if (!passBest) state::GameState::SetScore(0);
            const int before = state::GameState::Score();
            // What the set-up saved goes out before the drop.
            state::GameState::EndFrame();
            state::GameState::WaitForSaves();
            const std::uint64_t writesBefore = state::GameState::SaveWrites();
            controller.SpawnNewFigures();
            if (lastOfSet) {
                for (int other : {0, 2}) {
                    auto& emptied = *controller.figureControllers[std::size_t(other)];
                    for (auto* brick : emptied.bricks) controller.OffBrick(*brick);
                    emptied.bricks.clear();
                    controller.figures[std::size_t(other)] = -1;
                }
            }
            HoldOverFreeCells(controller, slot);
            controller.figures[1] = kSquare;

            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadSeconds();
            controller.FigureOnPointerUp(slot);
            state::GameState::EndFrame();
            const double cpu = ThreadSeconds() - cpuStart;
            const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state::GameState::WaitForSaves();
            writes += state::GameState::SaveWrites() - writesBefore;

            state.SetIterationTime(seconds);
            micros.push_back(seconds * 1e6);
            cpuMicros.push_back(cpu * 1e6);
            if (state::GameState::Score() != before + 4) state.SkipWithError("the square was refused");
        }
        if (!micros.empty()) {
            state.counters["median_us"] = Percentile(micros, 0.5);
            state.counters["p99_us"] = Percentile(micros, 0.99);
            state.counters["cpu_median_us"] = Percentile(cpuMicros, 0.5);
            state.counters["cpu_p99_us"] = Percentile(cpuMicros, 0.99);
            state.counters["writes_per_drop"] = double(writes) / double(micros.size());
        }
    }
    state::GameState::ResetClass();
    engine::Prefs::Close();
    platform::Paths::UseSingleFolder({});
    std::filesystem::remove_all(folder);
}

void DropFourBrickFigure(benchmark::State& state) { DropFourBricks(state, false); }
BENCHMARK(DropFourBrickFigure)->UseManualTime()->Unit(benchmark::kMicrosecond);

void DropFourBrickFigurePastTheBest(benchmark::State& state) { DropFourBricks(state, false, true); }
BENCHMARK(DropFourBrickFigurePastTheBest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void DropLastFigureOfASet(benchmark::State& state) { DropFourBricks(state, true); }
BENCHMARK(DropLastFigureOfASet)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// The cost of drawing one frame of the game scene in the real window, with and without multisampling, of
// recording a frame to tell whether it changed, and of drawing a text at a size not drawn before. The window
// benchmark needs a display: run the benchmarks under xvfb-run.

#include "desktop/DesktopBackend.h"
#include "desktop/FrameRecord.h"
#include "desktop/GlRenderer.h"
#include "desktop/DrawList.h"
#include "desktop/TextRasterizer.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Screen.h"
#include "headless/HeadlessBackend.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"
#include "state/GameState.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The window's size at `scale` times the phone-sized 540 x 960.
struct WindowSize {
    int width;
    int height;
    static WindowSize Scaled(std::int64_t scale) { return {kWidth * int(scale), kHeight * int(scale)}; }
};

// The game scene on a fixed clock, shown on the home screen (0) or on the game screen once play began (1).
struct Shown {
    headless::HeadlessBackend clock;
    engine::Engine engine{clock};
    std::unique_ptr<scene::GameScene> game;

    explicit Shown(int screen, WindowSize size = {kWidth, kHeight}) {
        platform::Paths::UseSingleFolder("/tmp/sixfold-bench-draw");
        platform::Settings::Load({platform::Settings::DefaultFile()});
        engine::Prefs::Open(platform::Paths::DataFolder() / "prefs.json");
        engine::Screen::SetSize(size.width, size.height);
        game = std::make_unique<scene::GameScene>(engine);
        state::GameState::SetTutorial(7);
        for (int i = 0; i < 10; ++i) engine.RunFrame();
        if (screen == 1) {
            engine.GetScene().Find("playButton")->GetComponent<engine::Button>()->Click();
            for (int i = 0; i < 160; ++i) engine.RunFrame();
        }
    }
};

// The real window with the game's renderer in it, or the reason the benchmark cannot have them.
struct WindowAndRenderer {
    std::unique_ptr<desktop::DesktopBackend> window;
    desktop::TextRasterizer text;
    std::unique_ptr<desktop::GlRenderer> renderer;

    // Opens the window and starts the renderer; on failure marks `state` skipped and leaves `renderer` null.
    explicit WindowAndRenderer(benchmark::State& state, WindowSize size = {kWidth, kHeight}) {
        if (!std::getenv("DISPLAY")) {
            state.SkipWithError("needs a display: run under xvfb-run");
            return;
        }
        window = desktop::DesktopBackend::Create({size.width, size.height, false});
        if (!window) {
            state.SkipWithError("no window");
            return;
        }
        renderer = std::make_unique<desktop::GlRenderer>(text);
        if (!renderer->Initialise()) {
            state.SkipWithError("no renderer");
            renderer.reset();
        }
    }
};

// Arguments: the screen (0 home, 1 game) and the samples per pixel of the scene (0: none).
void DrawFrameInWindow(benchmark::State& state) {
    WindowAndRenderer opened(state);
    if (!opened.renderer) return;
    desktop::GlRenderer& renderer = *opened.renderer;
    renderer.SetSceneSamples(int(state.range(1)));
    Shown shown(int(state.range(0)));
    desktop::DrawList list;
    list.Gather(shown.engine);
    renderer.Draw(list, kWidth, kHeight);
    glFinish();
    for (auto _ : state) {
        list.Gather(shown.engine);
        renderer.Draw(list, kWidth, kHeight);
        glFinish();
    }
}
BENCHMARK(DrawFrameInWindow)->ArgsProduct({{0, 1}, {0, 4}})->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the home screen's spin on a software renderer, the spin advanced by a frame each time: drawn
// whole (0) or only where the cube changed (1), as the window shows it. CPU time is the whole process's,
// the rasteriser's threads included. Arguments: how it is drawn, and the window's size as a multiple of
// 540 x 960 (1 or 2).
void DrawHomeSpinFrameInWindow(benchmark::State& state) {
    const WindowSize size = WindowSize::Scaled(state.range(1));
    WindowAndRenderer opened(state, size);
    if (!opened.renderer) return;
    desktop::GlRenderer& renderer = *opened.renderer;
    renderer.SetSceneSamples(0);
    Shown shown(0, size);
    desktop::FrameRecord presented;
    desktop::FrameRecord current;
    desktop::DrawList list;
    list.Gather(shown.engine);
    presented.Record(list, size.width, size.height);
    renderer.Draw(list, size.width, size.height);
    glFinish();
    double pixels = 0;
    for (auto _ : state) {
        shown.engine.RunFrame();
        list.Gather(shown.engine);
        current.Record(list, size.width, size.height);
        std::optional<desktop::PixelRegion> region = current.ChangedRegion(presented);
        if (state.range(0) == 0 || !region) region = desktop::PixelRegion{0, 0, size.width, size.height};
        renderer.Draw(list, size.width, size.height, false, region);
        glFinish();
        pixels += double(region->width) * double(region->height);
        std::swap(current, presented);
    }
    state.counters["drawn_share"] = pixels / double(state.iterations()) / double(size.width * size.height);
}
BENCHMARK(DrawHomeSpinFrameInWindow)->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Recording a frame and comparing it with the picture on screen: what an unchanged frame costs instead
// of drawing. Argument: the screen (0 home, 1 game).
void RecordAndCompareFrame(benchmark::State& state) {
    Shown shown(int(state.range(0)));
    desktop::DrawList list;
    desktop::FrameRecord presented;
    desktop::FrameRecord current;
    list.Gather(shown.engine);
    presented.Record(list, kWidth, kHeight);
    for (auto _ : state) {
        list.Gather(shown.engine);
        current.Record(list, kWidth, kHeight);
        benchmark::DoNotOptimize(current.SameAs(presented));
    }
}
BENCHMARK(RecordAndCompareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A banner label growing in a tween: each frame the same words at a size not drawn before, as the cleared
// face's banner does. Each round draws it at 61 sizes, from 60 to 150 px.
void RasterizeLabelAtNewSizes(benchmark::State& state) {
    headless::HeadlessBackend clock;
    engine::Engine engine(clock);
    auto& label = engine.GetScene().CreateUIObject("label").AddComponent<engine::Text>();
    label.SetString("<b>Well done!</b> 잘했어요");
    label.SetFontSize(60);
    desktop::TextRasterizer text;
    if (!text.Rasterize(label, 1.0f).texture) {
        state.SkipWithError("no font on this machine");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i <= 60; ++i) {
            benchmark::DoNotOptimize(text.Rasterize(label, 1.0f + 1.5f * float(i) / 60.0f).texture);
            text.EndFrame();
        }
        // The next round's sizes are new again.
        text.DropUndrawn();
        text.EndFrame();
        text.DropUndrawn();
    }
}
BENCHMARK(RasterizeLabelAtNewSizes)->Unit(benchmark::kMillisecond);

}  // namespace

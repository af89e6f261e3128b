// The main thread's cost of the advert network: emptying its event queue, and a headless frame of the game
// screen with a rewarded advert's overlay over it.

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "headless/HeadlessBackend.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>

namespace {

// Posting `range(0)` events and delivering them; 0 is the cost every frame pays when nothing happened.
void DeliverAdvertEvents(benchmark::State& state) {
    platform::LocalAdNetwork network({});
    const auto count = state.range(0);
    long handled = 0;
    for (auto _ : state) {
        for (long i = 0; i < count; ++i) network.Post([&handled] { ++handled; });
        network.DeliverEvents();
    }
    benchmark::DoNotOptimize(handled);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DeliverAdvertEvents)->Arg(0)->Arg(1)->Arg(100);

// A whole headless frame of the game screen while a rewarded advert is shown over it (its countdown long
// enough to outlast the run).
void HeadlessFrameWithAdvertOverlay(benchmark::State& state) {
    platform::Paths::UseSingleFolder("/tmp/sixfold-bench-ads");
    platform::Settings::Load({platform::Settings::DefaultFile()});
    platform::Settings::Set("ads.rewardedSeconds", 1e9);
    engine::Prefs::Open(platform::Paths::DataFolder() / "prefs.json");
    headless::HeadlessBackend backend;
    engine::Screen::SetSize(1080, 1920);
    engine::Engine engine(backend);
    scene::GameScene game(engine);
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    engine.GetScene().Find("playButton")->GetComponent<engine::Button>()->Click();
    for (int i = 0; i < 160; ++i) engine.RunFrame();
    auto advert = game.Adverts().CreateAdvert(platform::AdNetwork::Kind::Rewarded, "bench", {});
    advert->Load();
    for (int i = 0; i < 61; ++i) engine.RunFrame();
    advert->Show();
    engine.RunFrame();
    if (!game.Adverts().Showing()) state.SkipWithError("the advert did not show");
    for (auto _ : state) engine.RunFrame();
    engine::Prefs::Close();
}
BENCHMARK(HeadlessFrameWithAdvertOverlay);

}  // namespace

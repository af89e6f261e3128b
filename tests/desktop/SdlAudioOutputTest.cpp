#include "desktop/SdlAudioOutput.h"

#include "engine/AudioClip.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace {

std::shared_ptr<const engine::AudioClip> Music(const char* name) {
    return std::make_shared<engine::AudioClip>(
        name, [](std::stop_token) { return std::vector<std::int16_t>(engine::AudioClip::kSampleRate, 100); },
        engine::AudioClip::Making::OnDemand);
}

// What a voice plays stays in memory while it plays, even once the clip lets its samples go, and goes
// when no voice plays it any more; one voice moving on leaves the same music playing on another alone.
TEST(SdlAudioOutput, HoldsTheMusicAVoicePlaysAndLetsItGoAfterwards) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto output = desktop::SdlAudioOutput::Open();
    if (!output) GTEST_SKIP() << "no audio device";
    const auto home = Music("home");
    const auto game = Music("game");

    home->Prepare();
    std::weak_ptr<const std::vector<std::int16_t>> homeSamples = home->SharedSamples();
    output->PlayVoice(0, home, 1.0f, true);
    output->PlayVoice(1, home, 1.0f, true);
    home->Release();
    output->PlayVoice(0, home, 1.0f, true);
    output->PlayVoice(0, game, 1.0f, false);
    EXPECT_FALSE(homeSamples.expired());
    output->StopVoice(1);
    EXPECT_TRUE(homeSamples.expired());

    // A one-shot may still be sounding on a pooled channel, so its samples stay.
    std::weak_ptr<const std::vector<std::int16_t>> gameSamples = game->SharedSamples();
    output->PlayOneShot(game, 1.0f);
    game->Release();
    output->StopVoice(0);
    EXPECT_FALSE(gameSamples.expired());
}

// A voice asked to play music not made yet starts it once it is ready, without the caller waiting; the
// making begins only with the next frame, so it never competes with the frame that asked (the first above all).
TEST(SdlAudioOutput, StartsMusicOnceItIsMade) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto output = desktop::SdlAudioOutput::Open();
    if (!output) GTEST_SKIP() << "no audio device";
    std::promise<void> go;
    std::shared_future<void> allowed = go.get_future().share();
    std::atomic<bool> begun = false;
    const auto late = std::make_shared<engine::AudioClip>(
        "late",
        [allowed, &begun](std::stop_token) {
            begun = true;
            allowed.wait();
            return std::vector<std::int16_t>(engine::AudioClip::kSampleRate, 100);
        },
        engine::AudioClip::Making::OnDemand);
    output->PlayVoice(0, late, 1.0f, true);
    for (int waited = 0; waited < 200 && !begun; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(begun) << "nothing is made before the frame that asked is over";
    EXPECT_FALSE(late->Ready());
    output->StartReadyVoices();
    EXPECT_EQ(Mix_Playing(-1), 0);
    go.set_value();
    while (!late->Ready()) std::this_thread::yield();
    output->StartReadyVoices();
    EXPECT_EQ(Mix_Playing(-1), 1);
    output->StopVoice(0);
}

}  // namespace

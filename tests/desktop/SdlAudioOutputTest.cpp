#include "desktop/SdlAudioOutput.h"

#include "engine/AudioClip.h"
#include "engine/AudioStream.h"
#include "engine/Log.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::shared_ptr<const engine::AudioClip> Music(const char* name) {
    return std::make_shared<engine::AudioClip>(
        name, [](std::stop_token) { return std::vector<std::int16_t>(engine::AudioClip::kSampleRate, 100); },
        engine::AudioClip::Making::OnDemand);
}

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(library) != std::string::npos;
}

// An output on SDL's dummy device, or nothing when even that does not open.
std::unique_ptr<desktop::SdlAudioOutput> DummyDevice() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto output = std::make_unique<desktop::SdlAudioOutput>();
    if (!output->OpenDevice()) return nullptr;
    return output;
}

// What a voice plays stays in memory while it plays, even once the clip lets its samples go, and goes
// when no voice plays it any more; one voice moving on leaves the same music playing on another alone.
TEST(SdlAudioOutput, HoldsTheMusicAVoicePlaysAndLetsItGoAfterwards) {
    auto output = DummyDevice();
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

// What the mixer has asked of the readers of a streamed clip, from its own thread.
struct Reads {
    std::atomic<std::size_t> samples = 0;
    std::atomic<int> rewinds = 0;
    std::atomic<int> readers = 0;
};

// A reader of a clip of `size` samples of 100 that counts what it is asked.
class CountedStream final : public engine::AudioStream {
public:
    CountedStream(std::size_t samples, Reads& counts) : size(samples), reads(counts) { ++reads.readers; }
    CountedStream(const CountedStream&) = delete;
    CountedStream& operator=(const CountedStream&) = delete;
    ~CountedStream() override { --reads.readers; }
    void Read(std::span<std::int16_t> out) override {
        std::fill(out.begin(), out.end(), std::int16_t(100));
        reads.samples += out.size();
    }
    void Rewind() override { ++reads.rewinds; }
    std::size_t Size() const override { return size; }

private:
    std::size_t size;
    Reads& reads;
};

std::shared_ptr<const engine::AudioClip> StreamedClip(std::size_t size, Reads& reads) {
    return std::make_shared<engine::AudioClip>("streamed", size, [size, &reads](std::stop_token) -> engine::AudioClip::Opener {
        return [size, &reads] { return std::make_unique<CountedStream>(size, reads); };
    });
}

// Waits up to five seconds for `done`, starting voices whose clips are ready meanwhile, as frames would.
template <typename Done>
bool Await(desktop::SdlAudioOutput& output, Done done) {
    for (int waited = 0; waited < 5000 && !done(); ++waited) {
        output.StartReadyVoices();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// A streamed clip is read as the mixer plays it and never held: a looping voice reads it again from its start
// at each end, a voice playing once reads exactly the clip and then stops, and a stopped voice's reader is
// dropped and read no more.
TEST(SdlAudioOutput, PlaysAStreamedClipAsTheMixerAsksForIt) {
    auto output = DummyDevice();
    if (!output) GTEST_SKIP() << "no audio device";
    const auto& mix = *output->Mixer();
    Reads looped;
    output->PlayVoice(0, StreamedClip(3000, looped), 1.0f, true);
    ASSERT_TRUE(Await(*output, [&] { return looped.rewinds >= 2; })) << "read " << looped.samples << " samples";
    EXPECT_EQ(mix.playing(-1), 1);
    output->StopVoice(0);
    EXPECT_EQ(looped.readers, 0);
    const std::size_t readWhilePlaying = looped.samples;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(looped.samples, readWhilePlaying) << "a stopped voice is not read";

    Reads once;
    output->PlayVoice(1, StreamedClip(3000, once), 1.0f, false);
    ASSERT_TRUE(Await(*output, [&] { return once.samples > 0 && mix.playing(-1) == 0; }));
    EXPECT_EQ(once.samples, 3000U);
    EXPECT_EQ(once.rewinds, 0);
    output->StopVoice(1);
    EXPECT_EQ(once.readers, 0);
}

// A voice asked to play music not made yet starts it once it is ready, without the caller waiting; the
// making begins only with the next frame, so it never competes with the frame that asked (the first above all).
TEST(SdlAudioOutput, StartsMusicOnceItIsMade) {
    auto output = DummyDevice();
    if (!output) GTEST_SKIP() << "no audio device";
    const auto& mix = *output->Mixer();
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
    EXPECT_EQ(mix.playing(-1), 0);
    go.set_value();
    while (!late->Ready()) std::this_thread::yield();
    output->StartReadyVoices();
    EXPECT_EQ(mix.playing(-1), 1);
    output->StopVoice(0);
}

// Sounds asked for before the device opens (the first frame's music) are recorded at once; the voices
// start once it is open, at the volume last set, unless stopped meanwhile; a one-shot then is not heard.
TEST(SdlAudioOutput, VoicesAskedForBeforeTheDeviceOpensStartWithIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    desktop::SdlAudioOutput output;
    const auto home = Music("home");
    const auto stopped = Music("stopped");
    (void)home->Samples();
    (void)stopped->Samples();
    output.PlayVoice(0, home, 1.0f, true);
    output.SetVoiceVolume(0, 0.25f);
    output.PlayVoice(1, stopped, 1.0f, true);
    output.StopVoice(1);
    output.PlayOneShot(stopped, 0.5f);
    output.StartReadyVoices();
    ASSERT_EQ(output.History().size(), 3U);
    EXPECT_EQ(output.History()[0].clip, "home");
    EXPECT_TRUE(output.History()[2].oneShot);
    EXPECT_EQ(output.Mixer(), nullptr);
    EXPECT_FALSE(Mapped("libSDL2_mixer")) << "nothing of the mixer is loaded before the device is asked for";

    if (!output.OpenDevice()) GTEST_SKIP() << "no audio device";
    EXPECT_TRUE(Mapped("libSDL2_mixer"));
    const auto& mix = *output.Mixer();
    EXPECT_EQ(mix.playing(-1), 0) << "voices start with the next frame's call";
    output.StartReadyVoices();
    EXPECT_EQ(mix.playing(-1), 1) << "the stopped voice and the early one-shot stay silent";
    // Voice 0 was the first source's channel, so its mixer channel follows the pooled ones.
    EXPECT_EQ(mix.volume(16, -1), MIX_MAX_VOLUME / 4);
    output.StopVoice(0);
}

// The game does not need the mixer library to start: it is opened with the sound device.
TEST(SdlAudioOutput, TheGameStartsWithoutTheMixerLibrary) {
    if (testing_support::RunProgram("command -v readelf").exitCode != 0) GTEST_SKIP() << "readelf is missing";
    const auto needed = testing_support::RunProgram(std::string("readelf -d ") + SIXFOLD_BINARY);
    ASSERT_EQ(needed.exitCode, 0) << needed.err;
    ASSERT_NE(needed.out.find("libSDL2-2.0"), std::string::npos) << "the list of needed libraries is read";
    EXPECT_EQ(needed.out.find("libSDL2_mixer"), std::string::npos) << needed.out;
}

// Without a sound device the output warns once and runs silent: voices and one-shots are still recorded,
// nothing waits to start, and opening again changes nothing.
TEST(SdlAudioOutput, WithoutADeviceRunsSilentAfterOneWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Log::StartCapture();
    desktop::SdlAudioOutput output;
    const auto home = Music("home");
    output.PlayVoice(0, home, 1.0f, true);
    EXPECT_FALSE(output.OpenDevice());
    EXPECT_FALSE(output.OpenDevice());
    output.StartReadyVoices();
    output.PlayVoice(1, home, 1.0f, false);
    output.PlayOneShot(home, 1.0f);
    const auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(output.Mixer(), nullptr);
    EXPECT_EQ(output.History().size(), 3U);
    EXPECT_FALSE(home->Ready()) << "a silent output makes no music";
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find("the game runs silent"), std::string::npos) << lines[0];
}

}  // namespace

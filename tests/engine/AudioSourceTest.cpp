#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/AudioStream.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "headless/HeadlessBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace engine {
namespace {

using testing::_;
using testing::Field;
using testing::FloatEq;
using testing::InSequence;
using testing::IsEmpty;
using testing::Ne;
using testing::SaveArg;

// The clip is silent, as the vector starts out as zeros; half a second gives half of kSampleRate
// samples.
std::shared_ptr<const AudioClip> ClipOfSeconds(const char* name, float seconds) {
    return std::make_shared<AudioClip>(name,
                                       std::vector<std::int16_t>(std::size_t(seconds * AudioClip::kSampleRate)));
}

// Sources on the headless backend, whose silent output records every sound started.
class AudioSourceHeadless : public testing::Test {
protected:
    // The engine is built on the backend, so the backend is declared first; it is then also
    // destroyed after the engine.
    headless::HeadlessBackend backend;
    Engine engine{backend};
    GameObject& speaker = engine.GetScene().CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    // A reference and not a copy, so sounds started later in a test show up in it.
    const std::vector<PlayRecord>& history = backend.Audio().History();

    // The tests count on 60 frames to the second: a clip of 0.5 s lasts 30 frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
};

TEST_F(AudioSourceHeadless, ClipPlaysForItsLengthInGameTime) {
    source.SetClip(ClipOfSeconds("Place", 0.5f));
    source.SetVolume(0.8f);
    Frames(1);
    source.Play();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].clip, "Place");
    EXPECT_FLOAT_EQ(history[0].volume, 0.8f);
    EXPECT_FALSE(history[0].oneShot);
    EXPECT_DOUBLE_EQ(history[0].time, Time::Now());

    EXPECT_TRUE(source.IsPlaying());
    Frames(29);  // 29 frames after the start: still sounding
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);  // half a second after the start: over
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceHeadless, LoopPlaysUntilStoppedAndPlayRestarts) {
    source.SetClip(ClipOfSeconds("Music", 0.5f));
    source.SetLoop(true);
    source.Play();
    // Five seconds, ten times the clip's length, so only the loop can keep it playing.
    Frames(300);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.SetLoop(false);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Two plays, two records: the rounds of the loop add none.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_DOUBLE_EQ(history[1].time, Time::Now());
}

TEST_F(AudioSourceHeadless, OneShotsScaleTheSourceVolumeAndLeaveTheVoiceAlone) {
    source.SetVolume(0.5f);
    // A one-shot sounds at the source's volume times its own scale: 0.5 * 0.4 = 0.2 here, and 0.5
    // * 1 = 0.5 for the next, which gives no scale.
    source.PlayOneShot(ClipOfSeconds("Click", 0.1f), 0.4f);
    source.PlayOneShot(ClipOfSeconds("Coin", 0.1f));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].clip, "Click");
    EXPECT_FLOAT_EQ(history[0].volume, 0.2f);
    EXPECT_TRUE(history[0].oneShot);
    EXPECT_EQ(history[1].clip, "Coin");
    EXPECT_FLOAT_EQ(history[1].volume, 0.5f);
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(source.RecentOneShots().size(), 2u) << "the source remembers its one-shots with their scales";
    EXPECT_EQ(source.RecentOneShots()[0].clip, "Click");
    // The source keeps the bare scale, 0.4, while the output's history holds the product, 0.2.
    EXPECT_FLOAT_EQ(source.RecentOneShots()[0].volumeScale, 0.4f);
    EXPECT_FLOAT_EQ(source.RecentOneShots()[1].volumeScale, 1.0f);
}

TEST_F(AudioSourceHeadless, WithoutAClipNothingPlaysAndNothingIsLogged) {
    Log::StartCapture();
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_THAT(Log::Captured(), IsEmpty());
    Log::StopCapture();
    EXPECT_THAT(history, IsEmpty());
    EXPECT_FALSE(source.IsPlaying());
}

// Lets a test state which output calls it expects. The voice calls carry a channel number as their
// first argument; one-shots have none.
class MockAudioOutput : public AudioOutput {
public:
    MOCK_METHOD(void, PlayVoice, (int, const std::shared_ptr<const AudioClip>&, float, bool), (override));
    MOCK_METHOD(void, SetVoiceVolume, (int, float), (override));
    MOCK_METHOD(void, StopVoice, (int), (override));
    MOCK_METHOD(void, PlayOneShot, (const std::shared_ptr<const AudioClip>&, float), (override));
};

// A fixed 60 Hz backend whose output is a mock, to see which voice each call addresses.
class MockAudioBackend final : public Backend {
public:
    // The constant step ties frames to game time: the quarter-second clip below lasts 15 frames.
    float NextFrameDelta() override { return 1.0f / 60.0f; }
    void PollEvents(Engine&, std::vector<PointerChange>&) override {}
    void Draw(Engine&) override {}
    AudioOutput& Audio() override { return audio; }
    bool OpenUrl(const std::string&) override { return false; }
    void Rumble(int, int) override {}

    // Strict, so a call that no expectation covers fails the test; that is how an unwanted
    // StopVoice or SetVoiceVolume is noticed.
    testing::StrictMock<MockAudioOutput> audio;
};

// Sources on the mock output, sharing one quarter-second clip. The backend comes before the engine
// so that the mock still exists when the engine's teardown stops the voices.
class AudioSourceVoices : public testing::Test {
protected:
    MockAudioBackend backend;
    Engine engine{backend};
    std::shared_ptr<const AudioClip> clip = ClipOfSeconds("Line", 0.25f);

    AudioSource& MakeSource(const char* name) {
        AudioSource& source = engine.GetScene().CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }
};

TEST_F(AudioSourceVoices, EachSourceDrivesItsOwnChannel) {
    AudioSource& first = MakeSource("First");
    AudioSource& second = MakeSource("Second");
    // SaveArg fills these with the numbers the sources pass to PlayVoice, so the test need not
    // know how channels are given out; -1 means not played yet.
    int firstChannel = -1;
    int secondChannel = -1;
    {
        InSequence order;
        EXPECT_CALL(backend.audio, PlayVoice(_, clip, FloatEq(1.0f), false)).WillOnce(SaveArg<0>(&firstChannel));
        EXPECT_CALL(backend.audio, PlayVoice(_, clip, FloatEq(1.0f), true)).WillOnce(SaveArg<0>(&secondChannel));
    }
    first.Play();
    second.SetLoop(true);
    second.Play();
    EXPECT_NE(firstChannel, secondChannel);

    // The expectation takes the channel's value at this moment, so it can be written only after
    // Play has filled it in.
    EXPECT_CALL(backend.audio, SetVoiceVolume(secondChannel, FloatEq(0.3f)));
    second.SetVolume(0.3f);
    // Without a stated count exactly one call is expected, so a second StopVoice from the repeated
    // Stop would fail.
    EXPECT_CALL(backend.audio, StopVoice(firstChannel));
    first.Stop();
    first.Stop();  // a stopped source has no voice to stop
    EXPECT_CALL(backend.audio, StopVoice(secondChannel));  // when the scene goes, with the engine
}

TEST_F(AudioSourceVoices, VolumeOfASilentSourceOnlyAppliesToTheNextPlay) {
    AudioSource& source = MakeSource("Quiet");
    // No voice is sounding, so nothing may reach the output here; the volume first appears in the
    // PlayVoice call.
    source.SetVolume(0.6f);
    int channel = -1;
    EXPECT_CALL(backend.audio, PlayVoice(_, clip, FloatEq(0.6f), false)).WillOnce(SaveArg<0>(&channel));
    source.Play();
    // 16 frames of 1/60 s are about 0.267 s, just past the clip's 0.25 s.
    for (int i = 0; i < 16; ++i) engine.RunFrame();  // the quarter-second clip has run out
    EXPECT_FALSE(source.IsPlaying());
    // The clip is over, so this must not send a SetVoiceVolume either.
    source.SetVolume(0.9f);
    // The mixer's clock may lag the game's, so the scene's teardown still silences the voice.
    EXPECT_CALL(backend.audio, StopVoice(channel));
}

TEST_F(AudioSourceVoices, DestroyingAPlayingSourceStopsItsVoice) {
    AudioSource& source = MakeSource("Doomed");
    int channel = -1;
    EXPECT_CALL(backend.audio, PlayVoice(_, clip, _, _)).WillOnce(SaveArg<0>(&channel));
    source.Play();
    EXPECT_CALL(backend.audio, StopVoice(channel));
    engine.GetScene().Destroy(source.GetGameObject());
    // Destroy takes effect at the end of a frame, so the voice is stopped in this one.
    engine.RunFrame();
    // Verifying here ties the stop to the object's destruction and not to the engine's teardown.
    // It also clears the expectation, so a second StopVoice at teardown would fail the strict
    // mock.
    testing::Mock::VerifyAndClearExpectations(&backend.audio);
}

}  // namespace
}  // namespace engine

namespace {

// A clip made on a worker: its samples come once the maker returns, and a clip dropped first stops the
// maker instead of waiting for it (a maker that ignored the request would hang this test).
TEST(AudioClipMadeLater, GivesTheMakersSamplesAndStopsTheMakerWhenDroppedEarly) {
    engine::AudioClip ready("ready", [](std::stop_token) { return std::vector<std::int16_t>(engine::AudioClip::kSampleRate, 7); });
    EXPECT_FLOAT_EQ(ready.Length(), 1.0f);
    EXPECT_EQ(ready.Samples().front(), 7);

    // Declared outside the block because the maker writes to it until the clip is gone.
    std::atomic<bool> stopped = false;
    {
        engine::AudioClip endless("endless", [&stopped](std::stop_token stop) {
            while (!stop.stop_requested()) std::this_thread::yield();
            stopped = true;
            return std::vector<std::int16_t>{};
        });
    }
    // The flag is already set when the block ends, so the clip's destructor does not return before
    // the maker has seen the request.
    EXPECT_TRUE(stopped);
}

}  // namespace

namespace {

// An on-demand clip makes nothing until it is asked, lets its samples go on release while keeping its
// length, and makes the same samples again when asked once more.
TEST(AudioClipMadeOnDemand, MakesWhenAskedAndAgainAfterARelease) {
    std::atomic<int> made = 0;
    const engine::AudioClip clip(
        "music",
        [&made](std::stop_token) {
            ++made;
            return std::vector<std::int16_t>(engine::AudioClip::kSampleRate / 2, 3);
        },
        engine::AudioClip::Making::OnDemand);
    EXPECT_TRUE(clip.OnDemand());
    EXPECT_FALSE(clip.Ready());
    EXPECT_EQ(made, 0);

    clip.Prepare();
    // Samples gives the result of the making that Prepare asked for; the count of 1 below shows
    // that the two calls share one run.
    EXPECT_EQ(clip.Samples().size(), std::size_t(engine::AudioClip::kSampleRate / 2));
    EXPECT_TRUE(clip.Ready());
    clip.Release();
    EXPECT_FALSE(clip.Ready());
    // The kept length answers this, half a second for half of kSampleRate samples, without another
    // run of the maker.
    EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
    EXPECT_EQ(made, 1);

    // Without a Prepare first, Samples has the maker run again by itself.
    EXPECT_EQ(clip.Samples().back(), 3);
    EXPECT_EQ(made, 2);

    const engine::AudioClip fixed("effect", std::vector<std::int16_t>(10, 1));
    // This clip was given its samples outright and has no maker to bring them back, so Release
    // must leave them.
    fixed.Release();
    EXPECT_TRUE(fixed.Ready());
    EXPECT_EQ(fixed.Samples().size(), 10u);
}

}  // namespace

namespace {

// A reader of the samples 0, 1, 2, ... of a clip of `size`.
class CountingStream final : public engine::AudioStream {
public:
    explicit CountingStream(std::size_t samples) : size(samples) {}
    void Read(std::span<std::int16_t> out) override {
        for (std::int16_t& sample : out) sample = next < size ? std::int16_t(next++) : std::int16_t(0);
    }
    void Rewind() override { next = 0; }
    std::size_t Size() const override { return size; }

private:
    std::size_t size;
    std::size_t next = 0;
};

// A streamed clip knows its length before it is prepared, is prepared once on a worker however often it is
// opened, gives each player a reader of its own, keeps its readers through a release, and reads whole
// into the same samples.
TEST(AudioClipStreamed, PreparesOnceAndOpensReadersOfItsOwn) {
    std::atomic<int> prepared = 0;
    const engine::AudioClip clip("piece", 300, [&prepared](std::stop_token) -> engine::AudioClip::Opener {
        ++prepared;
        return [] { return std::make_unique<CountingStream>(300); };
    });
    EXPECT_TRUE(clip.Streamed());
    EXPECT_FLOAT_EQ(clip.Length(), 300.0f / float(engine::AudioClip::kSampleRate));
    EXPECT_FALSE(clip.Ready());
    EXPECT_EQ(prepared, 0);

    const auto first = clip.Open();
    const auto second = clip.Open();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(clip.Ready());
    std::vector<std::int16_t> a(200), b(10);
    first->Read(a);
    clip.Release();
    second->Read(b);
    EXPECT_EQ(a[199], 199);
    EXPECT_EQ(b[9], 9) << "each reader reads from the start";
    first->Read(a);
    EXPECT_EQ(a[99], 299);
    EXPECT_EQ(a[100], 0) << "silence past the end";

    const auto& whole = clip.Samples();
    ASSERT_EQ(whole.size(), 300U);
    EXPECT_EQ(whole[299], 299);
    EXPECT_EQ(prepared, 1);

    const engine::AudioClip held("effect", std::vector<std::int16_t>(10, 1));
    EXPECT_FALSE(held.Streamed());
    EXPECT_EQ(held.Open(), nullptr);
}

}  // namespace

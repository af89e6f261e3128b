/*
 * Drives the sound manager through simulated time and judges it by the starts that the headless
 * audio records and by the source's volume. A test changes the home flag or a setting, runs one
 * frame so that the manager can notice, and takes the time of that frame as its zero. It then runs
 * on and compares the recorded starts with the expected delays. Since things happen on frame
 * boundaries, start times are allowed to be one and a half frames off.
 */
#include "audio/SoundManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "headless/HeadlessBackend.h"
#include "state/GameState.h"
#include "support/GameData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using state::GameState;

constexpr double kFrame = 1.0 / 60.0;

// The clip is a constant level of the given length, since the tests look at names, times and
// volumes and not at the sound itself. Half a second is half of kSampleRate in samples.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds) {
    return std::make_shared<engine::AudioClip>(
        name, std::vector<std::int16_t>(std::size_t(seconds * float(engine::AudioClip::kSampleRate)), 1000));
}

// A sound manager on its own object with its source, short stand-in clips, and a screen flag the test flips.
class SoundManagerTest : public ::testing::Test {
protected:
    const testing_support::TempFolder folderGuard{"sound"};
    const std::filesystem::path folder = folderGuard.Path();
    headless::HeadlessBackend backend;
    // Held by pointer so that it can be made after the game data is open and the random numbers
    // are seeded, and destroyed before the data is closed.
    std::unique_ptr<engine::Engine> engine;
    // Both pointers refer to components owned by the engine's scene, so they must not be used
    // after TearDown has reset the engine.
    engine::AudioSource* source = nullptr;
    audio::SoundManager* sounds = nullptr;
    bool home = true;

    void SetUp() override {
        testing_support::OpenGameData(folder);
        // A fixed seed set before the engine exists makes the choice of game tracks repeat from
        // run to run.
        engine::Random::Seed(7);
        engine = std::make_unique<engine::Engine>(backend);
        auto& object = engine->GetScene().CreateObject("services");
        source = &object.AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        sounds = &object.AddComponent<audio::SoundManager>();
        sounds->rotateCube = Clip("Turn", 0.2f);
        sounds->correctBlock = Clip("Place", 0.2f);
        sounds->deniedBlock = Clip("Refuse", 0.2f);
        sounds->clearSide = Clip("Clear", 0.2f);
        sounds->buttonSound = Clip("Button", 0.2f);
        sounds->homeBGM = Clip("Home", 5.0f);
        // The game tracks are short so that many of them follow each other within a few seconds of
        // simulated time.
        sounds->gameBGM1 = Clip("Game1", 0.5f);
        sounds->gameBGM2 = Clip("Game2", 0.5f);
        sounds->gameBGM3 = Clip("Game3", 0.5f);
        // The manager gets the address of the flag, so a test changes the screen by assigning to
        // `home`, and the manager can see it at the next frame.
        sounds->sceneIsHome = &home;
    }
    void TearDown() override {
        // The engine goes first, so that no component outlives the game state it reads.
        engine.reset();
        testing_support::CloseGameData();
    }
    void Seconds(double seconds) {
        // Stopping half a frame early keeps rounding in the summed time from adding or losing a
        // frame. For one second, 59 frames are still short of the mark and the sixtieth passes it.
        const double until = engine::Time::Now() + seconds - kFrame / 2;
        while (engine::Time::Now() < until) engine->RunFrame();
    }
    // The voice starts (not one-shots) of clips whose name begins with `prefix`, oldest first.
    std::vector<engine::PlayRecord> Voices(const std::string& prefix) {
        std::vector<engine::PlayRecord> found;
        // A search backwards from position 0 can match only at the start of the name, so "Game"
        // finds all three game tracks and not "Home". The records are copied and stay as they are
        // while the history grows.
        for (const auto& record : backend.Audio().History())
            if (!record.oneShot && record.clip.rfind(prefix, 0) == 0) found.push_back(record);
        return found;
    }
    // The source's volume every frame for `seconds`, as (time, volume).
    std::vector<std::pair<double, float>> SampleVolume(double seconds) {
        std::vector<std::pair<double, float>> samples;
        const double until = engine::Time::Now() + seconds - kFrame / 2;
        while (engine::Time::Now() < until) {
            // The volume is read after the frame has run, so each pair holds the value that was
            // set in the frame of that time.
            engine->RunFrame();
            samples.emplace_back(engine::Time::Now(), source->Volume());
        }
        return samples;
    }
};

TEST_F(SoundManagerTest, EffectsPlayOverTheMusicAtTheirScalesOnlyWhileEffectsAreOn) {
    struct Case {
        void (audio::SoundManager::*play)();
        const char* clip;
        float scale;
    };
    const Case cases[] = {{&audio::SoundManager::PlayRotateCube, "Turn", 0.5f},
                          {&audio::SoundManager::PlayCorrenctBlock, "Place", 0.3f},
                          {&audio::SoundManager::PlayDeniedBlock, "Refuse", 0.3f},
                          {&audio::SoundManager::PlayClearSide, "Clear", 0.3f},
                          {&audio::SoundManager::PlayButtonSound, "Button", 0.3f}};
    engine->RunFrame();
    Seconds(1.5);  // the home music is fading in: effects follow the source's current volume
    // Kept as a reference so that effects played later show up in it without asking again.
    const auto& history = backend.Audio().History();
    for (const Case& c : cases) {
        const float volume = source->Volume();
        // A volume well away from 0 and 1 makes the product telling: at 0.5 the turn sound must be
        // recorded at 0.25, while an effect that ignored the source's volume would give 0.5.
        ASSERT_GT(volume, 0.05f);
        ASSERT_LT(volume, 0.95f);
        // std::invoke, not (sounds->*c.play)(): GCC 12's vptr check misreads `this` in a member-pointer
        // call on a fixture member and calls the effect on a bogus object.
        std::invoke(c.play, sounds);
        ASSERT_FALSE(history.empty());
        EXPECT_TRUE(history.back().oneShot) << c.clip;
        EXPECT_EQ(history.back().clip, c.clip);
        EXPECT_FLOAT_EQ(history.back().volume, volume * c.scale) << c.clip;
        EXPECT_TRUE(source->IsPlaying()) << "the effect is mixed over the music, not in its place";
        engine->RunFrame();
    }

    GameState::SetEffectState(false);
    const std::size_t before = history.size();
    for (const Case& c : cases) std::invoke(c.play, sounds);
    // Half a second more is run before counting, so an effect that was merely delayed would be
    // caught too.
    Seconds(0.5);
    EXPECT_EQ(history.size(), before) << "no effect while effects are off";
    EXPECT_TRUE(source->IsPlaying()) << "the music does not depend on the effects setting";
    EXPECT_EQ(source->Clip(), sounds->homeBGM);
}

TEST_F(SoundManagerTest, MusicOffStopsNextFrameAndOnAgainStartsASecondLaterRisingFromSilence) {
    engine->RunFrame();
    // Four seconds cover the second of delay and the rise to full volume, and the home clip of
    // five seconds has not yet ended.
    Seconds(4.0);
    ASSERT_TRUE(source->IsPlaying());
    ASSERT_FLOAT_EQ(source->Volume(), 1.0f);

    GameState::SetBgmState(false);
    // No frame has run since the setting changed, so the music must still be playing here.
    EXPECT_TRUE(source->IsPlaying()) << "the setting is applied by the per-frame check";
    engine->RunFrame();
    EXPECT_FALSE(source->IsPlaying());
    Seconds(2.0);
    EXPECT_EQ(Voices("Home").size(), 1u) << "nothing restarts while music is off";

    GameState::SetBgmState(true);
    engine->RunFrame();
    // Taken after the frame in which the manager can first see the setting, so the one second of
    // delay counts from there.
    const double on = engine::Time::Now();
    const auto volume = SampleVolume(3.2);
    const auto starts = Voices("Home");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1].time, on + 1.0, 1.5 * kFrame);
    EXPECT_LT(starts[1].volume, 0.02f) << "the clip starts at silence";
    float previous = 0.0f;
    for (auto [time, value] : volume) {
        // Samples from before the new start belong to the silent wait and say nothing about the
        // rise.
        if (time < starts[1].time) continue;
        EXPECT_GE(value, previous) << "rising at " << time - on;
        previous = value;
        // The start is due at 1.0, so at 1.9 the rise has lasted 0.9 s and must still be below
        // 0.95. This rules out a jump to full volume or a much shorter fade.
        if (time < on + 1.9) {
            EXPECT_LT(value, 0.95f) << "still rising at " << time - on;
        }
    }
    EXPECT_FLOAT_EQ(volume.back().second, 1.0f) << "full three seconds after the switch";
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SoundManagerTest, LeavingHomeFadesOutOverASecondThenStartsARandomGameTrack) {
    engine->RunFrame();
    Seconds(4.0);
    home = false;
    engine->RunFrame();
    const double left = engine::Time::Now();
    const auto volume = SampleVolume(1.5);
    float previous = 1.0f;
    for (auto [time, value] : volume) {
        // Stops half a frame before the full second, where the next track starts and its volume no
        // longer belongs to the fade.
        if (time > left + 1.0 - kFrame / 2) break;
        EXPECT_LE(value, previous) << "falling at " << time - left;
        previous = value;
    }
    EXPECT_LT(previous, 0.02f) << "silent a second after the switch";
    // The sampling ends half a second after the first track is due, which is just one track's
    // length. A second one may have begun by then, so the start time is checked on the first and
    // the current clip on the last.
    const auto tracks = Voices("Game");
    ASSERT_FALSE(tracks.empty());
    EXPECT_NEAR(tracks[0].time, left + 1.0, 1.5 * kFrame);
    EXPECT_EQ(tracks[0].clip.size(), 5u) << tracks[0].clip;
    EXPECT_EQ(source->Clip()->Name(), tracks.back().clip);
}

TEST_F(SoundManagerTest, GameTracksFollowEachOtherAtOnceInRandomOrderUntilHomeOrMusicOff) {
    home = false;
    engine->RunFrame();
    // One second passes before the first track, then there is time for 24 tracks of half a second.
    // Asking for 20 leaves room for a late frame between tracks.
    Seconds(1.0 + 0.5 * 24);
    const auto tracks = Voices("Game");
    ASSERT_GE(tracks.size(), 20u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        names.insert(tracks[i].clip);
        if (i > 0) {
            // Half a second between starts is the length of a track, so there is neither a gap nor
            // a fade between them. The first track has no predecessor to compare with.
            EXPECT_NEAR(tracks[i].time - tracks[i - 1].time, 0.5, 1.5 * kFrame) << "track " << i;
        }
    }
    // The set drops repeats, so three names mean that each track was chosen at least once. The
    // order itself is left open, and a track may follow itself.
    EXPECT_EQ(names.size(), 3u) << "all three tracks come up";

    home = true;
    engine->RunFrame();
    const double back = engine::Time::Now();
    Seconds(2.0);
    // A track may still start in the very frame in which the return is noticed, but not in a later
    // one.
    EXPECT_LE(Voices("Game").back().time, back + kFrame / 2) << "no game track after the return home";
    const auto homes = Voices("Home");
    // The test began away from home, so the start after the return is the first of the home music.
    ASSERT_EQ(homes.size(), 1u);
    EXPECT_NEAR(homes[0].time, back + 1.0, 1.5 * kFrame);

    home = false;
    engine->RunFrame();
    Seconds(1.5);
    // Counted while a game track is due to be playing. The two seconds run after switching the
    // music off would hold four more tracks if the sequence went on.
    const std::size_t played = Voices("Game").size();
    GameState::SetBgmState(false);
    engine->RunFrame();
    EXPECT_FALSE(source->IsPlaying());
    Seconds(2.0);
    EXPECT_EQ(Voices("Game").size(), played) << "music off ends the game tracks";
}

}  // namespace

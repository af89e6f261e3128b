#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace assets {

// The game's sounds and music made in code. Each clip is made once per process, on its first request. An
// effect's samples are synthesised on a worker when it is first prepared or played; a piece of music is
// streamed, mixed from its score as it is read, after its loudness is measured on a worker when it is first
// prepared or played. They never differ from one making or reading to the next; every clip starts and ends
// at silence and peaks at -3 dBFS.
class SoundBank {
public:
    static constexpr int kGameTracks = 3;

    // A cube turn: a soft whoosh of noise whose band sweeps upwards.
    static std::shared_ptr<const engine::AudioClip> Turn();
    // A placed figure: a bright pluck over a short low thump.
    static std::shared_ptr<const engine::AudioClip> Place();
    // A refused figure: a dull low buzz that falls in pitch.
    static std::shared_ptr<const engine::AudioClip> Refuse();
    // A cleared face: a rising arpeggio of bell tones.
    static std::shared_ptr<const engine::AudioClip> Clear();
    // An interface button: a short click with a chime.
    static std::shared_ptr<const engine::AudioClip> Button();

    // The home screen's calm piece: F major at 72 beats a minute, held chords under a slow tune.
    static std::shared_ptr<const engine::AudioClip> HomeMusic();
    // The game screen's pieces, `track` 0 to 2: G major at 120 with arpeggios, A minor at 96 with off-beat
    // chords, D dorian at 140 with arpeggios and hi-hats.
    static std::shared_ptr<const engine::AudioClip> GameMusic(int track);
};

}  // namespace assets

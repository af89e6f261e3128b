#pragma once

#include "engine/Component.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AudioOutput;

// One voice: a clip with a volume that plays (once or looping) and stops, plus one-shots that play on top
// at a fraction of the volume. Whether it plays is known from game time, so headless runs agree.
class AudioSource : public Component {
public:
    // Takes the next free voice channel; every source keeps its own for its lifetime.
    AudioSource();

    // The clip that Play starts; without one Play does nothing.
    std::shared_ptr<const AudioClip> Clip() const { return clip; }
    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }

    float Volume() const { return volume; }
    // Changes the volume, also of the clip playing now.
    void SetVolume(float value);

    // Whether Play starts the clip looping.
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    // Plays the clip from its start.
    void Play();
    // Silences the voice; nothing happens when it was not started.
    void Stop();
    // True from Play until Stop, or until a clip that does not loop has run out.
    bool IsPlaying() const;

    // Plays `clip` once at volume times `volumeScale`, without interrupting the voice.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);

    // One one-shot this source played.
    struct OneShot {
        std::string clip;
        float volumeScale;
        double time;
    };
    // The last one-shots of this source, oldest first (at most kOneShotMemory).
    static constexpr std::size_t kOneShotMemory = 16;
    const std::deque<OneShot>& RecentOneShots() const { return recentOneShots; }

    // A destroyed source leaves no voice sounding.
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    double startedAt = 0.0;
    std::deque<OneShot> recentOneShots;
    AudioOutput* output = nullptr;  // where the voice was started; it outlives the scene's components
    int channel;
};

}  // namespace engine

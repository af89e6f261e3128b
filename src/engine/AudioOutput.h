#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// One sound that was started, as tests and the script runner see it.
struct PlayRecord {
    std::string clip;
    float volume;      // the volume it was played at (source volume times the one-shot's scale)
    bool oneShot;
    double time;       // game time when it started
};

// Where sounds go: the desktop backend mixes them, the headless one only records them.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts (or restarts) the looping or single voice of source `channel` with `clip`.
    virtual void PlayVoice(int channel, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    // Changes the volume of a playing voice.
    virtual void SetVoiceVolume(int channel, float volume) = 0;
    // Silences a voice.
    virtual void StopVoice(int channel) = 0;
    // Plays a clip once on a free mixing channel, not tied to a source.
    virtual void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) = 0;

    // Every sound started so far, oldest first (at most the last 64).
    const std::vector<PlayRecord>& History() const { return history; }

protected:
    // Remembers a started sound.
    void Record(PlayRecord record);

private:
    std::vector<PlayRecord> history;
};

// Plays nothing and records everything (headless runs, tests, and a desktop without a sound device).
class SilentAudioOutput final : public AudioOutput {
public:
    void PlayVoice(int channel, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void SetVoiceVolume(int, float) override {}
    void StopVoice(int) override {}
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) override;
};

}  // namespace engine

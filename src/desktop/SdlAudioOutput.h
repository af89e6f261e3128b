#pragma once

#include "engine/AudioOutput.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace desktop {

// Plays the game's sounds through SDL_mixer. Every audio source owns one mixer channel of its own, so
// its voice can be changed or stopped; one-shots share a pool of channels and the oldest gives way.
class SdlAudioOutput final : public engine::AudioOutput {
public:
    // Opens the sound device; nullptr, after one warning, when there is none (the game then runs silent).
    static std::unique_ptr<SdlAudioOutput> Open();

    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput() override;

    // Restarts the source's own channel with the clip (a null clip only stops it); looping repeats endlessly.
    void PlayVoice(int channel, const std::shared_ptr<const engine::AudioClip>& clip, float volume, bool loop) override;
    // Volume 0..1 of the source's channel, also while it plays.
    void SetVoiceVolume(int channel, float volume) override;
    // Silences the source's channel.
    void StopVoice(int channel) override;
    // Plays on a free pooled channel, or cuts the oldest one-shot when all are busy.
    void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volume) override;
    // Starts making the clips of voices played since the last call, and starts the voices whose clips are
    // made; call once per frame, before the frame is drawn.
    void StartReadyVoices();

private:
    // A clip in the device's format (`pcm` stays empty when the clip's own samples are in it); the clip is held
    // so that its address is never reused for another, and its samples outlive the chunk that plays them.
    struct Converted {
        std::shared_ptr<const engine::AudioClip> clip;
        // The clip's own samples when the chunk plays them: held here, they outlive a release of the clip.
        std::shared_ptr<const std::vector<std::int16_t>> samples;
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
        // Played as a one-shot once: its chunk may still be sounding on a pooled channel, so it stays.
        bool pooled = false;
    };

    SdlAudioOutput() = default;

    // The clip's chunk, converted on first use; nullptr for an empty clip or a failed conversion.
    Mix_Chunk* Chunk(const std::shared_ptr<const engine::AudioClip>& clip);
    // The mixer channel of the source's `channel`, added on first use.
    int VoiceChannel(int channel);
    // Starts the clip on mixer channel `mixer` at the volume already set there.
    void Start(int mixer, const std::shared_ptr<const engine::AudioClip>& clip, bool loop);
    // Forgets what the voice on mixer channel `mixer` played; an on-demand clip that no voice and no
    // one-shot plays any more loses its chunk and this output's hold on its samples, so music no longer
    // playing takes no memory once the clip has released them too.
    void LetGo(int mixer);

    int frequency = 0;
    std::uint16_t format = 0;
    int deviceChannels = 0;
    int mixerChannels = 0;
    std::unordered_map<const engine::AudioClip*, Converted> chunks;
    std::unordered_map<int, int> voices;
    // The clip each voice's mixer channel last started.
    std::unordered_map<int, const engine::AudioClip*> voiceClips;
    // A voice played before its clip was made: it starts once the clip is ready, rather than the game
    // waiting for a piece of music to be composed.
    struct Waiting {
        std::shared_ptr<const engine::AudioClip> clip;
        bool loop = false;
    };
    std::unordered_map<int, Waiting> waiting;
};

}  // namespace desktop

#pragma once

#include "desktop/MixerLibrary.h"
#include "desktop/StreamedVoice.h"
#include "engine/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

// Plays the game's sounds through SDL_mixer. Every audio source owns one mixer channel of its own, so
// its voice can be changed or stopped; one-shots share a pool of channels and the oldest gives way. Until
// the sound device is open every sound is recorded, voices wait to start with it and one-shots are not
// heard; without a device the game runs silent. A streamed clip (the music) is read as it plays, never held.
class SdlAudioOutput final : public engine::AudioOutput {
public:
    // An output with no device yet (OpenDevice opens it).
    SdlAudioOutput() = default;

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
    // Opens the mixer library and the sound device on the first call; false, after one warning on that
    // call, when there is none (the game then runs silent).
    bool OpenDevice();
    // Once the device is open: starts making the clips of voices played since the last call, and starts
    // the voices whose clips are made; call once per frame, before the frame is drawn.
    void StartReadyVoices();
    // The mixer's functions once the device is open, else null.
    const MixerLibrary::Calls* Mixer() const { return mix; }

private:
    // Gives up the device for this run after the one warning saying why and drops the voices waiting for it;
    // false, what OpenDevice then answers.
    bool RunSilent(const std::string& reason);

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

    // The clip's chunk, converted on first use; nullptr for an empty clip or a failed conversion.
    Mix_Chunk* Chunk(const std::shared_ptr<const engine::AudioClip>& clip);
    // The mixer channel of the source's `channel`, added on first use.
    int VoiceChannel(int channel);
    // Starts the clip on mixer channel `mixer` at the volume already set there.
    void Start(int mixer, const std::shared_ptr<const engine::AudioClip>& clip, bool loop);
    // Starts a streamed clip on mixer channel `mixer`, which is not playing: silence there, which the clip's
    // voice replaces as it is mixed.
    void StartStream(int mixer, const std::shared_ptr<const engine::AudioClip>& clip, bool loop);
    // Silences mixer channel `mixer` and drops the streamed voice it played, which the mixer no longer reads.
    void Halt(int mixer);
    // Forgets what the voice on mixer channel `mixer` played; an on-demand clip that no voice and no
    // one-shot plays any more loses its chunk and this output's hold on its samples, so music no longer
    // playing takes no memory once the clip has released them too.
    void LetGo(int mixer);

    // Set once the device is open; null before, and for good when it could not open.
    const MixerLibrary::Calls* mix = nullptr;
    bool deviceTried = false;
    int frequency = 0;
    std::uint16_t format = 0;
    int deviceChannels = 0;
    int mixerChannels = 0;
    std::unordered_map<const engine::AudioClip*, Converted> chunks;
    // What a channel playing a streamed clip plays under its voice: a short stretch of silence, repeated.
    std::vector<std::uint8_t> silencePcm;
    Mix_Chunk* silence = nullptr;
    // The voice of each mixer channel playing a streamed clip.
    std::unordered_map<int, std::unique_ptr<StreamedVoice>> streams;
    std::unordered_map<int, int> voices;
    // The clip each voice's mixer channel last started.
    std::unordered_map<int, const engine::AudioClip*> voiceClips;
    // A voice played before the device opened or its clip was made, by the source's channel: it starts once
    // both are there, rather than the game waiting for a piece of music to be prepared.
    struct Waiting {
        std::shared_ptr<const engine::AudioClip> clip;
        bool loop = false;
        float volume = 1.0f;
    };
    std::unordered_map<int, Waiting> waiting;
};

}  // namespace desktop

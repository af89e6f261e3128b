/*
 * Turns play, stop and volume requests into SDL_mixer calls. PlayVoice starts a clip at once or
 * leaves it in `waiting`, which StartReadyVoices empties as clips become ready; PlayOneShot takes
 * a channel from a tagged pool. Ordinary clips become cached chunks, while streamed ones play a
 * silent chunk that a StreamedVoice overwrites as an effect. `mix` stays null until OpenDevice
 * succeeds, and the public methods check it before touching the mixer. A channel is halted before
 * its voice or samples go, since the mixer reads both while it plays.
 */
#include "desktop/SdlAudioOutput.h"

#include "engine/AudioClip.h"
#include "engine/AudioStream.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace desktop {
namespace {

constexpr int kOneShotChannels = 16;
constexpr int kOneShotTag = 1;
// Frames of the silence a streamed voice is written over: a few mixer buffers.
constexpr std::size_t kSilenceFrames = 4096;

// The clamp matters below zero too: SDL_mixer takes a negative volume as a question and leaves the
// channel as it was. A volume of 0.5 gives 64 of 128.
int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * float(MIX_MAX_VOLUME))); }

}  // namespace

bool SdlAudioOutput::OpenDevice() {
    // Later calls repeat the first answer; a device that failed to open is not tried again.
    if (deviceTried) return mix != nullptr;
    deviceTried = true;
    std::string problem;
    const MixerLibrary::Calls* calls = MixerLibrary::Open(problem);
    if (calls == nullptr) return RunSilent(problem);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return RunSilent(SDL_GetError());
    // Every clip of the game is one channel of 16-bit samples at kSampleRate: a mixer of that very format
    // plays the clips' own samples with no converted copy (the music alone is many megabytes), and SDL
    // spreads the one channel over the speakers.
    if (calls->openAudio(engine::AudioClip::kSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        // Copied before the subsystem shuts down, which may replace SDL's error text.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return RunSilent(reason);
    }
    mix = calls;
    // The device may differ from what was asked for, so Chunk and StartStream convert to the
    // values reported here.
    mix->querySpec(&frequency, &format, &deviceChannels);
    mixerChannels = mix->allocateChannels(kOneShotChannels);
    // The pool is channels 0 to 15. Channels that VoiceChannel adds later carry no tag, so a
    // one-shot never cuts a voice.
    mix->groupChannels(0, mixerChannels - 1, kOneShotTag);
    // For 16-bit mono this is 4096 * 2 * 1 = 8192 bytes. Unsigned 8-bit samples rest at 0x80, not
    // at zero.
    silencePcm.assign(kSilenceFrames * std::size_t(SDL_AUDIO_BITSIZE(format) / 8) * std::size_t(deviceChannels),
                      std::uint8_t(SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80));
    // The chunk points into `silencePcm` without copying it, so the vector must not be resized
    // while the chunk exists.
    silence = mix->quickLoadRaw(silencePcm.data(), std::uint32_t(silencePcm.size()));
    engine::Log::Info("Audio: {} Hz, {} channels, format 0x{:x}", frequency, deviceChannels, format);
    return true;
}

bool SdlAudioOutput::RunSilent(const std::string& reason) {
    waiting.clear();
    engine::Log::Warning("No audio device ({}); the game runs silent", reason);
    return false;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (mix == nullptr) return;
    // Halting every channel (-1) comes first: the streamed voices and sample buffers are destroyed
    // only after this body, and by then nothing reads them.
    mix->haltChannel(-1);
    for (auto& [clip, converted] : chunks)
        if (converted.chunk != nullptr) mix->freeChunk(converted.chunk);
    if (silence != nullptr) mix->freeChunk(silence);
    mix->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::Chunk(const std::shared_ptr<const engine::AudioClip>& clip) {
    auto found = chunks.find(clip.get());
    if (found != chunks.end()) return found->second.chunk;

    // The entry is made before the work, so an empty or failed clip is remembered with a null
    // chunk and is neither retried nor warned about again while the entry lasts.
    Converted& converted = chunks[clip.get()];
    converted.clip = clip;
    const auto shared = clip->SharedSamples();
    const auto& samples = *shared;
    if (samples.empty()) return nullptr;
    if (format == AUDIO_S16SYS && deviceChannels == 1 && frequency == engine::AudioClip::kSampleRate) {
        // The mixer only reads the buffer; the samples, held in `converted`, outlive the chunk.
        converted.samples = shared;
        auto* pcm = reinterpret_cast<std::uint8_t*>(const_cast<std::int16_t*>(samples.data()));
        converted.chunk = mix->quickLoadRaw(pcm, std::uint32_t(samples.size() * sizeof(std::int16_t)));
        if (converted.chunk == nullptr)
            engine::Log::Warning("Cannot load the sound {}: {}", clip->Name(), Mix_GetError());
        return converted.chunk;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, engine::AudioClip::kSampleRate, format, std::uint8_t(deviceChannels),
                          frequency) < 0) {
        engine::Log::Warning("Cannot convert the sound {} for the device: {}", clip->Name(), SDL_GetError());
        return nullptr;
    }
    cvt.len = int(samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer needs room for the largest intermediate result, not
    // just for the input.
    converted.pcm.resize(std::size_t(cvt.len) * std::size_t(cvt.len_mult));
    std::memcpy(converted.pcm.data(), samples.data(), std::size_t(cvt.len));
    cvt.buf = converted.pcm.data();
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        engine::Log::Warning("Cannot convert the sound {} for the device: {}", clip->Name(), SDL_GetError());
        return nullptr;
    }
    converted.pcm.resize(cvt.needed != 0 ? std::size_t(cvt.len_cvt) : std::size_t(cvt.len));
    // The conversion's room (len_mult times the input) is not kept past it.
    converted.pcm.shrink_to_fit();
    // Loaded only after the last resize, because the chunk keeps the pointer and a later
    // reallocation would leave it dangling.
    converted.chunk = mix->quickLoadRaw(converted.pcm.data(), std::uint32_t(converted.pcm.size()));
    if (converted.chunk == nullptr)
        engine::Log::Warning("Cannot load the sound {}: {}", clip->Name(), Mix_GetError());
    return converted.chunk;
}

int SdlAudioOutput::VoiceChannel(int channel) {
    // The next free index equals the current count: with 16 pooled channels the first source gets
    // channel 16 and the mixer grows to 17.
    auto [found, added] = voices.try_emplace(channel, mixerChannels);
    if (added) mixerChannels = mix->allocateChannels(mixerChannels + 1);
    return found->second;
}

void SdlAudioOutput::LetGo(int mixer) {
    auto played = voiceClips.find(mixer);
    if (played == voiceClips.end()) return;
    const engine::AudioClip* clip = played->second;
    // Erased before the search below, so that this voice does not count as another user of the
    // clip.
    voiceClips.erase(played);
    for (const auto& [other, otherClip] : voiceClips)
        if (otherClip == clip) return;
    auto found = chunks.find(clip);
    if (found == chunks.end() || found->second.pooled || !found->second.clip->OnDemand()) return;
    // Freeing the chunk halts any channel still on it before the samples go.
    if (found->second.chunk != nullptr) mix->freeChunk(found->second.chunk);
    chunks.erase(found);
}

void SdlAudioOutput::PlayVoice(int channel, const std::shared_ptr<const engine::AudioClip>& clip, float volume,
                               bool loop) {
    // A new request replaces one still waiting, which would otherwise start over it later.
    waiting.erase(channel);
    if (mix != nullptr) {
        const int mixer = VoiceChannel(channel);
        Halt(mixer);
        // The same clip again keeps its samples: letting them go would only make them anew.
        const auto played = voiceClips.find(mixer);
        if (played == voiceClips.end() || played->second != clip.get()) LetGo(mixer);
    }
    if (!clip) return;
    Record({clip->Name(), volume, false, engine::Time::Now()});
    if (mix == nullptr) {
        // Kept only while the device may still open; after a failed attempt nothing would ever
        // start it.
        if (!deviceTried) waiting[channel] = {clip, loop, volume};
        return;
    }
    const int mixer = VoiceChannel(channel);
    voiceClips[mixer] = clip.get();
    mix->volume(mixer, MixerVolume(volume));
    // A cached chunk is enough even if the clip itself is not ready, since the cache entry holds
    // the samples it plays.
    if (chunks.contains(clip.get()) || clip->Ready()) {
        Start(mixer, clip, loop);
        return;
    }
    // Made from the next frame on (StartReadyVoices), so that making it never competes with the drawing of
    // the frame that asked for it.
    waiting[channel] = {clip, loop, volume};
}

void SdlAudioOutput::Start(int mixer, const std::shared_ptr<const engine::AudioClip>& clip, bool loop) {
    if (clip->Streamed()) {
        StartStream(mixer, clip, loop);
        return;
    }
    if (Mix_Chunk* chunk = Chunk(clip))
        if (mix->playChannel(mixer, chunk, loop ? -1 : 0) < 0)
            engine::Log::Warning("Cannot play the sound {}: {}", clip->Name(), Mix_GetError());
}

void SdlAudioOutput::StartStream(int mixer, const std::shared_ptr<const engine::AudioClip>& clip, bool loop) {
    std::unique_ptr<engine::AudioStream> stream = clip->Open();
    if (!stream || silence == nullptr) return;
    auto voice = std::make_unique<StreamedVoice>(std::move(stream), loop, frequency, format, deviceChannels);
    if (!voice->Usable()) {
        engine::Log::Warning("Cannot convert the sound {} for the device: {}", clip->Name(), SDL_GetError());
        return;
    }
    // An effect left on a channel that never played is dropped before its voice is.
    mix->unregisterAllEffects(mixer);
    StreamedVoice* playing = voice.get();
    // Moving the pointer leaves the voice at the same address, so `playing` stays valid for the
    // effect.
    streams[mixer] = std::move(voice);
    // Rounded up so the silence covers the whole clip: 20000 bytes over 8192 of silence gives 3
    // rounds. The mixer counts repeats after the first playing, hence 2 is passed below.
    const auto rounds = int((playing->DeviceBytes() + silencePcm.size() - 1) / silencePcm.size());
    // Registering an effect reports failure as 0, unlike playChannel, which reports it as a
    // negative number.
    if (mix->registerEffect(mixer, &StreamedVoice::Fill, nullptr, playing) == 0 ||
        mix->playChannel(mixer, silence, loop ? -1 : std::max(rounds - 1, 0)) < 0) {
        engine::Log::Warning("Cannot play the sound {}: {}", clip->Name(), Mix_GetError());
        // The effect goes before the voice it points to is destroyed.
        mix->unregisterAllEffects(mixer);
        streams.erase(mixer);
    }
}

void SdlAudioOutput::Halt(int mixer) {
    // Halting drops the channel's effect under the mixer's lock: the voice is read no more.
    mix->haltChannel(mixer);
    streams.erase(mixer);
}

void SdlAudioOutput::StartReadyVoices() {
    if (mix == nullptr) return;
    // A voice whose clip is not ready stays in the map and is asked again on the next call; a
    // started one is erased, even if starting it failed.
    std::erase_if(waiting, [this](auto& item) {
        const Waiting& voice = item.second;
        voice.clip->Prepare();
        if (!voice.clip->Ready()) return false;
        const int mixer = VoiceChannel(item.first);
        voiceClips[mixer] = voice.clip.get();
        mix->volume(mixer, MixerVolume(voice.volume));
        Start(mixer, voice.clip, voice.loop);
        return true;
    });
}

void SdlAudioOutput::SetVoiceVolume(int channel, float volume) {
    // StartReadyVoices sets the channel's volume from the waiting entry, so changing the channel
    // alone would be undone when the voice starts.
    if (auto voice = waiting.find(channel); voice != waiting.end()) voice->second.volume = volume;
    if (mix != nullptr) mix->volume(VoiceChannel(channel), MixerVolume(volume));
}

void SdlAudioOutput::StopVoice(int channel) {
    waiting.erase(channel);
    if (mix == nullptr) return;
    const int mixer = VoiceChannel(channel);
    Halt(mixer);
    // Only after the halt, as this may free the samples the channel was playing.
    LetGo(mixer);
}

void SdlAudioOutput::PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    if (!clip) return;
    Record({clip->Name(), volume, true, engine::Time::Now()});
    if (mix == nullptr) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return;
    // Marked before playing, so that LetGo keeps the chunk when a voice using the same clip ends.
    chunks[clip.get()].pooled = true;
    int mixer = mix->groupAvailable(kOneShotTag);
    if (mixer < 0) mixer = mix->groupOldest(kOneShotTag);
    if (mixer < 0) return;
    mix->volume(mixer, MixerVolume(volume));
    if (mix->playChannel(mixer, chunk, 0) < 0)
        engine::Log::Warning("Cannot play the sound {}: {}", clip->Name(), Mix_GetError());
}

}  // namespace desktop

/*
 * Drives one output voice per source, addressed by a channel number. Play remembers the output it
 * used, and SetVolume and Stop reach the voice through that pointer, which is set whenever playing
 * is true. No end-of-clip signal comes back; IsPlaying works it out from elapsed game time.
 */
#include "engine/AudioSource.h"

#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {
namespace {
int nextChannel = 0;
}  // namespace

AudioSource::AudioSource() : channel(nextChannel++) {}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (IsPlaying()) output->SetVoiceVolume(channel, volume);
}

void AudioSource::Play() {
    if (!clip) return;
    output = &Engine::Current().Audio();
    output->PlayVoice(channel, clip, volume, loop);
    playing = true;
    startedAt = Time::Now();
}

void AudioSource::Stop() {
    // Tests the flag, not IsPlaying, so a clip that has run out still gets its StopVoice.
    if (!playing) return;
    playing = false;
    output->StopVoice(channel);
}

bool AudioSource::IsPlaying() const {
    return playing && clip && (loop || Time::Now() - startedAt < double(clip->Length()));
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    Engine::Current().Audio().PlayOneShot(oneShot, volume * volumeScale);
    recentOneShots.push_back({oneShot->Name(), volumeScale, Time::Now()});
    if (recentOneShots.size() > kOneShotMemory) recentOneShots.pop_front();
}

}  // namespace engine

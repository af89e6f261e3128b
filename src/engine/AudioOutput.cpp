/*
 * Keeps a short history of started sounds, which the silent output fills instead of playing
 * anything.
 */
#include "engine/AudioOutput.h"

#include "engine/AudioClip.h"
#include "engine/Time.h"

namespace engine {

void AudioOutput::Record(PlayRecord record) {
    constexpr std::size_t kKept = 64;
    // The oldest record goes before the new one is added, so the history never exceeds 64.
    if (history.size() == kKept) history.erase(history.begin());
    history.push_back(std::move(record));
}

void SilentAudioOutput::PlayVoice(int, const std::shared_ptr<const AudioClip>& clip, float volume, bool) {
    if (clip) Record({clip->Name(), volume, false, Time::Now()});
}

void SilentAudioOutput::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (clip) Record({clip->Name(), volume, true, Time::Now()});
}

}  // namespace engine

#include "engine/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> clipSamples)
    : name(std::move(clipName)), samples(std::move(clipSamples)) {}

}  // namespace engine

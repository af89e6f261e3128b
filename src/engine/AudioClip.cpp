#include "engine/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> clipSamples) : name(std::move(clipName)) {
    std::promise<std::vector<std::int16_t>> ready;
    ready.set_value(std::move(clipSamples));
    samples = ready.get_future().share();
}

AudioClip::AudioClip(std::string clipName, std::function<std::vector<std::int16_t>()> make)
    : name(std::move(clipName)), samples(std::async(std::launch::async, std::move(make)).share()) {}

}  // namespace engine

#include "engine/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> clipSamples) : name(std::move(clipName)) {
    std::promise<std::vector<std::int16_t>> ready;
    ready.set_value(std::move(clipSamples));
    samples = ready.get_future().share();
}

AudioClip::AudioClip(std::string clipName, std::function<std::vector<std::int16_t>(std::stop_token)> make)
    : name(std::move(clipName)) {
    std::promise<std::vector<std::int16_t>> ready;
    samples = ready.get_future().share();
    worker = std::jthread([make = std::move(make), ready = std::move(ready)](std::stop_token stop) mutable {
        ready.set_value(make(stop));
    });
}

}  // namespace engine

/*
 * Sums two overlapping, decaying sine notes into 16-bit samples and wraps them in a new clip on
 * each call.
 */
#include "scene/Sounds.h"

#include "engine/AudioClip.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace scene {

std::shared_ptr<const engine::AudioClip> Sounds::ButtonChime() {
    constexpr int rate = engine::AudioClip::kSampleRate;
    constexpr float length = 0.22f;
    const int count = int(length * float(rate));
    std::vector<std::int16_t> samples(std::size_t(count), 0);
    // Two sine notes a fifth apart (A5, E6), each with a fast attack and an exponential decay.
    const float notes[2] = {880.0f, 1318.5f};
    const float starts[2] = {0.0f, 0.06f};
    for (int i = 0; i < count; ++i) {
        float t = float(i) / float(rate);
        float value = 0.0f;
        for (int n = 0; n < 2; ++n) {
            float local = t - starts[n];
            // Before its start a note has negative local time, which would turn the attack ramp
            // negative and make the exponential grow.
            if (local < 0) continue;
            float envelope = std::min(1.0f, local / 0.004f) * std::exp(-local * 22.0f);
            value += 0.35f * envelope * std::sin(glm::two_pi<float>() * notes[n] * local);
        }
        // Each note stays within 0.35, so the sum stays within 0.7 and the sample within about
        // 22937, which fits 16 bits without clamping.
        samples[std::size_t(i)] = std::int16_t(std::lround(value * 32767.0f));
    }
    return std::make_shared<engine::AudioClip>("button", std::move(samples));
}

}  // namespace scene

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound made by the game: mono 16-bit samples at a fixed rate.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<std::int16_t> samples);

    const std::string& Name() const { return name; }
    const std::vector<std::int16_t>& Samples() const { return samples; }

    // Length in seconds.
    float Length() const { return float(samples.size()) / float(kSampleRate); }

private:
    std::string name;
    std::vector<std::int16_t> samples;
};

}  // namespace engine

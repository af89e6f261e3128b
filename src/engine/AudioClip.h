#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A sound made by the game: mono 16-bit samples at a fixed rate, never changed once made.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<std::int16_t> samples);

    // A clip whose samples `make` computes on a worker thread, so that long pieces of music do not hold
    // up the start of the game; asking for the samples or the length waits until they are ready. A clip
    // destroyed before they are ready asks `make` to stop through its token (what it returns then is
    // dropped), so quitting early never waits for a whole piece.
    AudioClip(std::string name, std::function<std::vector<std::int16_t>(std::stop_token)> make);

    const std::string& Name() const { return name; }
    const std::vector<std::int16_t>& Samples() const { return samples.get(); }

    // Length in seconds.
    float Length() const { return float(Samples().size()) / float(kSampleRate); }

private:
    std::string name;
    std::shared_future<std::vector<std::int16_t>> samples;
    // Last, so that it stops and joins before the rest goes.
    std::jthread worker;
};

}  // namespace engine

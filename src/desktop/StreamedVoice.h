#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class AudioStream;
}

namespace desktop {

// One playing of a streamed clip on a mixer channel: the channel plays silence, and this voice, as the
// channel's effect, puts the clip's samples in its place as the mixer asks for them (on the mixer's thread),
// so only a mixer buffer of the clip is ever made at a time. A looping voice starts again at the clip's end,
// another is silent after it. Samples are converted when the device's format is not the clips' own.
class StreamedVoice {
public:
    // A voice reading `stream` for a device of that format.
    StreamedVoice(std::unique_ptr<engine::AudioStream> stream, bool loop, int frequency, std::uint16_t format,
                  int channels);
    StreamedVoice(const StreamedVoice&) = delete;
    StreamedVoice& operator=(const StreamedVoice&) = delete;
    ~StreamedVoice();

    // False when the device's format cannot be converted to (the voice then plays nothing).
    bool Usable() const { return usable; }

    // About how many bytes of the device's format the clip takes.
    std::size_t DeviceBytes() const;

    // The mixer's effect callback: writes the next `length` bytes of the voice `data` over `samples`.
    static void Fill(int channel, void* samples, int length, void* data);

private:
    // The clip's next samples, from its start again after its end when looping, else silence there.
    void Read(std::span<std::int16_t> out);
    void Fill(std::uint8_t* samples, std::size_t length);

    std::unique_ptr<engine::AudioStream> stream;
    bool loop;
    std::size_t position = 0;
    // Null when the device plays the clips' format as it is.
    SDL_AudioStream* converter = nullptr;
    bool usable = true;
    int deviceFrequency;
    std::size_t deviceFrameBytes;
    std::vector<std::int16_t> source;
};

}  // namespace desktop

/*
 * Supplies a streamed clip to the mixer one buffer at a time. The static Fill passes the mixer's
 * request to the voice in `data`, whose Read writes straight into the buffer or feeds an SDL
 * converter first. The read position and the converter's leftover data carry over between calls,
 * so consecutive buffers join up.
 */
#include "desktop/StreamedVoice.h"

#include "engine/AudioClip.h"
#include "engine/AudioStream.h"

#include <algorithm>

namespace desktop {
namespace {
// Samples of the clip read at a time while converting.
constexpr std::size_t kConvertedRead = 1024;
}  // namespace

StreamedVoice::StreamedVoice(std::unique_ptr<engine::AudioStream> reader, bool looping, int frequency,
                             std::uint16_t format, int channels)
    : stream(std::move(reader)), loop(looping), deviceFrequency(frequency),
      deviceFrameBytes(std::size_t(SDL_AUDIO_BITSIZE(format) / 8) * std::size_t(channels)) {
    // No converter is needed here, and `usable` keeps its initial true.
    if (format == AUDIO_S16SYS && channels == 1 && frequency == engine::AudioClip::kSampleRate) return;
    converter = SDL_NewAudioStream(AUDIO_S16SYS, 1, engine::AudioClip::kSampleRate, format, std::uint8_t(channels),
                                   frequency);
    usable = converter != nullptr;
}

StreamedVoice::~StreamedVoice() {
    if (converter != nullptr) SDL_FreeAudioStream(converter);
}

std::size_t StreamedVoice::DeviceBytes() const {
    // At twice the clip's rate, 1000 samples become 2000 frames, or 8000 bytes in 16-bit stereo.
    const double frames = double(stream->Size()) * double(deviceFrequency) / double(engine::AudioClip::kSampleRate);
    return std::size_t(frames) * deviceFrameBytes;
}

void StreamedVoice::Fill(int /*channel*/, void* samples, int length, void* data) {
    static_cast<StreamedVoice*>(data)->Fill(static_cast<std::uint8_t*>(samples), std::size_t(length));
}

void StreamedVoice::Fill(std::uint8_t* samples, std::size_t length) {
    if (converter == nullptr) {
        // The device's format is the clips' own: 16-bit samples, written straight into the mixer's buffer.
        Read({reinterpret_cast<std::int16_t*>(samples), length / sizeof(std::int16_t)});
        return;
    }
    source.resize(kConvertedRead);
    // Read pads with silence past the end, so a finished clip still feeds the converter.
    while (SDL_AudioStreamAvailable(converter) < int(length)) {
        Read(source);
        if (SDL_AudioStreamPut(converter, source.data(), int(source.size() * sizeof(std::int16_t))) != 0) break;
    }
    const int got = SDL_AudioStreamGet(converter, samples, int(length));
    // A failed get returns -1, and the whole buffer is then cleared.
    std::fill(samples + std::max(got, 0), samples + length, std::uint8_t(0));
}

void StreamedVoice::Read(std::span<std::int16_t> out) {
    const std::size_t size = stream->Size();
    while (!out.empty()) {
        if (position == size) {
            // The size check keeps an empty looping clip from rewinding forever.
            if (!loop || size == 0) {
                std::fill(out.begin(), out.end(), std::int16_t(0));
                return;
            }
            stream->Rewind();
            position = 0;
        }
        // With 100 samples wanted and 30 left, this takes 30, and a looping voice reads the other
        // 70 after rewinding.
        const std::size_t taken = std::min(out.size(), size - position);
        stream->Read(out.first(taken));
        position += taken;
        out = out.subspan(taken);
    }
}

}  // namespace desktop

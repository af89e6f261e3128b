#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// The samples of a clip read in order, a piece at a time, so that a long clip is never held whole. One
// reader belongs to one player and is read by one thread at a time (a mixer's, while it plays).
class AudioStream {
public:
    virtual ~AudioStream() = default;

    // Fills `out` with the next samples; past the clip's end they are zero.
    virtual void Read(std::span<std::int16_t> out) = 0;

    // Reads from the clip's first sample again.
    virtual void Rewind() = 0;

    // The clip's samples in all.
    virtual std::size_t Size() const = 0;
};

}  // namespace engine

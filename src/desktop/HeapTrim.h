#pragma once

#include <cstdint>

namespace desktop {

// Gives the pages of blocks freed inside the heap back to the system every few seconds while the picture
// keeps moving (a still picture has the backend trim at once): glibc keeps them otherwise, and what the start
// made and freed (the scene's build, the shaders' compilation, pictures painted on workers) would stay
// resident under a home screen whose cube never stops turning.
class HeapTrim {
public:
    static constexpr double kSeconds = 5.0;

    // After a frame drawn at `now` (in ticks, `frequency` of them a second): trims once kSeconds have passed
    // since the first frame or the last trim.
    void AfterFrame(std::uint64_t now, std::uint64_t frequency);

private:
    std::uint64_t last = 0;
    bool started = false;
};

}  // namespace desktop

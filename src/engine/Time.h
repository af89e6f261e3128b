#pragma once

#include <cstdint>

namespace engine {

// Frame time as the game sees it; written only by the frame loop, which gets it from the backend.
class Time {
public:
    // Game time of this frame in seconds: the clock's start plus the length of every frame so far. A double,
    // so that a 1/60 s frame still moves it after centuries; a float would stop after about six days.
    static double Now() { return now; }

    // Length of this frame in seconds.
    static float DeltaTime() { return deltaTime; }

    // Number of the current frame; the first frame is 1.
    static std::uint64_t FrameCount() { return frameCount; }

    // Advances to the next frame of length `dt`.
    static void BeginFrame(float dt) {
        deltaTime = dt;
        now += dt;
        ++frameCount;
    }

    // Back to before the first frame (a new engine), with the clock reading `start` seconds.
    static void Reset(double start) {
        now = start;
        deltaTime = 0.0f;
        frameCount = 0;
    }

private:
    static inline double now = 0.0;
    static inline float deltaTime = 0.0f;
    static inline std::uint64_t frameCount = 0;
};

}  // namespace engine

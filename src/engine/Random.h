#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace engine {

// The one random source of the game; seeded once so that a seeded run replays exactly.
class Random {
public:
    // Restarts the sequence from `seed`.
    static void Seed(std::uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);

    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

    // Uniform float in [0, 1].
    static float Value();

    // A uniformly distributed point inside the sphere of radius 1.
    static glm::vec3 InsideUnitSphere();

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine

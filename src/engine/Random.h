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

    // A seed for a random source of its own (one that stands in for an outside service's chances), made
    // from the last Seed and `purpose` without drawing from the game's sequence: a seeded run replays that
    // source too, and the moments it draws at cannot change what the game draws.
    static std::uint64_t SeedFor(std::uint64_t purpose);

private:
    static std::mt19937_64& Engine();
    static std::uint64_t& LastSeed();
};

}  // namespace engine

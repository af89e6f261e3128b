/*
 * Serves the game's random draws from one shared 64-bit Mersenne Twister. Each draw advances it,
 * so the order of calls decides the results; Seed restarts it and records the seed, from which
 * SeedFor mixes a value without advancing it.
 */
#include "engine/Random.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr std::uint64_t kFirstSeed = 0x5158F01D;
}  // namespace

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(kFirstSeed);
    return engine;
}

std::uint64_t& Random::LastSeed() {
    static std::uint64_t seed = kFirstSeed;
    return seed;
}

void Random::Seed(std::uint64_t seed) {
    LastSeed() = seed;
    Engine().seed(seed);
}

std::uint64_t Random::SeedFor(std::uint64_t purpose) {
    // SplitMix64's finaliser: nearby seeds and purposes give unrelated results.
    std::uint64_t z = LastSeed() ^ (purpose * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The standard distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or
    // 2. The check above guarantees that the subtraction cannot overflow.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

glm::vec3 Random::InsideUnitSphere() {
    // Rejection sampling keeps the distribution uniform in volume.
    for (;;) {
        // About 52% of the cube lies inside the sphere, so a point takes roughly two tries on
        // average and a varying number of draws.
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine

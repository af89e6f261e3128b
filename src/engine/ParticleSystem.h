#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// One live particle, in world space.
struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 color;
    float size;
    float age;
    float lifetime;
};

// Emits short-lived glowing points from its transform's position; simulated on the game clock and drawn
// additively by the backend.
class ParticleSystem : public Component {
public:
    // Emission settings.
    float duration = 1.0f;         // seconds of one emission cycle
    bool loop = false;             // start the next cycle when one ends
    float rate = 40.0f;            // particles per second during a cycle
    int burst = 0;                 // particles emitted at once when a cycle starts
    float lifetime = 0.8f;         // seconds a particle lives
    float speed = 120.0f;          // start speed, world units per second
    float size = 12.0f;            // world units
    float radius = 10.0f;          // particles start inside a sphere of this radius
    glm::vec3 gravity{0.0f, -200.0f, 0.0f};
    glm::vec4 startColor{1.0f, 0.9f, 0.5f, 1.0f};
    glm::vec4 endColor{1.0f, 0.4f, 0.1f, 0.0f};

    // Starts emitting (and the systems of the children too, when asked).
    void Play(bool withChildren = true);
    // Stops emitting; live particles fade out on their own.
    void Stop(bool withChildren = true);
    // True while emitting or while particles are alive.
    bool IsPlaying() const;
    // Removes every live particle.
    void Clear() { particles.clear(); }

    // The live particles, oldest first, for drawing.
    const std::vector<Particle>& Particles() const { return particles; }

    // Ages and moves the particles, removes the dead ones, then emits what the cycle owes.
    void Update() override;

private:
    // Starts a cycle of this system alone: the burst, then the rate.
    void StartCycle();
    // Emits `count` particles from the transform's world position.
    void Emit(int count);

    std::vector<Particle> particles;
    bool emitting = false;
    float cycleTime = 0.0f;
    int cycleEmitted = 0;  // particles emitted by the rate in this cycle, so that rounding never drifts
};

}  // namespace engine

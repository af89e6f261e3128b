#include "engine/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A uniformly distributed unit vector; points too near the centre have no usable direction.
glm::vec3 RandomDirection() {
    for (;;) {
        glm::vec3 p = Random::InsideUnitSphere();
        float length = glm::length(p);
        if (length > 1e-3f) return p / length;
    }
}

// Applies `action` to this system alone or to it and every system below its object.
template <typename Action> void ForSystems(ParticleSystem& self, bool withChildren, Action action) {
    if (!withChildren) {
        action(self);
        return;
    }
    for (auto* system : self.GetGameObject().GetComponentsInChildren<ParticleSystem>()) action(*system);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) { s.StartCycle(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) { s.emitting = false; });
}

bool ParticleSystem::IsPlaying() const { return emitting || !particles.empty(); }

void ParticleSystem::StartCycle() {
    emitting = true;
    cycleTime = 0.0f;
    cycleEmitted = 0;
    Emit(burst);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = GetTransform().Position();
    for (int i = 0; i < count; ++i)
        particles.push_back({origin + Random::InsideUnitSphere() * radius, RandomDirection() * speed, startColor,
                             size, 0.0f, lifetime});
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    for (auto& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color = glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting) return;
    cycleTime += dt;
    // The rate's count is taken from the time into the cycle, so a cycle always emits rate * duration.
    auto emitUpTo = [this](float t) {
        const int due = int(std::floor(rate * std::min(t, duration)));
        Emit(due - cycleEmitted);
        cycleEmitted = std::max(cycleEmitted, due);
    };
    emitUpTo(cycleTime);
    while (emitting && cycleTime >= duration) {
        if (!loop || duration <= 0.0f) {
            emitting = false;
            break;
        }
        const float overflow = cycleTime - duration;
        StartCycle();
        cycleTime = overflow;
        emitUpTo(cycleTime);
    }
}

}  // namespace engine

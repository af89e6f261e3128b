#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Component;
class Light;
class MeshRenderer;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace desktop {

// The one list of what a frame of the scene draws: its renderers, cameras, particle systems and lights,
// and which of them are shown. The renderer draws from it and the frame record records from it, so a
// frame is never drawn from anything the record did not look at.
class SceneContents {
public:
    // Finds the scene's drawable components again when its structure changed since the last call;
    // looking at every component of every object each frame would cost more than drawing.
    void Refresh(const engine::Scene& scene);

    // Whether the component takes part in this frame's picture.
    static bool Shown(const engine::Component& component);

    const std::vector<const engine::MeshRenderer*>& Renderers() const { return renderers; }
    const std::vector<const engine::Camera*>& Cameras() const { return cameras; }
    const std::vector<const engine::ParticleSystem*>& Particles() const { return particles; }
    const std::vector<const engine::Light*>& Lights() const { return lights; }

private:
    std::vector<const engine::MeshRenderer*> renderers;
    std::vector<const engine::Camera*> cameras;
    std::vector<const engine::ParticleSystem*> particles;
    std::vector<const engine::Light*> lights;
    // The scene revision the lists belong to.
    std::uint64_t collected = ~std::uint64_t(0);
};

}  // namespace desktop

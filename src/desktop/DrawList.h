#pragma once

#include "desktop/PixelRegion.h"

#include "engine/MeshRenderer.h"
#include "engine/Screen.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Engine;
class Graphic;
class Light;
class MaterialProperties;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace desktop {

// The one list of what a frame draws, gathered once per frame: every shown camera, light, renderer and
// particle as the values drawing reads, and the interface's graphics in drawing order. The GL renderer
// draws from nothing else and the frame record records all of it, so a frame can never show something the
// record did not look at.
class DrawList {
public:
    // A shown camera, in order of depth.
    struct Camera {
        engine::ScreenRect rect;
        // The viewport in whole pixels, rounded as it is drawn.
        PixelRegion viewport;
        glm::mat4 view;
        glm::mat4 projection;
        glm::vec3 position;
        float depth;
        bool clears;
        glm::vec4 background;
    };

    // A shown light; the scene is lit by the first.
    struct Light {
        glm::quat rotation;
        glm::vec3 color;
        float intensity;
        glm::vec3 ambient;
    };

    // A shown renderer with its pose in the world.
    struct Renderer {
        glm::mat4 model;
        engine::Mesh mesh;
        engine::Shader shader;
        engine::Sides sides;
        const engine::MaterialProperties* properties;
    };

    // One live particle of a shown system.
    struct Particle {
        glm::vec3 position;
        glm::vec4 color;
        float size;
    };

    // Replaces the list with what the engine's scene and interface show now.
    void Gather(engine::Engine& engine);

    const std::vector<Camera>& Cameras() const { return cameras; }
    const std::vector<Light>& Lights() const { return lights; }
    const std::vector<Renderer>& Renderers() const { return renderers; }
    const std::vector<Particle>& Particles() const { return particles; }
    const std::vector<engine::Graphic*>& Graphics() const { return graphics; }

private:
    // Finds the scene's drawable components again when its structure changed since the last call;
    // looking at every component of every object each frame would cost more than drawing.
    void FindComponents(const engine::Scene& scene);

    // The scene's drawable components, shown or not, as last found.
    std::vector<const engine::MeshRenderer*> rendererComponents;
    std::vector<const engine::Camera*> cameraComponents;
    std::vector<const engine::ParticleSystem*> particleComponents;
    std::vector<const engine::Light*> lightComponents;
    // The scene revision the components belong to.
    std::uint64_t found = ~std::uint64_t(0);

    // This frame's list; the vectors keep their capacity between frames.
    std::vector<Camera> cameras;
    std::vector<Light> lights;
    std::vector<Renderer> renderers;
    std::vector<Particle> particles;
    std::vector<engine::Graphic*> graphics;
};

}  // namespace desktop

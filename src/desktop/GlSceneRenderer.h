#pragma once

#include "desktop/GlMesh.h"
#include "desktop/GlProgram.h"

#include "desktop/GlApi.h"
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace desktop {

class GlTextureCache;

// Draws the 3D part of a frame: every active camera in order of depth, each with the opaque renderers,
// then the transparent ones back to front, then the additive ones and the particles. All GL objects are
// made once in Initialise; a frame only fills buffers that already exist.
class GlSceneRenderer {
public:
    explicit GlSceneRenderer(GlTextureCache& textures);
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;
    ~GlSceneRenderer();

    // Compiles the programs and uploads the meshes; false (after logging what failed) when a program fails.
    bool Initialise();

    // Draws every camera of the scene into its viewport of the current framebuffer.
    void Draw(const engine::Scene& scene);

private:
    // A program of one shader kind with the locations of the uniforms the kinds may use (-1 when unused).
    struct Surface {
        GlProgram program;
        GLint model = -1, normalMatrix = -1, viewProjection = -1, cameraPosition = -1;
        GLint lightDirection = -1, lightColor = -1, ambient = -1;
        GLint color = -1, emission = -1, emissionMap = -1, tint = -1, falloff = -1, dissolve = -1, dissolveEdge = -1;
        bool Build(const char* name, const std::string& fragmentSource, const char* vertexSource = nullptr);
    };

    // A renderer as this frame draws it, its pose computed once for every camera.
    struct Item {
        const engine::MeshRenderer* renderer;
        glm::mat4 model;
        glm::mat3 normalMatrix;
        bool mirrored;  // the pose flips handedness, so front faces wind the other way
        float depth;    // distance along the current camera's view axis
    };

    // One corner of a particle's camera-facing square.
    struct ParticleVertex {
        glm::vec3 center;
        glm::vec2 corner;
        float size;
        glm::vec4 color;
    };

    void Gather(const engine::Scene& scene);
    // Finds the scene's drawable components again when its structure changed since the last frame.
    void Collect(const engine::Scene& scene);
    void DrawCamera(const engine::Camera& camera);
    void BeginSurface(const Surface& surface, const glm::mat4& viewProjection, glm::vec3 cameraPosition) const;
    void DrawItem(const Item& item);
    // True when `b` can be drawn in the same instanced call as the tile `a`.
    static bool SameTileRun(const Item& a, const Item& b);
    // Draws the tiles opaque[begin, end), which share mesh, sides, handedness and emission map, in one call.
    void DrawTiles(std::size_t begin, std::size_t end);
    void DrawParticles(const glm::mat4& view, const glm::mat4& projection) const;
    Surface& SurfaceFor(const engine::MeshRenderer& renderer);

    GlTextureCache& textures;
    std::array<GlMesh, 4> meshes;
    Surface lit;  // also draws Transparent, with blending
    Surface unlit;
    Surface dissolve;
    Surface additive;
    Surface glazed;
    GlProgram particleProgram;
    GLint particleView = -1;
    GLint particleProjection = -1;
    GLuint particleArray = 0;
    GLuint particleBuffer = 0;
    // The per-copy records of the instanced tiles, refilled for every run.
    GLuint instanceBuffer = 0;
    std::vector<GlInstance> instances;

    // Every renderer, camera, particle system and light of the scene as of scene revision `collected`;
    // looking at every component of every object each frame would cost more than drawing.
    std::vector<const engine::MeshRenderer*> allRenderers;
    std::vector<const engine::Camera*> allCameras;
    std::vector<const engine::ParticleSystem*> allParticles;
    std::vector<const engine::Light*> allLights;
    std::uint64_t collected = ~std::uint64_t(0);
    // Gathered each frame; the vectors keep their capacity between frames.
    std::vector<const engine::Camera*> cameras;
    std::vector<Item> opaque;
    std::vector<Item> transparent;
    std::vector<Item> additiveItems;
    std::vector<ParticleVertex> particleVertices;
    glm::vec3 towardsLight{0.0f};
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambient{0.0f};

    // Bindings made by the current pass, to skip repeating them.
    const Surface* boundSurface = nullptr;
    const GlMesh* boundMesh = nullptr;
    GLuint boundTexture = 0;
    bool boundMirrored = false;
};

}  // namespace desktop

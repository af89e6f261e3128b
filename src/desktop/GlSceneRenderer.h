#pragma once

#include "desktop/DrawList.h"
#include "desktop/GlMesh.h"
#include "desktop/GlProgram.h"
#include "desktop/PixelRegion.h"

#include "desktop/GlApi.h"
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

class GlTextureCache;

// Draws the 3D part of a frame from its draw list: every shown camera in order of depth, each with the opaque renderers,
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

    // Draws every camera of `list` into its viewport of the current framebuffer, inside `clip` only; the
    // framebuffer holds the drawable's rows from `below` up (a band of it), so everything is drawn that much lower.
    void Draw(const DrawList& list, const PixelRegion& clip, int below = 0);

private:
    // A program of one shader kind with the locations of the uniforms the kinds may use (-1 when unused).
    // It is compiled when first drawn with (or by Initialise for the kinds the first screen shows): each
    // program costs the driver some 2 MB and the start its compile time, and some kinds are rarely drawn.
    struct Surface {
        GlProgram program;
        GLint model = -1, normalMatrix = -1, viewProjection = -1, cameraPosition = -1;
        GLint lightDirection = -1, lightColor = -1, ambient = -1;
        GLint color = -1, emission = -1, emissionMap = -1, tint = -1, falloff = -1, dissolve = -1, dissolveEdge = -1;
        const char* name = nullptr;
        const std::string* fragmentSource = nullptr;
        const char* vertexSource = nullptr;
        enum class State { Unbuilt, Built, Failed } state = State::Unbuilt;
        // Whether the program is usable, building it first when it was not built yet (a failure, logged, is final).
        bool Ready();
    };

    // A renderer of the list as this frame draws it, its normals' matrix computed once for every camera.
    struct Item {
        const DrawList::Renderer* renderer;
        glm::mat3 normalMatrix;
        bool mirrored;  // the pose flips handedness, so front faces wind the other way
        float depth;    // distance of its origin along the current camera's view axis
    };

    // One corner of a particle's camera-facing square.
    struct ParticleVertex {
        glm::vec3 center;
        glm::vec2 corner;
        float size;
        glm::vec4 color;
    };

    // Sorts the list's renderers into this frame's passes and takes its light and particles.
    void Sort(const DrawList& list);
    void DrawCamera(const DrawList::Camera& camera, const PixelRegion& clip, int below);
    // Sets the camera's viewport and clears it within `clip`, `below` rows lower; false when none of it lies there.
    bool ClearViewport(const DrawList::Camera& camera, const PixelRegion& clip, int below) const;
    // Gives every built program the camera's view and the light, and forgets the last pass's bindings.
    void BeginPass(const DrawList::Camera& camera);
    void BeginSurface(const Surface& surface, const glm::mat4& viewProjection, glm::vec3 cameraPosition) const;
    // Orders the opaque renderers for the camera: by their bindings, then nearest first.
    void SortOpaque(const DrawList::Camera& camera);
    void DrawOpaque();
    void DrawItem(const Item& item);
    // Puts the surface's program in use, building it first; false when it cannot be built.
    bool UseSurface(Surface& surface);
    void BindMesh(engine::Mesh shape);
    void Mirror(bool mirrored);
    void BindTexture(GLuint texture);
    // Gives the renderer's material values to its surface's program.
    void SetMaterial(const Surface& surface, const DrawList::Renderer& renderer);
    // True when `b` can be drawn in the same instanced call as the tile `a`.
    static bool SameTileRun(const Item& a, const Item& b);
    // Draws the tiles opaque[begin, end), which share mesh, sides, handedness and emission map, in one call.
    void DrawTiles(std::size_t begin, std::size_t end);
    void DrawParticles(const glm::mat4& view, const glm::mat4& projection);
    Surface& SurfaceFor(engine::Shader shader);

    GlTextureCache& textures;
    std::array<GlMesh, 4> meshes;
    Surface lit;  // also draws Transparent, with blending
    Surface unlit;
    Surface dissolve;
    Surface additive;
    Surface glazed;
    GlProgram particleProgram;
    Surface::State particlesState = Surface::State::Unbuilt;
    // Whether the particle program is usable, building it on first use.
    bool ParticlesReady();
    GLint particleView = -1;
    GLint particleProjection = -1;
    GLuint particleArray = 0;
    GLuint particleBuffer = 0;
    // The per-copy records of the instanced tiles, refilled for every run.
    GLuint instanceBuffer = 0;
    std::vector<GlInstance> instances;

    // Sorted each frame; the vectors keep their capacity between frames.
    std::vector<Item> opaque;
    std::vector<Item> transparent;
    std::vector<Item> additiveItems;
    std::vector<ParticleVertex> particleVertices;
    glm::vec3 towardsLight{0.0f};
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambient{0.0f};

    // The camera being drawn, for a program first built in the middle of its pass.
    glm::mat4 passViewProjection{1.0f};
    glm::vec3 passCameraPosition{0.0f};
    // Bindings made by the current pass, to skip repeating them.
    const Surface* boundSurface = nullptr;
    const GlMesh* boundMesh = nullptr;
    GLuint boundTexture = 0;
    bool boundMirrored = false;
};

}  // namespace desktop

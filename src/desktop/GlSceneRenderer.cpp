/*
 * Draws a frame's renderers and particles for each camera, using a small set of shader programs.
 * Draw has Sort split the list into opaque, transparent and additive items and pick the light,
 * then DrawCamera clears the viewport and draws those groups in that order, particles last. Tiles
 * go out in instanced runs, everything else one item at a time. The members whose names begin with
 * "bound" remember the GL state of the current pass to skip repeated changes, so BeginPass has to
 * reset them for each camera. Initialise must succeed before the first Draw, with the context
 * current.
 */
#include "desktop/GlSceneRenderer.h"

#include "desktop/GlShapes.h"
#include "desktop/GlTextureCache.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <tuple>

namespace desktop {
namespace {
const std::string kColor = "_Color";
const std::string kEmissionColor = "_EmissionColor";
const std::string kEmissionMap = "_EmissionMap";
const std::string kTintColor = "_TintColor";
const std::string kDissolve = "_Dissolve";
const std::string kDissolveEdgeColor = "_DissolveEdgeColor";

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kDefaultDissolveEdge{1.0f, 0.55f, 0.15f, 1.0f};

// The light of a scene without a Light: from above left, in front of the viewer.
const glm::vec3 kDefaultLightTravel = glm::normalize(glm::vec3(0.35f, -0.6f, 0.7f));
constexpr glm::vec3 kDefaultLightColor{1.0f};
constexpr glm::vec3 kDefaultAmbient{0.35f};

// Names and types of the outputs must match the inputs in kSurfaceHeader, or the programs do not
// link. The normal has its own matrix because u_Model would tilt it off the surface under uneven
// scaling.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_ViewProjection;
out vec3 v_WorldPosition;
out vec3 v_ObjectPosition;
out vec3 v_Normal;
out vec2 v_Uv;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_ObjectPosition = a_Position;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv;
    gl_Position = u_ViewProjection * world;
}
)";

// The tiles are drawn many at once: each copy brings its model matrix, colour and emission.
const char* const kGlazedVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in mat4 a_Model;
layout(location = 7) in vec4 a_Color;
layout(location = 8) in vec4 a_Emission;
layout(location = 9) in mat3 a_NormalMatrix;
uniform mat4 u_ViewProjection;
out vec3 v_WorldPosition;
out vec3 v_ObjectPosition;
out vec3 v_Normal;
out vec2 v_Uv;
flat out vec4 v_Color;
flat out vec4 v_Emission;
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_ObjectPosition = a_Position;
    v_Normal = a_NormalMatrix * a_Normal;
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Emission = a_Emission;
    gl_Position = u_ViewProjection * world;
}
)";

// Strings at namespace scope are initialised from top to bottom, so this and the shared pieces
// must stay above the sources that join them. The version line has to come first in each joined
// source.
const std::string kSurfaceHeader = R"(#version 330 core
in vec3 v_WorldPosition;
in vec3 v_ObjectPosition;
in vec3 v_Normal;
in vec2 v_Uv;
out vec4 o_Color;
)";

// Shared by the lit kinds: Lambert diffuse with ambient and a soft Blinn specular highlight. Faces seen from
// behind (two-sided quads) are lit as their front.
const std::string kLighting = R"(
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
vec3 Shade(vec3 albedo) {
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toCamera = normalize(u_CameraPosition - v_WorldPosition);
    float diffuse = max(dot(n, u_LightDirection), 0.0);
    vec3 halfway = normalize(u_LightDirection + toCamera);
    float specular = diffuse > 0.0 ? 0.25 * pow(max(dot(n, halfway), 0.0), 24.0) : 0.0;
    return albedo * (u_Ambient + u_LightColor * diffuse) + u_LightColor * specular;
}
)";

// An alpha of 0.2 with a strongest emission channel of 0.5 gives a cover of 0.65, so the blending
// in DrawCamera keeps 35% of what lies behind.
const std::string kLitFragment = kSurfaceHeader + kLighting + R"(
uniform vec4 u_Color;
uniform vec4 u_Emission;
uniform sampler2D u_EmissionMap;
void main() {
    // Premultiplied: a see-through body still glows at full strength with its emission, and a glowing
    // surface hides what lies behind it as much as it glows.
    vec3 emission = u_Emission.rgb * texture(u_EmissionMap, v_Uv).rgb;
    float cover = max(u_Color.a, clamp(1.3 * max(emission.r, max(emission.g, emission.b)), 0.0, 1.0));
    o_Color = vec4(Shade(u_Color.rgb) * u_Color.a + emission, cover);
}
)";

// A tile (drawn instanced, its colour and emission per copy): its own colour shows flat (lit only enough to tell its sides from its face) and never lets through what
// lies behind it; "_Color" is a clear glaze over it, its alpha the strength of the glaze's shine and rim.
const std::string kGlazedFragment = kSurfaceHeader + R"(
flat in vec4 v_Color;
flat in vec4 v_Emission;
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform sampler2D u_EmissionMap;
void main() {
    vec3 n = normalize(v_Normal);
    vec3 toCamera = normalize(u_CameraPosition - v_WorldPosition);
    float facing = max(dot(n, toCamera), 0.0);
    float diffuse = max(dot(n, u_LightDirection), 0.0);
    vec3 own = v_Emission.rgb * texture(u_EmissionMap, v_Uv).rgb * min(1.0, 0.45 + 0.75 * facing + 0.2 * diffuse);
    vec3 halfway = normalize(u_LightDirection + toCamera);
    // The powers multiplied out: a software renderer computes pow() through a logarithm and an exponential
    // for every pixel of every tile.
    float h2 = max(dot(n, halfway), 0.0);
    h2 *= h2;
    float h16 = h2 * h2;
    h16 *= h16;
    h16 *= h16;
    float rim = 1.0 - facing;
    float shine = 0.3 * (h16 * h16 * h16) + 0.12 * (rim * rim * rim);
    o_Color = vec4(own + v_Color.rgb * v_Color.a * shine, 1.0);
}
)";

const std::string kUnlitFragment = kSurfaceHeader + R"(
uniform vec4 u_Color;
void main() { o_Color = u_Color; }
)";

// Value noise in the object's own space, so the pattern stays on the object while it moves. A fragment
// goes when its noise is below the dissolve threshold and glows in the edge colour just above it.
const std::string kDissolveFragment = kSurfaceHeader + kLighting + R"(
uniform vec4 u_Color;
uniform vec4 u_DissolveEdge;
uniform float u_Dissolve;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
void main() {
    const float edge = 0.08;
    vec3 p = v_ObjectPosition * 5.0;
    float n = 0.65 * Noise(p) + 0.35 * Noise(p * 2.13 + 7.1);
    n = clamp((n - 0.2) / 0.6, 0.0, 0.999);
    float cut = clamp(u_Dissolve, 0.0, 1.0) * (1.0 + edge);
    if (n < cut - edge) discard;
    vec3 color = Shade(u_Color.rgb);
    if (n < cut) color = mix(color, u_DissolveEdge.rgb, smoothstep(cut, cut - 0.5 * edge, n));
    o_Color = vec4(color, u_Color.a);
}
)";

// Glow: the tint, brightest in the middle of a quad and fading to nothing at its inscribed circle.
const std::string kGlow = R"(
float Glow(vec2 uv) {
    float g = 1.0 - smoothstep(0.0, 1.0, length(uv - 0.5) * 2.0);
    return g * g;
}
)";

// u_Falloff chooses between the flat tint (0) and the round glow (1). Halfway from the middle to
// the circle Glow gives 0.25: the smoothstep is 0.5 there, and its complement is squared. The
// strength is multiplied in here since the blending adds the colour as it comes.
const std::string kAdditiveFragment = kSurfaceHeader + kGlow + R"(
uniform vec4 u_Tint;
uniform float u_Falloff;
void main() {
    float f = mix(1.0, Glow(v_Uv), u_Falloff);
    o_Color = vec4(u_Tint.rgb * u_Tint.a * f, 1.0);
}
)";

// Particles are squares around their centres in view space, so they always face the camera.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Center;
layout(location = 1) in vec2 a_Corner;
layout(location = 2) in float a_Size;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 view = u_View * vec4(a_Center, 1.0);
    view.xy += a_Corner * a_Size;
    gl_Position = u_Projection * view;
    v_Uv = a_Corner + 0.5;
    v_Color = a_Color;
}
)";

const std::string kParticleFragment = "#version 330 core\n" + kGlow + R"(
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = vec4(v_Color.rgb * v_Color.a * Glow(v_Uv), 1.0); }
)";

// Two triangles per particle, as they are drawn without indices. The corners lie half a side from
// the centre, so a size of 2 reaches 1 unit each way, and adding 0.5 in the shader makes them
// texture coordinates from 0 to 1.
constexpr std::array<glm::vec2, 6> kParticleCorners{{
    {-0.5f, -0.5f},
    {0.5f, -0.5f},
    {0.5f, 0.5f},
    {-0.5f, -0.5f},
    {0.5f, 0.5f},
    {-0.5f, 0.5f},
}};

// Chooses the kinds that write depth and are drawn without blending. Sort puts a kind that is
// neither listed here nor Transparent among the additive items, so a new opaque shader has to be
// added here.
bool IsOpaque(engine::Shader shader) {
    return shader == engine::Shader::Lit || shader == engine::Shader::Unlit || shader == engine::Shader::Dissolve ||
           shader == engine::Shader::Glazed;
}
}  // namespace

// Builds the program on first use and remembers the outcome. Initialise must have set the name and
// sources before; a null vertexSource means the shared vertex shader.
bool GlSceneRenderer::Surface::Ready() {
    if (state != State::Unbuilt) return state == State::Built;
    // Set before the attempt, so that a shader which fails is neither compiled nor logged again in
    // every frame.
    state = State::Failed;
    if (!program.Build(name, vertexSource ? vertexSource : kSurfaceVertex, fragmentSource->c_str())) return false;
    // Every surface asks for the full set; a program without a given uniform gets -1, and setting
    // that does nothing, so BeginSurface needs no cases per kind.
    model = program.Uniform("u_Model");
    normalMatrix = program.Uniform("u_NormalMatrix");
    viewProjection = program.Uniform("u_ViewProjection");
    cameraPosition = program.Uniform("u_CameraPosition");
    lightDirection = program.Uniform("u_LightDirection");
    lightColor = program.Uniform("u_LightColor");
    ambient = program.Uniform("u_Ambient");
    color = program.Uniform("u_Color");
    emission = program.Uniform("u_Emission");
    emissionMap = program.Uniform("u_EmissionMap");
    tint = program.Uniform("u_Tint");
    falloff = program.Uniform("u_Falloff");
    dissolve = program.Uniform("u_Dissolve");
    dissolveEdge = program.Uniform("u_DissolveEdge");
    program.Use();
    glUniform1i(emissionMap, 0);
    state = State::Built;
    return true;
}

bool GlSceneRenderer::ParticlesReady() {
    if (particlesState != Surface::State::Unbuilt) return particlesState == Surface::State::Built;
    particlesState = Surface::State::Failed;
    if (!particleProgram.Build("particles", kParticleVertex, kParticleFragment.c_str())) return false;
    particleView = particleProgram.Uniform("u_View");
    particleProjection = particleProgram.Uniform("u_Projection");
    particlesState = Surface::State::Built;
    return true;
}

GlSceneRenderer::GlSceneRenderer(GlTextureCache& textureCache) : textures(textureCache) {}

GlSceneRenderer::~GlSceneRenderer() {
    if (particleArray != 0) glDeleteVertexArrays(1, &particleArray);
    if (particleBuffer != 0) glDeleteBuffers(1, &particleBuffer);
    if (instanceBuffer != 0) glDeleteBuffers(1, &instanceBuffer);
}

// Describes the surfaces, compiles the three needed at once and makes the buffers. Unlit, dissolve
// and the particles compile when first drawn, and a failure there only leaves their items out.
bool GlSceneRenderer::Initialise() {
    const auto define = [](Surface& surface, const char* name, const std::string& fragment, const char* vertex) {
        surface.name = name;
        // Keeps the address, not a copy: the argument must be one of the constants above, not a
        // temporary string.
        surface.fragmentSource = &fragment;
        surface.vertexSource = vertex;
    };
    define(lit, "lit", kLitFragment, nullptr);
    define(unlit, "unlit", kUnlitFragment, nullptr);
    define(glazed, "glazed", kGlazedFragment, kGlazedVertex);
    define(dissolve, "dissolve", kDissolveFragment, nullptr);
    define(additive, "additive", kAdditiveFragment, nullptr);
    // The kinds of the home screen's cube; a shader that does not compile here is found at the start.
    if (!lit.Ready() || !glazed.Ready() || !additive.Ready()) return false;

    meshes[std::size_t(engine::Mesh::Cube)].Upload(GlShapes::Cube());
    meshes[std::size_t(engine::Mesh::RoundedCube)].Upload(GlShapes::RoundedCube());
    meshes[std::size_t(engine::Mesh::Quad)].Upload(GlShapes::Quad());
    meshes[std::size_t(engine::Mesh::Sphere)].Upload(GlShapes::Sphere());

    // One record to begin with, so that the instance attributes always read a buffer with storage.
    glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // kGlazedVertex reads these fields as a_Model (locations 3 to 6, one per column), a_Color (7),
    // a_Emission (8) and a_NormalMatrix (9 to 11).
    const GlInstance first{glm::mat4(1.0f), glm::vec4(1.0f), glm::vec4(0.0f), glm::mat3(1.0f)};
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(GlInstance)), &first, GL_STREAM_DRAW);
    // The attributes refer to the buffer object, not to its present storage, so DrawTiles can
    // replace the data without attaching it again.
    for (const GlMesh& mesh : meshes) mesh.AttachInstances(instanceBuffer);

    glGenVertexArrays(1, &particleArray);
    glGenBuffers(1, &particleBuffer);
    glBindVertexArray(particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    GlFloatAttribute(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, center));
    GlFloatAttribute(1, 2, sizeof(ParticleVertex), offsetof(ParticleVertex, corner));
    GlFloatAttribute(2, 1, sizeof(ParticleVertex), offsetof(ParticleVertex, size));
    GlFloatAttribute(3, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, color));
    glBindVertexArray(0);
    return true;
}

// Runs once per Draw and serves every camera; only the depths are filled in later, per camera.
// Items point at the list's renderers, so the list must not change until Draw returns.
void GlSceneRenderer::Sort(const DrawList& list) {
    opaque.clear();
    transparent.clear();
    additiveItems.clear();
    particleVertices.clear();
    for (const DrawList::Renderer& renderer : list.Renderers()) {
        // The determinant is the volume scale: a uniform scale of 0.00005 gives about 1.25e-13 and
        // is dropped. So is a scale of 0 along a single axis, which would leave the normal matrix
        // without an inverse.
        const float determinant = glm::determinant(glm::mat3(renderer.model));
        if (std::abs(determinant) < 1e-12f) continue;  // scaled to nothing: nothing to see
        // A negative determinant, as from a scale of (-1, 1, 1), turns the winding of the
        // triangles around; Mirror makes up for it.
        const Item item{&renderer, glm::inverseTranspose(glm::mat3(renderer.model)), determinant < 0.0f, 0.0f};
        if (IsOpaque(renderer.shader))
            opaque.push_back(item);
        else if (renderer.shader == engine::Shader::Transparent)
            transparent.push_back(item);
        else
            additiveItems.push_back(item);
    }
    for (const DrawList::Particle& p : list.Particles())
        for (glm::vec2 corner : kParticleCorners) particleVertices.push_back({p.position, corner, p.size, p.color});
    if (!list.Lights().empty()) {
        // Only the first light counts. It shines along its own +z and the shaders want the way
        // back to it: without rotation towardsLight is (0, 0, -1).
        const DrawList::Light& light = list.Lights().front();
        towardsLight = -glm::normalize(light.rotation * glm::vec3(0.0f, 0.0f, 1.0f));
        lightColor = light.color * light.intensity;
        ambient = light.ambient;
    } else {
        towardsLight = -kDefaultLightTravel;
        lightColor = kDefaultLightColor;
        ambient = kDefaultAmbient;
    }
}

// `below` is the drawable's row that lies at row 0 of the bound framebuffer. The list is sorted
// and the particles uploaded once for all cameras. It ends with culling, depth test and scissor
// off for the drawing that follows.
void GlSceneRenderer::Draw(const DrawList& list, const PixelRegion& clip, int below) {
    Sort(list);
    if (!particleVertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVertices.size() * sizeof(ParticleVertex)),
                     particleVertices.data(), GL_STREAM_DRAW);
    }
    glEnable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LESS);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawList::Camera& camera : list.Cameras()) DrawCamera(camera, clip, below);
    glDisable(GL_SCISSOR_TEST);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

GlSceneRenderer::Surface& GlSceneRenderer::SurfaceFor(engine::Shader shader) {
    switch (shader) {
        case engine::Shader::Lit:
        case engine::Shader::Transparent:
            return lit;
        case engine::Shader::Unlit:
            return unlit;
        case engine::Shader::Dissolve:
            return dissolve;
        case engine::Shader::Additive:
            return additive;
        case engine::Shader::Glazed:
            return glazed;
    }
    return lit;
}

// A program keeps its uniforms until they are set again, so once per pass is enough, however often
// the surfaces alternate afterwards.
void GlSceneRenderer::BeginSurface(const Surface& surface, const glm::mat4& viewProjection,
                                   glm::vec3 cameraPosition) const {
    surface.program.Use();
    glUniformMatrix4fv(surface.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(surface.cameraPosition, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(surface.lightDirection, 1, glm::value_ptr(towardsLight));
    glUniform3fv(surface.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(surface.ambient, 1, glm::value_ptr(ambient));
}

bool GlSceneRenderer::ClearViewport(const DrawList::Camera& camera, const PixelRegion& clip, int below) const {
    const PixelRegion& viewport = camera.viewport;
    if (viewport.Empty()) return false;
    const PixelRegion drawn = viewport.Intersected(clip);
    if (drawn.Empty()) return false;
    // The whole viewport rather than the visible part, which would squeeze the picture into it.
    // Its origin may be negative: a viewport at y = 0 with `below` at 256 starts at -256, and the
    // scissor limits the drawing to the band.
    glViewport(viewport.x, viewport.y - below, viewport.width, viewport.height);
    glScissor(drawn.x, drawn.y - below, drawn.width, drawn.height);
    glDepthMask(GL_TRUE);
    if (camera.clears) {
        glClearColor(camera.background.x, camera.background.y, camera.background.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The colours of earlier cameras stay, but without their depth this camera draws over
        // them.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    return true;
}

void GlSceneRenderer::BeginPass(const DrawList::Camera& camera) {
    passViewProjection = camera.projection * camera.view;
    passCameraPosition = camera.position;
    // Glazed has to come last, since boundSurface is set to it below. It is certain to be built,
    // as Initialise fails without it.
    for (const Surface* surface : {&lit, &unlit, &dissolve, &additive, &glazed})
        if (surface->state == Surface::State::Built) BeginSurface(*surface, passViewProjection, passCameraPosition);
    // The last program begun stays in use.
    boundSurface = &glazed;
    boundMesh = nullptr;
    boundTexture = 0;
    boundMirrored = false;
    glFrontFace(GL_CCW);
}

void GlSceneRenderer::DrawCamera(const DrawList::Camera& camera, const PixelRegion& clip, int below) {
    if (!ClearViewport(camera, clip, below)) return;
    BeginPass(camera);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    SortOpaque(camera);
    DrawOpaque();
    // See-through items are still tested against the opaque depth but write none, so that they do
    // not cut each other off.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    if (!transparent.empty()) {
        // Column 3 of the model matrix is the object's origin, so a large shape is ordered by that
        // point alone. Depth grows away from the camera, and the farthest come first so that
        // nearer ones blend over them.
        for (Item& item : transparent) item.depth = (camera.view * item.renderer->model[3]).z;
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const Item& a, const Item& b) { return a.depth > b.depth; });
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const Item& item : transparent) DrawItem(item);
    }
    // Sums do not depend on order, so the additive items stay as Sort left them.
    glBlendFunc(GL_ONE, GL_ONE);
    for (const Item& item : additiveItems) DrawItem(item);
    DrawParticles(camera.view, camera.projection);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlSceneRenderer::SortOpaque(const DrawList::Camera& camera) {
    for (Item& item : opaque) item.depth = (camera.view * item.renderer->model[3]).z;
    // Fewer program, mesh and texture changes: opaque renderers grouped by shader, mesh, emission map, sides and
    // handedness, which also puts the tiles that can be drawn in one call next to each other. Within a group the
    // nearest come first, so that the depth test spares the shading of what they hide: on a software renderer
    // the cube's far and inner tiles would otherwise cost their pixels again and again. The tiles come before
    // every other kind: they hide the cube's core, which then costs only the pixels seen between them.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        // False sorts before true, so the first element puts tiles ahead. The texture pointer
        // serves only to bring equal maps together; `depth` comes last, or it would break up the
        // groups.
        auto key = [](const Item& i) {
            return std::tuple(i.renderer->shader != engine::Shader::Glazed, i.renderer->shader, i.renderer->mesh, i.renderer->properties->GetTexture(kEmissionMap).get(),
                              i.renderer->sides, i.mirrored, i.depth);
        };
        return key(a) < key(b);
    });
}

// Expects SortOpaque's order. Four tiles of which the last has another mesh, then a lit item, make
// DrawTiles(0, 3), DrawTiles(3, 4) and one DrawItem.
void GlSceneRenderer::DrawOpaque() {
    for (std::size_t i = 0; i < opaque.size();) {
        if (opaque[i].renderer->shader != engine::Shader::Glazed) {
            DrawItem(opaque[i++]);
            continue;
        }
        std::size_t end = i + 1;
        while (end < opaque.size() && SameTileRun(opaque[i], opaque[end])) ++end;
        DrawTiles(i, end);
        i = end;
    }
}

// Compares what one instanced call shares; matrices, colour and emission travel with each copy.
// The first item has to be a tile already, as only the shader of the second is checked. A setting
// added to DrawTiles for the whole run belongs here and in the sort key.
bool GlSceneRenderer::SameTileRun(const Item& a, const Item& b) {
    const DrawList::Renderer& x = *a.renderer;
    const DrawList::Renderer& y = *b.renderer;
    return y.shader == engine::Shader::Glazed && x.mesh == y.mesh && x.sides == y.sides && a.mirrored == b.mirrored &&
           x.properties->GetTexture(kEmissionMap) == y.properties->GetTexture(kEmissionMap);
}

// Draws the opaque items from `begin` up to but not including `end` in one call. The range must
// hold at least one, whose mesh, sides, handedness and map stand for all.
void GlSceneRenderer::DrawTiles(std::size_t begin, std::size_t end) {
    instances.clear();
    for (std::size_t i = begin; i < end; ++i) {
        const engine::MaterialProperties& properties = *opaque[i].renderer->properties;
        instances.push_back({opaque[i].renderer->model, properties.GetColor(kColor, kWhite),
                             properties.GetColor(kEmissionColor, kBlack), opaque[i].normalMatrix});
    }
    const DrawList::Renderer& first = *opaque[begin].renderer;
    if (boundSurface != &glazed) {
        glazed.program.Use();
        boundSurface = &glazed;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(GlInstance)), instances.data(), GL_STREAM_DRAW);
    BindMesh(first.mesh);
    // Tiles are culled whatever their mesh, so a quad tile shows one side only, unlike in
    // DrawItem.
    glEnable(GL_CULL_FACE);
    glCullFace(first.sides == engine::Sides::Far ? GL_FRONT : GL_BACK);
    Mirror(opaque[begin].mirrored);
    BindTexture(textures.Get(first.properties->GetTexture(kEmissionMap)));
    meshes[std::size_t(first.mesh)].DrawInstanced(GLsizei(instances.size()));
}

// Makes the surface's program current. One built only now missed BeginPass, so it gets the camera
// and light of the pass here; on failure the program in use stays as it was.
bool GlSceneRenderer::UseSurface(Surface& surface) {
    if (surface.state != Surface::State::Built) {
        if (!surface.Ready()) return false;
        BeginSurface(surface, passViewProjection, passCameraPosition);
        boundSurface = &surface;
    }
    if (&surface != boundSurface) {
        surface.program.Use();
        boundSurface = &surface;
    }
    return true;
}

void GlSceneRenderer::BindMesh(engine::Mesh shape) {
    const GlMesh& mesh = meshes[std::size_t(shape)];
    if (&mesh == boundMesh) return;
    mesh.Bind();
    boundMesh = &mesh;
}

void GlSceneRenderer::Mirror(bool mirrored) {
    if (mirrored == boundMirrored) return;
    // With clockwise as the front, culling and the shaders' gl_FrontFacing work for mirrored
    // shapes as for others.
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    boundMirrored = mirrored;
}

void GlSceneRenderer::BindTexture(GLuint texture) {
    if (texture == boundTexture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture = texture;
}

// Draws one item with its own uniforms, or nothing if its shader failed to build. UseSurface has
// to come first, because the uniform calls write to the program in use.
void GlSceneRenderer::DrawItem(const Item& item) {
    const DrawList::Renderer& renderer = *item.renderer;
    Surface& surface = SurfaceFor(renderer.shader);
    if (!UseSurface(surface)) return;
    BindMesh(renderer.mesh);
    // Quads are seen from both sides, and so is the inside of a dissolving shape through its holes;
    // other closed shapes hide their far faces, or show only those when they are a halo.
    if (renderer.mesh == engine::Mesh::Quad || renderer.shader == engine::Shader::Dissolve) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(renderer.sides == engine::Sides::Far ? GL_FRONT : GL_BACK);
    }
    Mirror(item.mirrored);
    glUniformMatrix4fv(surface.model, 1, GL_FALSE, glm::value_ptr(renderer.model));
    glUniformMatrix3fv(surface.normalMatrix, 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
    SetMaterial(surface, renderer);
    meshes[std::size_t(renderer.mesh)].Draw();
}

void GlSceneRenderer::SetMaterial(const Surface& surface, const DrawList::Renderer& renderer) {
    const engine::MaterialProperties& properties = *renderer.properties;
    glm::vec4 color = properties.GetColor(kColor, kWhite);
    switch (renderer.shader) {
        case engine::Shader::Lit:
        case engine::Shader::Transparent:
        case engine::Shader::Glazed: {  // never reached: tiles go through DrawTiles
            // The fragment shader multiplies the shaded colour by alpha; with blending off, 0.5
            // would only darken it by half.
            if (renderer.shader == engine::Shader::Lit) color.w = 1.0f;  // opaque whatever its alpha
            glUniform4fv(surface.color, 1, glm::value_ptr(color));
            const glm::vec4 emission = properties.GetColor(kEmissionColor, kBlack);
            glUniform4fv(surface.emission, 1, glm::value_ptr(emission));
            BindTexture(textures.Get(properties.GetTexture(kEmissionMap)));
            break;
        }
        case engine::Shader::Unlit:
            glUniform4fv(surface.color, 1, glm::value_ptr(color));
            break;
        case engine::Shader::Dissolve: {
            glUniform4fv(surface.color, 1, glm::value_ptr(color));
            const glm::vec4 edge = properties.GetColor(kDissolveEdgeColor, kDefaultDissolveEdge);
            glUniform4fv(surface.dissolveEdge, 1, glm::value_ptr(edge));
            // At 0 nothing is cut. At 0.5 the shader's cut is 0.54: noise below 0.46 is discarded
            // and noise from there to 0.54 is tinted with the edge colour. At 1 the limit is 1.0,
            // above the highest noise of 0.999, so the shape is gone.
            glUniform1f(surface.dissolve, properties.GetFloat(kDissolve, 0.0f));
            break;
        }
        // A tint colour wins over emission, and emission over "_Color". An emission of (0, 0.5, 1,
        // 1) with a "_Color" alpha of 0.4 gives a tint alpha of 0.4, so the shader adds (0, 0.2,
        // 0.4) before any falloff.
        case engine::Shader::Additive: {
            // A glow layer may carry its colour as emission, with its strength in the alpha of "_Color".
            const glm::vec4 tint = properties.Has(kTintColor)       ? properties.GetColor(kTintColor, color)
                                   : properties.Has(kEmissionColor) ? properties.GetColor(kEmissionColor, kBlack) * glm::vec4(1, 1, 1, color.w)
                                                                    : color;
            glUniform4fv(surface.tint, 1, glm::value_ptr(tint));
            glUniform1f(surface.falloff, renderer.mesh == engine::Mesh::Quad ? 1.0f : 0.0f);
            break;
        }
    }
}

// Draws all particles in one call, with the blending and depth settings DrawCamera has made. It
// must stay last in a pass, since it changes the program and vertex array without updating
// boundSurface and boundMesh.
void GlSceneRenderer::DrawParticles(const glm::mat4& view, const glm::mat4& projection) {
    if (particleVertices.empty() || !ParticlesReady()) return;
    glDisable(GL_CULL_FACE);
    particleProgram.Use();
    glUniformMatrix4fv(particleView, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(particleProjection, 1, GL_FALSE, glm::value_ptr(projection));
    glBindVertexArray(particleArray);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(particleVertices.size()));
}

}  // namespace desktop

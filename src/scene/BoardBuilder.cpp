#include "scene/BoardBuilder.h"

#include "board/Block.h"
#include "board/FillBlank.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "rotation/Cube.h"
#include "rotation/CubeControll.h"
#include "rotation/FaceClearing.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include "assets/ThemeAssets.h"
#include "scene/Layout.h"

#include <algorithm>
#include <string>

namespace scene {
namespace {

// How strongly a block's glow layer adds its colour, and how much larger than the body it is.
constexpr float kGlowStrength = 0.45f;
constexpr float kGlowScale = 1.12f;

engine::MeshRenderer& AddRenderer(engine::GameObject& object, engine::Mesh mesh, engine::Shader shader) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetShader(shader);
    return renderer;
}

// The glow's "Die": in a little over the 0.75 s before the block is redrawn free, the glow swells and
// fades out; the last frames, which run only when the glow is shown again, put it back as it was.
engine::AnimationClip DieClip() {
    engine::AnimationClip clip;
    clip.name = "Die";
    clip.duration = 0.8f;
    clip.apply = [](engine::GameObject& glow, float t) {
        auto* renderer = glow.GetComponent<engine::MeshRenderer>();
        bool done = t >= 0.8f;
        float k = done ? 0.0f : std::min(t / 0.75f, 1.0f);
        glow.GetTransform().SetLocalScale(glm::vec3(kGlowScale * (1.0f + 0.35f * k)));
        if (renderer) renderer->Properties().SetColor("_Color", glm::vec4(1.0f, 1.0f, 1.0f, kGlowStrength * (1.0f - k)));
    };
    return clip;
}

// A turn's "X", "Y" or "Z": the block swells a little and settles while the cube turns, then the flag
// is cleared through the clip's end event.
engine::AnimationClip TurnClip(const std::string& axis) {
    engine::AnimationClip clip;
    clip.name = axis;
    clip.duration = 0.3f;
    clip.endEvent = axis;
    clip.apply = [](engine::GameObject& block, float t) {
        float swell = 0.07f * std::sin(glm::pi<float>() * std::min(t / 0.3f, 1.0f));
        block.GetTransform().SetLocalScale(glm::vec3(Layout::kBlockSize * (1.0f + swell)));
    };
    return clip;
}

engine::GameObject& BuildBlock(engine::Scene& scene, engine::Transform& cube, int index, glm::vec3 position) {
    auto& body = scene.CreateObject("BlockArray[" + std::to_string(index) + "]", &cube);
    body.GetTransform().SetLocalPosition(position * Layout::kBlockPitch);
    body.GetTransform().SetLocalScale(glm::vec3(Layout::kBlockSize));
    // Opaque, so that a face turned away never shows through the front one.
    AddRenderer(body, engine::Mesh::RoundedCube, engine::Shader::Glazed);
    auto& turnAnimator = body.AddComponent<engine::Animator>();
    for (const char* axis : {"X", "Y", "Z"}) turnAnimator.AddBoolClip(axis, TurnClip(axis));
    body.AddComponent<rotation::CubeControll>();

    auto& glow = scene.CreateObject("glow", &body.GetTransform());
    glow.GetTransform().SetLocalScale(glm::vec3(kGlowScale));
    // A halo in the gaps around the block, never a wash of light over its own colour or its neighbours'.
    auto& glowRenderer = AddRenderer(glow, engine::Mesh::RoundedCube, engine::Shader::Additive);
    glowRenderer.SetSides(engine::Sides::Far);
    glowRenderer.Properties().SetColor("_Color", glm::vec4(1.0f, 1.0f, 1.0f, kGlowStrength));
    glow.AddComponent<engine::Animator>().AddTriggerClip("Die", DieClip());

    auto& dissolve = scene.CreateObject("dissolve", &body.GetTransform());
    dissolve.GetTransform().SetLocalScale(glm::vec3(1.04f));
    AddRenderer(dissolve, engine::Mesh::RoundedCube, engine::Shader::Additive);
    auto& spark = scene.CreateObject("spark", &dissolve.GetTransform());
    spark.GetTransform().SetLocalScale(glm::vec3(0.6f));
    AddRenderer(spark, engine::Mesh::Sphere, engine::Shader::Additive);
    dissolve.SetActive(false);
    return body;
}

// The settings of a burst of sparks that differ between the game's effects.
struct Burst {
    float duration;
    float rate;
    int count;
    float lifetime;
    float speed;
    float size;
    float radius;
};

engine::ParticleSystem& AddBurst(engine::GameObject& object, const Burst& burst) {
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.duration = burst.duration;
    particles.rate = burst.rate;
    particles.burst = burst.count;
    particles.lifetime = burst.lifetime;
    particles.speed = burst.speed;
    particles.size = burst.size;
    particles.radius = burst.radius;
    return particles;
}

}  // namespace

glm::vec3 BoardBuilder::CellPosition(int face, int x, int y) {
    const float u = float(x) - 1.5f, v = float(y) - 1.5f;
    switch (face) {
        case 0: return {u, 1.5f, v};
        case 1: return {-1.5f, v, -u};
        case 2: return {u, v, -1.5f};
        case 3: return {1.5f, v, u};
        case 4: return {-u, v, 1.5f};
        default: return {u, -1.5f, -v};
    }
}

board::Block& BoardBuilder::Build(engine::Scene& scene) {
    auto& cube = scene.CreateObject("cube");
    cube.GetTransform().SetPosition(Layout::CubeCentre());
    auto& cubeComponent = cube.AddComponent<rotation::Cube>();
    auto& block = cube.AddComponent<board::Block>();
    block.frontAngle = [&cubeComponent] { return cubeComponent.angle; };
    // The clearing sequence runs on the board's object, so that whatever stops the dissolves stops it too.
    auto& clearing = cube.AddComponent<rotation::FaceClearing>();
    clearing.block = &block;
    clearing.cube = &cubeComponent;
    clearing.Listen(block.FullFaces(), [&clearing] { clearing.Play(); });
    block.theme = assets::ThemeAssets::Theme();
    block.FillTexture = assets::ThemeAssets::FillTexture();
    block.EmptyTexture = assets::ThemeAssets::EmptyTexture();

    // A black core fills the hollow of the shell, so the see-through blocks show darkness behind them
    // rather than the blocks of the far side.
    auto& core = scene.CreateObject("core", &cube.GetTransform());
    core.GetTransform().SetLocalScale(glm::vec3(2.0f * Layout::kBlockPitch));
    AddRenderer(core, engine::Mesh::Cube, engine::Shader::Lit);
    core.AddComponent<board::FillBlank>();

    for (int index = 0; index < board::CellGrid::kBlockCount; ++index) {
        const auto& cell = block.Cells().LinkBlock()[std::size_t(index)].front();
        auto& body = BuildBlock(scene, cube.GetTransform(), index, CellPosition(cell[0], cell[1], cell[2]));
        block.BlockArray.push_back(&body);
        cubeComponent.BlockArray.push_back(body.GetComponent<engine::Animator>());
    }

    // Sparks that burst from the cube while a face dissolves.
    auto& sparks = scene.CreateObject("emptyEffect[0]", &cube.GetTransform());
    block.emptyEffect.push_back(&AddBurst(sparks, {0.6f, 90.0f, 30, 0.9f, 260.0f, 16.0f, 2.0f * Layout::kBlockPitch}));

    // The markers lie just in front of the front face and do not turn with the cube.
    auto& markers = scene.CreateObject("RemoveEffectmom");
    markers.GetTransform().SetPosition(Layout::CubeCentre() - glm::vec3(0.0f, 0.0f, 2.0f * Layout::kBlockPitch + 8.0f));
    block.RemoveEffectmom = &markers;
    const auto markerTexture = assets::ThemeAssets::MarkerTexture();
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            auto& marker = scene.CreateObject("RemoveEffect[" + std::to_string(4 * x + y) + "]", &markers.GetTransform());
            marker.GetTransform().SetLocalPosition(glm::vec3(float(x) - 1.5f, float(y) - 1.5f, 0.0f) * Layout::kBlockPitch);
            marker.GetTransform().SetLocalScale(glm::vec3(Layout::kBlockSize * 0.9f));
            // A dark veil with a gold ring: it reads over the brightest tile, where added light would not.
            auto& markerProperties = AddRenderer(marker, engine::Mesh::Quad, engine::Shader::Transparent).Properties();
            markerProperties.SetColor("_Color", glm::vec4(0.02f, 0.02f, 0.05f, 0.55f));
            markerProperties.SetColor("_EmissionColor", glm::vec4(1.0f, 0.85f, 0.4f, 1.0f));
            markerProperties.SetTexture("_EmissionMap", markerTexture);
            marker.SetActive(false);
            block.RemoveEffect[std::size_t(4 * x + y)] = &marker;
        }
    }
    auto& bomb = scene.CreateObject("BombRemoveEffect", &markers.GetTransform());
    AddBurst(bomb, {0.2f, 0.0f, 24, 0.6f, 220.0f, 18.0f, 20.0f});
    block.BombRemoveEffect = &bomb;

    block.Initialize();
    return block;
}

}  // namespace scene

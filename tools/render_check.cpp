// A hand check of the OpenGL renderer, outside the main build: it opens the real window and draws a small
// scene with every kind of surface (lit rounded blocks with and without emission, a cube, a sphere, a
// dissolving block, a transparent and an additive quad, particles, a second camera in a corner) under an
// interface (rounded and square panels, a letterboxed picture, a rotated panel, a label, a pressed button),
// then saves a screenshot. The exit status is 1 when the backend cannot start, 2 when saving fails, 3 when
// GL reported an error.
//
// Build: cmake --build build --target render_check
// Run: Xvfb :99 -screen 0 1080x1920x24 & DISPLAY=:99 SDL_AUDIODRIVER=dummy build/render_check /tmp/render [W H]

#include "desktop/DesktopBackend.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Texture.h"

#include <epoxy/gl.h>

#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Returns the renderer so that callers can chain material properties onto it. The scale is
// uniform; a caller that needs another shape sets the local scale afterwards.
engine::MeshRenderer& Solid(engine::Scene& scene, const std::string& name, engine::Mesh mesh, engine::Shader shader,
                            glm::vec3 position, glm::vec3 euler, float scale) {
    auto& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    object.GetTransform().SetLocalScale(glm::vec3(scale));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetShader(shader);
    return renderer;
}

engine::GameObject& Place(engine::Scene& scene, const char* name, engine::Transform& parent, glm::vec2 center,
                          glm::vec2 size) {
    // The cast below is unchecked and relies on CreateUIObject giving the object a RectTransform.
    // A plain scene object must not be passed through here.
    auto& object = scene.CreateUIObject(name, &parent);
    auto& rect = static_cast<engine::RectTransform&>(object.GetTransform());
    rect.SetAnchors({0.5f, 0.5f});
    rect.SetAnchoredPosition(center);
    rect.SetSizeDelta(size);
    return object;
}

// A 64 x 32 picture: a horizontal gradient with a ring, to show orientation and letterboxing.
std::shared_ptr<engine::Texture> Picture() {
    auto texture = std::make_shared<engine::Texture>("picture", 64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Marks pixels whose distance from (16, 16) lies between 8 and 12: (26, 16) is at 10
            // and gets 1, while the centre itself gets 0. The ring sits in the left half, so a
            // horizontal flip is easy to see.
            float ring = std::abs(std::hypot(float(x) - 16.0f, float(y) - 16.0f) - 10.0f) < 2.0f ? 1.0f : 0.0f;
            // Red grows with x and green with y, so each axis can be read from the colour.
            // Dividing by 63 and 31 makes the last column and row reach exactly 1.
            texture->SetPixel(x, y, {float(x) / 63.0f, float(y) / 31.0f, ring, 1.0f});
        }
    return texture;
}

// Stripes for an emission map.
std::shared_ptr<engine::Texture> Stripes() {
    auto texture = std::make_shared<engine::Texture>("stripes", 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) texture->SetPixel(x, y, glm::vec4((x / 4) % 2 ? 1.0f : 0.0f));
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "render_check";
    desktop::DesktopOptions options;
    // Width and height are taken as a pair; a width given alone is ignored and the default options
    // stay.
    if (argc > 3) {
        options.width = std::atoi(argv[2]);
        options.height = std::atoi(argv[3]);
    }
    std::filesystem::create_directories(out);
    auto backend = desktop::DesktopBackend::Create(options);
    if (!backend) return 1;
    // The engine is built on the backend, so it is declared after it and is destroyed before it.
    engine::Engine engine(*backend);
    auto& scene = engine.GetScene();

    auto& cameraObject = scene.CreateObject("Camera");
    // The camera keeps its default rotation and stands on the negative z side. Objects with a
    // smaller z are therefore nearer to it: the glass at z = -1 is 16 units away, the blocks at z
    // = 0 are 17.
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -17.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(40.0f);
    camera.SetBackground({0.13f, 0.15f, 0.22f, 1.0f});

    auto& inset = scene.CreateObject("InsetCamera");
    inset.GetTransform().SetPosition({6.0f, 4.0f, -6.0f});
    // The direction from the camera to the origin is its own position negated, normalised because
    // quatLookAtLH expects a unit vector. Change the position here and above together, or the
    // inset looks past the scene.
    inset.GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(-glm::vec3(6.0f, 4.0f, -6.0f)), {0, 1, 0}));
    auto& insetCamera = inset.AddComponent<engine::Camera>();
    // The offset and extent add up to 0.98 on both axes (0.68 + 0.3 and 0.78 + 0.2), which leaves
    // a narrow margin at the edges. The inset shares this area with the main picture, so its depth
    // matters.
    insetCamera.SetViewport({0.68f, 0.78f, 0.3f, 0.2f});
    insetCamera.SetDepth(1.0f);
    insetCamera.SetBackground({0.25f, 0.1f, 0.1f, 1.0f});

    auto& lightObject = scene.CreateObject("Light");
    // Turns the light's +z axis onto the given direction, downwards and away from the main camera.
    // glm::rotation needs unit vectors on both sides, hence the normalize.
    lightObject.GetTransform().SetRotation(
        glm::rotation(glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0.4f, -0.6f, 0.7f))));
    auto& light = lightObject.AddComponent<engine::Light>();
    light.intensity = 0.9f;

    // One colour for each block of the loop below; the array and the loop's bound must change
    // together.
    const glm::vec4 colors[] = {{0.95f, 0.3f, 0.3f, 1},  {0.3f, 0.8f, 0.4f, 1},    {0.3f, 0.5f, 0.95f, 1},
                                {0.95f, 0.8f, 0.25f, 1}, {0.7f, 0.4f, 0.9f, 1},    {0.3f, 0.85f, 0.9f, 1},
                                {0.9f, 0.55f, 0.2f, 1},  {0.85f, 0.85f, 0.85f, 1}, {0.5f, 0.5f, 0.5f, 1}};
    // Lays out a 3 by 3 grid, with the column from i % 3 and the row from i / 3. Block 5 is column
    // 2, row 1, so it lands at x = 2 * 1.05 - 2.6 = -0.5 and y = 1.6 - 1.05 = 0.55.
    for (int i = 0; i < 9; ++i) {
        auto& block =
            Solid(scene, "Block" + std::to_string(i), engine::Mesh::RoundedCube, engine::Shader::Lit,
                  {float(i % 3) * 1.05f - 2.6f, 1.6f - float(i / 3) * 1.05f, 0.0f}, {20.0f, 30.0f, 0.0f}, 1.0f);
        block.Properties().SetColor("_Color", colors[i]);
        // The middle block has an emission colour without a map and the last block has both, so
        // the two paths can be compared with the seven blocks that set neither.
        if (i == 4) block.Properties().SetColor("_EmissionColor", {0.4f, 0.2f, 0.0f, 1.0f});
        if (i == 8) {
            block.Properties().SetColor("_EmissionColor", {0.6f, 0.6f, 0.6f, 1.0f});
            block.Properties().SetTexture("_EmissionMap", Stripes());
        }
    }
    Solid(scene, "Cube", engine::Mesh::Cube, engine::Shader::Lit, {1.6f, 1.6f, 0.0f}, {20.0f, 30.0f, 0.0f}, 1.0f)
        .Properties()
        .SetColor("_Color", {0.9f, 0.9f, 0.95f, 1.0f});
    // The empty braces give zero angles; the sphere needs no turn to show its shading.
    Solid(scene, "Sphere", engine::Mesh::Sphere, engine::Shader::Lit, {2.8f, 1.6f, 0.0f}, {}, 1.0f)
        .Properties()
        .SetColor("_Color", {0.95f, 0.5f, 0.6f, 1.0f});
    // Has the same angles as the lit cube above it at the same x, so the difference between the
    // two shaders stands out.
    Solid(scene, "Unlit", engine::Mesh::Cube, engine::Shader::Unlit, {1.6f, 0.3f, 0.0f}, {20.0f, 30.0f, 0.0f}, 0.8f)
        .Properties()
        .SetColor("_Color", {0.2f, 0.7f, 0.3f, 1.0f});
    auto& dissolve = Solid(scene, "Dissolve", engine::Mesh::RoundedCube, engine::Shader::Dissolve, {2.8f, 0.3f, 0.0f},
                           {20.0f, 30.0f, 0.0f}, 1.0f);
    dissolve.Properties().SetColor("_Color", {0.3f, 0.5f, 0.95f, 1.0f});
    // An intermediate amount, to catch the block partway through the effect in a still picture.
    dissolve.Properties().SetFloat("_Dissolve", 0.45f);
    auto& mirrored = Solid(scene, "Mirrored", engine::Mesh::RoundedCube, engine::Shader::Lit, {2.2f, -1.0f, 0.0f},
                           {20.0f, 30.0f, 0.0f}, 1.0f);
    // Replaces the uniform scale set by Solid. One negative axis makes the determinant negative
    // (-0.729), which reverses the winding of the triangles; a renderer that ignores this would
    // cull or light the wrong faces.
    mirrored.GetTransform().SetLocalScale({-0.9f, 0.9f, 0.9f});
    mirrored.Properties().SetColor("_Color", {0.95f, 0.8f, 0.25f, 1.0f});

    // Centred on the middle block of the grid (x = 1.05 - 2.6 = -1.55, y = 0.55) but one unit
    // nearer to the camera, so opaque surfaces must show through it.
    auto& glass =
        Solid(scene, "Glass", engine::Mesh::Quad, engine::Shader::Transparent, {-1.55f, 0.55f, -1.0f}, {}, 2.0f);
    glass.Properties().SetColor("_Color", {0.8f, 0.9f, 1.0f, 0.45f});
    auto& glow = Solid(scene, "Glow", engine::Mesh::Quad, engine::Shader::Additive, {0.0f, -2.4f, -0.5f}, {}, 2.5f);
    // The additive surface takes its colour from _TintColor, where the other surfaces here use
    // _Color.
    glow.Properties().SetColor("_TintColor", {1.0f, 0.6f, 0.2f, 0.9f});

    auto& sparks = scene.CreateObject("Sparks");
    sparks.GetTransform().SetPosition({-2.0f, -2.4f, -1.0f});
    auto& particles = sparks.AddComponent<engine::ParticleSystem>();
    // The values are set before Play so that the first burst already uses them. At 60 frames a
    // second the 30 frames below last half a second: the burst of 20 plus about 30 from the rate,
    // with none yet past the 1.2 second lifetime.
    particles.loop = true;
    particles.rate = 60.0f;
    particles.burst = 20;
    particles.speed = 2.0f;
    particles.size = 0.35f;
    particles.radius = 0.2f;
    particles.lifetime = 1.2f;
    particles.gravity = {0.0f, -1.5f, 0.0f};
    particles.Play();

    auto& canvasObject = scene.CreateUIObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& root = canvasObject.GetTransform();
    // Positions and sizes are in canvas units and relative to the parent's centre. The picture at
    // (-230, 40) inside this panel is thus at (-230, -480) from the canvas centre.
    auto& panel = Place(scene, "Panel", root, {0, -520}, {960, 420});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.SetColor({0.1f, 0.1f, 0.14f, 0.85f});
    panelImage.SetCornerRadius(60.0f);
    // Sets no corner radius, to stand beside the rounded shapes as the plain case.
    Place(scene, "Square", root, {-300, -860}, {300, 120})
        .AddComponent<engine::Image>()
        .SetColor({0.9f, 0.4f, 0.1f, 1});
    auto& picture = Place(scene, "Picture", panel.GetTransform(), {-230, 40}, {400, 300}).AddComponent<engine::Image>();
    picture.SetSprite(Picture());
    // The 64 x 32 picture is twice as wide as high, so in a 400 x 300 box it keeps its shape at
    // 400 x 200, with 50 units left free above and below.
    picture.SetPreserveAspect(true);
    picture.SetCornerRadius(24.0f);
    auto& tilted = Place(scene, "Tilted", panel.GetTransform(), {250, 60}, {260, 160});
    // The rotation is set on the panel alone; the label is its child, so the text has to turn with
    // it.
    tilted.GetTransform().SetLocalEulerAngles({0, 0, 15});
    auto& tiltedImage = tilted.AddComponent<engine::Image>();
    tiltedImage.SetColor({0.3f, 0.8f, 0.5f, 1});
    tiltedImage.SetCornerRadius(40.0f);
    auto& tiltedLabel =
        Place(scene, "TiltedLabel", tilted.GetTransform(), {0, 0}, {260, 160}).AddComponent<engine::Text>();
    tiltedLabel.SetString("PLAY");
    tiltedLabel.SetFontSize(60);
    auto& label = Place(scene, "Label", panel.GetTransform(), {0, -150}, {900, 90}).AddComponent<engine::Text>();
    // Mixes plain, bold and Hangul text in one line, so glyphs of different styles and scripts
    // have to share a baseline.
    label.SetString("Score <b>1,234</b> 점수");
    label.SetFontSize(64);
    label.SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& buttonObject = Place(scene, "Button", root, {250, -860}, {360, 120});
    auto& buttonImage = buttonObject.AddComponent<engine::Image>();
    buttonImage.SetColor({0.3f, 0.5f, 0.95f, 1});
    // Half of the button's height of 120, so both ends become full half circles. The same radius
    // on the much taller panel rounds just its corners.
    buttonImage.SetCornerRadius(60.0f);
    auto& button = buttonObject.AddComponent<engine::Button>();
    // Switches interaction off, so the button is drawn in its non-interactable state; this program
    // feeds it no pointer input.
    button.SetInteractable(false);

    // Several frames are run so that the particles have time to spread. Closing the window ends
    // the loop early, but the screenshot is still attempted.
    for (int frame = 0; frame < 30 && !engine.QuitRequested(); ++frame) engine.RunFrame();
    if (!backend->Screenshot(engine, out / "render.png")) return 2;
    // GL keeps an error flag until it is read, so this one check can still report an error raised
    // in an earlier frame or by the screenshot, as long as nothing read the flag before. It must
    // run while the backend's context is alive.
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        engine::Log::Error("OpenGL error 0x{:x}", error);
        return 3;
    }
    return 0;
}

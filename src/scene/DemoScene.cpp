/*
 * Puts together a small playable scene in code: camera, light, a hollow cube of blocks, and a
 * canvas with a title and one button. The constructor runs the world step before the interface
 * step, because the second attaches the turner to the cube made by the first. After that a click
 * on the button goes to the turner, which animates the cube, while a script runner can read the
 * same cube, blocks and turner through the registered state. Callbacks capture `this`, so the
 * scene object must stay at its address for as long as the button or the runner may call them.
 */
#include "scene/DemoScene.h"

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "headless/ScriptRunner.h"
#include "scene/CubeTurner.h"
#include "scene/Icons.h"
#include "scene/Palette.h"
#include "scene/Sounds.h"

#include <nlohmann/json.hpp>

namespace scene {
namespace {

// The game camera's pose and lens.
constexpr glm::vec3 kCameraPosition{-540.0f, 960.0f, -715.0f};
constexpr float kFieldOfView = 63.0f;
// Where the cube's centre sits in front of that camera, and the pitch of its blocks.
constexpr glm::vec3 kCubeCentre{-540.0f, 960.0f, 300.0f};
// Less than the pitch, the block scale leaves a gap of 6 between neighbours if the mesh is one
// unit wide. The cube's centre shares the camera's x and y and lies 1015 further along z.
constexpr float kBlockPitch = 100.0f;
constexpr float kBlockSize = 94.0f;

// The static cast checks nothing, so the object must own a RectTransform; the ones passed in here
// all come from CreateUIObject.
engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

}  // namespace

// The order is fixed: BuildInterface dereferences `cube`, which stays null until BuildWorld has
// set it.
DemoScene::DemoScene(engine::Engine& engine) {
    BuildWorld(engine);
    BuildInterface(engine);
}

void DemoScene::BuildWorld(engine::Engine& engine) {
    engine::Scene& scene = engine.GetScene();

    engine::GameObject& cameraObject = scene.CreateObject("mainCamera");
    cameraObject.GetTransform().SetPosition(kCameraPosition);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(kFieldOfView);
    camera.SetBackground(Palette::kBackground);

    engine::GameObject& lightObject = scene.CreateObject("light");
    lightObject.GetTransform().SetLocalEulerAngles({35.0f, 25.0f, 0.0f});
    lightObject.AddComponent<engine::Light>();

    // The shell hangs tilted towards the camera so three faces show; the turner spins the inner object.
    engine::GameObject& tilt = scene.CreateObject("cubeTilt");
    tilt.GetTransform().SetPosition(kCubeCentre);
    tilt.GetTransform().SetLocalEulerAngles({-22.0f, 0.0f, 0.0f});
    cube = &scene.CreateObject("cube", &tilt.GetTransform());
    // Set before the turner's Setup records the rest rotation, so turns count from this pose: the
    // first click aims at -90 - 35 = -125 degrees about y.
    cube->GetTransform().SetLocalEulerAngles({0.0f, -35.0f, 0.0f});

    // Only the outer blocks of a 4 x 4 x 4 cube: those with a coordinate of 0 or 3 on some axis.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            for (int z = 0; z < 4; ++z) {
                // The inner 2 x 2 x 2 positions fail this test, which leaves 64 - 8 = 56 blocks,
                // the number in kBlockCount.
                bool outer = x == 0 || x == 3 || y == 0 || y == 3 || z == 0 || z == 3;
                if (!outer) continue;
                int index = int(blocks.size());
                auto& block = scene.CreateObject("block" + std::to_string(index), &cube->GetTransform());
                // Taking 1.5 away centres the grid on its parent, so the cube turns about its own
                // middle: coordinates 0 to 3 become -150, -50, 50 and 150.
                block.GetTransform().SetLocalPosition(glm::vec3(float(x) - 1.5f, float(y) - 1.5f, float(z) - 1.5f) *
                                                      kBlockPitch);
                block.GetTransform().SetLocalScale(glm::vec3(kBlockSize));
                auto& renderer = block.AddComponent<engine::MeshRenderer>();
                renderer.SetMesh(engine::Mesh::RoundedCube);
                // Blocks with the same coordinate sum share a colour, which makes diagonal bands.
                // The index stays within 1 to 7: the corner (3, 3, 3) has the sum 9 and takes
                // entry 1 + 2 = 3.
                glm::vec4 colour = Palette::kBlocks[std::size_t(1 + (x + y + z) % 7)];
                renderer.Properties().SetColor("_Color", colour);
                renderer.Properties().SetColor("_EmissionColor", colour * 0.18f);
                blocks.push_back(&block);
            }
        }
    }
}

void DemoScene::BuildInterface(engine::Engine& engine) {
    engine::Scene& scene = engine.GetScene();
    engine::GameObject& canvas = scene.CreateUIObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& audio = canvas.AddComponent<engine::AudioSource>();

    engine::GameObject& title = scene.CreateUIObject("titleText", &canvas.GetTransform());
    // Anchor and pivot are both the top middle, so the title's upper edge hangs 150 units below
    // the canvas top at any canvas height.
    Rect(title).SetAnchors({0.5f, 1.0f});
    Rect(title).SetPivot({0.5f, 1.0f});
    Rect(title).SetAnchoredPosition({0.0f, -150.0f});
    Rect(title).SetSize({1000.0f, 220.0f});
    auto& titleText = title.AddComponent<engine::Text>();
    titleText.SetString("<b>Sixfold</b>\n큐브를 돌려 보세요");
    titleText.SetFontSize(84);
    titleText.SetColor(Palette::kText);

    engine::GameObject& button = scene.CreateUIObject("turnButton", &canvas.GetTransform());
    Rect(button).SetAnchors({0.5f, 0.0f});
    Rect(button).SetPivot({0.5f, 0.0f});
    Rect(button).SetAnchoredPosition({0.0f, 220.0f});
    Rect(button).SetSize({440.0f, 160.0f});
    auto& panel = button.AddComponent<engine::Image>();
    panel.SetColor(Palette::kButton);
    // Half of the button's height of 160, which rounds its short sides into half circles.
    panel.SetCornerRadius(80.0f);
    auto& turnButton = button.AddComponent<engine::Button>();

    engine::GameObject& icon = scene.CreateUIObject("turnIcon", &button.GetTransform());
    Rect(icon).SetAnchors({0.0f, 0.5f});
    Rect(icon).SetAnchoredPosition({95.0f, 0.0f});
    Rect(icon).SetSize({110.0f, 110.0f});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.SetSprite(Icons::TurnArrow(128));
    // Keeps the icon out of the hit test, so that a press on it reaches the button's panel behind.
    iconImage.SetRaycastTarget(false);

    engine::GameObject& label = scene.CreateUIObject("turnLabel", &button.GetTransform());
    Rect(label).SetAnchors({0.0f, 0.5f});
    Rect(label).SetPivot({0.0f, 0.5f});
    // With its pivot on the left edge the label runs from 165 to 415, inside the button's width of
    // 440.
    Rect(label).SetAnchoredPosition({165.0f, 0.0f});
    Rect(label).SetSize({250.0f, 120.0f});
    auto& labelText = label.AddComponent<engine::Text>();
    labelText.SetString("<b>Turn</b>");
    labelText.SetFontSize(72);
    labelText.SetAlignment(engine::TextAnchor::MiddleLeft);
    labelText.SetColor(Palette::kText);

    turner = &cube->AddComponent<CubeTurner>();
    turner->Setup(cube->GetTransform(), audio, Sounds::ButtonChime());
    // Reads `turner` at the time of the click, through `this`.
    turnButton.AddListener([this] { turner->Turn(); });
}

// The values are read anew at each query. `turns` counts the turns asked for, so it is already
// raised while `turning` is still true.
void DemoScene::Register(headless::ScriptRunner& runner) const {
    runner.AddState("demo", [this] {
        glm::vec3 euler = cube->GetTransform().LocalEulerAngles();
        return nlohmann::json{{"blocks", blocks.size()},
                              {"turns", turner->Turns()},
                              {"turning", turner->Turning()},
                              {"euler", {euler.x, euler.y, euler.z}}};
    });
}

}  // namespace scene

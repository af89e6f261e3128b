#include "scene/GameScene.h"

#include "audio/UIEffectManager.h"
#include "board/Block.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "board/ThemePreset.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Light.h"
#include "engine/Transform.h"
#include "headless/ScriptRunner.h"
#include "play/GameController.h"
#include "platform/DeviceInfo.h"
#include "platform/RemoteConfig.h"
#include "rotation/FaceClearing.h"
#include "rotation/KeyboardControl.h"
#include "scene/BoardBuilder.h"
#include "scene/Layout.h"
#include "scene/PlayBuilder.h"
#include "scene/ScreensBuilder.h"
#include "scene/ScriptCommands.h"
#include "scene/ServiceScreens.h"
#include "scene/ServiceScriptCommands.h"
#include "scene/UiKit.h"
#include "services/PlayServiceController.h"
#include "state/GameState.h"
#include "screens/MainCamera.h"
#include "screens/SceneManager.h"
#include "state/SaveKeeper.h"

namespace scene {
namespace {

// The camera's shake when a face is cleared; it wears off at the camera's own rate.
constexpr float kClearShake = 0.5f;

}  // namespace

GameScene::GameScene(engine::Engine& engine) {
    engine::Scene& scene = engine.GetScene();

    auto& keeper = scene.CreateObject("saveKeeper");
    keeper.AddComponent<state::SaveKeeper>();

    auto& cameraObject = scene.CreateObject("mainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<screens::MainCamera>();

    auto& lightObject = scene.CreateObject("light");
    lightObject.GetTransform().SetEulerAngles({40.0f, 30.0f, 0.0f});
    // A soft light: the free blocks stay pale and the filled ones shine by their own colour.
    auto& light = lightObject.AddComponent<engine::Light>();
    light.intensity = 0.55f;
    light.ambient = glm::vec3(0.28f);

    block = &BoardBuilder::Build(scene);
    block->GetComponent<rotation::FaceClearing>()->AddFaceClearedListener([](int) {
        screens::MainCamera::shake = kClearShake;
        screens::MainCamera::returnPos = true;
    });
    camera.SetBackground(block->theme->background);

    auto& canvas = scene.CreateUIObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    const ScreensBuilder::Panels panels = ScreensBuilder::BuildPanels(scene, canvas.GetTransform());
    controller = &PlayBuilder::Build(scene, canvas.GetTransform(), *panels.gamePanel, *block);
    controller->gpgsController->gameService = &services.GameService();

    auto& effects = scene.CreateObject("uiEffectManager").AddComponent<audio::UIEffectManager>();
    for (engine::GameObject* button : {controller->LeftRotationButton, controller->RightRotationButton}) {
        auto& rect = static_cast<engine::RectTransform&>(button->GetTransform());
        if (auto* press = button->GetComponent<engine::Button>())
            press->AddListener([&effects, &rect] { effects.PointerClickRotationBtn(rect); });
    }
    remoteConfig = platform::RemoteConfig::FromSettings();
    ScreensBuilder::Parts parts;
    parts.canvas = &canvas.GetTransform();
    parts.mainCamera = &cameraObject;
    parts.controller = controller;
    parts.remoteConfig = remoteConfig.get();
    parts.deviceModel = platform::DeviceInfo::Read().model;
    parts.events = &engine.Events();
    sceneManager = &ScreensBuilder::Build(scene, panels, parts, UiKit(scene, block->theme, &effects));
    // The game service's own screens stand over everything and take the back key while they are open.
    ServiceScreens::Build(scene, canvas.GetTransform(), services.GameService(), *block->theme);
    const platform::GameService& gameService = services.GameService();
    sceneManager->backKeyTaken = [taken = sceneManager->backKeyTaken, &gameService] {
        return gameService.ScreenOpen() || (taken && taken());
    };
    if (auto* keys = scene.Find("keyboard"))
        if (auto* keyboard = keys->GetComponent<rotation::KeyboardControl>())
            keyboard->covered = [covered = keyboard->covered, &gameService] {
                return gameService.ScreenOpen() || (covered && covered());
            };
    // The game opens on the home screen, the camera high above and behind the cube.
    cameraObject.GetTransform().SetPosition(sceneManager->homeCameraPos);
    cameraObject.GetTransform().SetEulerAngles(sceneManager->homeCameraRot);
    camera.SetFieldOfView(screens::SceneManager::homeFieldOfView);
}

GameScene::~GameScene() = default;

void GameScene::Register(headless::ScriptRunner& runner) {
    runner.AddState("state", [] { return ScriptCommands::GameStateJson(); });
    runner.AddState("board", [this] { return ScriptCommands::BoardJson(*block); });
    runner.AddState("play", [this] { return ScriptCommands::PlayJson(*controller); });
    runner.AddState("cube", [this] { return ScriptCommands::CubeJson(*controller->cube); });
    runner.AddState("screens", [this] { return ScriptCommands::ScreensJson(*sceneManager); });
    runner.AddState("audio", [this] { return ScriptCommands::AudioJson(*controller->soundManager); });
    runner.AddState("services", [this] { return ServiceScriptCommands::ServicesJson(services.GameService()); });
    runner.AddState("analytics", [this] { return ServiceScriptCommands::AnalyticsJson(services.Journal()); });
    runner.AddCommand("swipe", [&runner](const std::vector<std::string>& args) { return ScriptCommands::Swipe(runner, args); });
    runner.AddDevCommand("offer", [this](const std::vector<std::string>& args) { return ScriptCommands::Offer(*controller, args); });
    runner.AddDevCommand("init", [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) return "'dev init' takes no arguments";
        block->Initialize();
        return std::nullopt;
    });
    runner.AddDevCommand("rest", [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) return "'dev rest' takes no arguments";
        ScriptCommands::Rest(*controller->cube);
        return std::nullopt;
    });
    runner.AddDevCommand("fill", [this](const std::vector<std::string>& args) { return ScriptCommands::Fill(*block, args); });
    runner.AddDevCommand("remove", [this](const std::vector<std::string>& args) { return ScriptCommands::Remove(*block, args); });
    runner.AddDevCommand("set", [](const std::vector<std::string>& args) { return ScriptCommands::SetGameStateValue(args); });
}

}  // namespace scene

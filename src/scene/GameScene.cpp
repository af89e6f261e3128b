#include "scene/GameScene.h"

#include "board/Block.h"
#include "board/ThemePreset.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Light.h"
#include "engine/Transform.h"
#include "headless/ScriptRunner.h"
#include "play/GameController.h"
#include "scene/BoardBuilder.h"
#include "scene/Layout.h"
#include "scene/PlayBuilder.h"
#include "scene/ScriptCommands.h"
#include "scene/ServiceScreens.h"
#include "scene/ServiceScriptCommands.h"
#include "services/PlayServiceController.h"
#include "state/GameState.h"
#include "screens/MainCamera.h"
#include "state/SaveKeeper.h"

namespace scene {

GameScene::GameScene(engine::Engine& engine) {
    engine::Scene& scene = engine.GetScene();

    auto& keeper = scene.CreateObject("saveKeeper");
    keeper.AddComponent<state::SaveKeeper>();

    auto& cameraObject = scene.CreateObject("mainCamera");
    cameraObject.GetTransform().SetPosition(Layout::kGameCameraPosition);
    cameraObject.GetTransform().SetEulerAngles(Layout::kGameCameraRotation);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<screens::MainCamera>();
    camera.SetFieldOfView(Layout::kGameFieldOfView);

    auto& lightObject = scene.CreateObject("light");
    lightObject.GetTransform().SetEulerAngles({40.0f, 30.0f, 0.0f});
    // A soft light: the free blocks stay pale and the filled ones shine by their own colour.
    auto& light = lightObject.AddComponent<engine::Light>();
    light.intensity = 0.55f;
    light.ambient = glm::vec3(0.28f);

    block = &BoardBuilder::Build(scene);
    camera.SetBackground(block->theme->background);

    auto& canvas = scene.CreateUIObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    controller = &PlayBuilder::Build(scene, canvas.GetTransform(), *block);
    controller->gpgsController->gameService = &services.GameService();
    ServiceScreens::Build(scene, canvas.GetTransform(), services.GameService(), *block->theme);
}

GameScene::~GameScene() = default;

void GameScene::Register(headless::ScriptRunner& runner) {
    runner.AddState("state", [] { return ScriptCommands::GameStateJson(); });
    runner.AddState("board", [this] { return ScriptCommands::BoardJson(*block); });
    runner.AddState("play", [this] { return ScriptCommands::PlayJson(*controller); });
    runner.AddState("cube", [this] { return ScriptCommands::CubeJson(*controller->cube); });
    runner.AddState("services", [this] { return ServiceScriptCommands::ServicesJson(services.GameService()); });
    runner.AddState("analytics", [this] { return ServiceScriptCommands::AnalyticsJson(services.Journal()); });
    runner.AddCommand("swipe", [&runner](const std::vector<std::string>& args) { return ScriptCommands::Swipe(runner, args); });
    runner.AddDevCommand("offer", [this](const std::vector<std::string>& args) { return ScriptCommands::Offer(*controller, args); });
    runner.AddDevCommand("init", [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) return "'dev init' takes no arguments";
        block->Initialize();
        return std::nullopt;
    });
    runner.AddDevCommand("fill", [this](const std::vector<std::string>& args) { return ScriptCommands::Fill(*block, args); });
    runner.AddDevCommand("remove", [this](const std::vector<std::string>& args) { return ScriptCommands::Remove(*block, args); });
    runner.AddDevCommand("set", [](const std::vector<std::string>& args) { return ScriptCommands::SetGameStateValue(args); });
    runner.AddDevCommand("services", [this](const std::vector<std::string>& args) {
        return ServiceScriptCommands::Show(*controller->gpgsController, args);
    });
}

}  // namespace scene

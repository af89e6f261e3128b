#include "scene/GameScene.h"

#include "ads/AdsController.h"
#include "ads/HammerAdsButton.h"
#include "ads/ResetAdsButton.h"
#include "audio/UIEffectManager.h"
#include "board/Block.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "board/ThemePreset.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Light.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "headless/ScriptRunner.h"
#include "play/FigurePicker.h"
#include "play/GameController.h"
#include "platform/DeviceInfo.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PadHaptics.h"
#include "platform/RemoteConfig.h"
#include "platform/Settings.h"
#include "rotation/FaceClearing.h"
#include "rewards/QPMgr.h"
#include "rotation/KeyboardControl.h"
#include "scene/AdEventPump.h"
#include "scene/AdvertOverlay.h"
#include "scene/AdvertOverlayBuilder.h"
#include "scene/BoardBuilder.h"
#include "scene/ControlsLayout.h"
#include "scene/FocusRing.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/Layout.h"
#include "scene/PlayBuilder.h"
#include "scene/PowerUpsBuilder.h"
#include "scene/RewardPanelBuilder.h"
#include "scene/RoundWakeLock.h"
#include "scene/ScreensBuilder.h"
#include "scene/ScriptCommands.h"
#include "scene/ServiceScreens.h"
#include "scene/ServiceScriptCommands.h"
#include "scene/UiKit.h"
#include "services/PlayServiceController.h"
#include "state/GameState.h"
#include "screens/HomeCubeColours.h"
#include "screens/MainCamera.h"
#include "screens/RoundKeeper.h"
#include "screens/SceneManager.h"
#include "state/SaveKeeper.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialHammer.h"

namespace scene {
namespace {

// The camera's shake when a face is cleared; it wears off at the camera's own rate.
constexpr float kClearShake = 0.5f;

}  // namespace

GameScene::GameScene(engine::Engine& engine) : haptics(std::make_unique<platform::PadHaptics>()) {
    engine::Scene& scene = engine.GetScene();
    platform::Haptics::Use(haptics.get());

    // The advert events are handed out by the scene's first component, before any other one updates.
    adNetwork = std::make_unique<platform::LocalAdNetwork>(platform::LocalAdNetwork::ReadSettings());
    scene.CreateObject("adEventPump").AddComponent<AdEventPump>().network = adNetwork.get();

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
    auto* clearing = block->GetComponent<rotation::FaceClearing>();
    clearing->Listen(clearing->FaceCleared(), [](int) {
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
    auto& homeColours = block->GetGameObject().AddComponent<screens::HomeCubeColours>();
    homeColours.block = block;
    homeColours.flow = sceneManager;
    // The game service's own screens stand over everything and take the back key while they are open.
    ServiceScreens::Build(scene, canvas.GetTransform(), services.GameService(), *block->theme);
    PowerUpsBuilder::Connect(scene, UiKit(scene, block->theme, &effects), canvas.GetTransform());
    auto& controls = panels.gamePanel->GetGameObject().AddComponent<ControlsLayout>();
    controls.leftTurn = controller->LeftRotationButton;
    controls.rightTurn = controller->RightRotationButton;
    if (auto* hammer = scene.Find("hammerButton")) controls.hammer = &UiKit::Rect(*hammer);
    controls.refresh = scene.FindObjectOfType<ads::ResetAdsButton>();
    qpMgr = &RewardPanelBuilder::Build(scene, UiKit(scene, block->theme, &effects), *panels.homePanel,
                                       canvas.GetTransform());
    // The adverts stand over everything, the game service's screens included.
    AdvertOverlay& adverts = AdvertOverlayBuilder::Build(scene, UiKit(scene, block->theme, &effects));
    adNetwork->SetPresenter(&adverts);
    auto* ads = scene.FindObjectOfType<ads::AdsController>();
    if (ads) ads->network = adNetwork.get();
    roundKeeper = &scene.CreateObject("roundKeeper").AddComponent<screens::RoundKeeper>();
    roundKeeper->controller = controller;
    roundKeeper->ads = ads;
    roundKeeper->playAlone = HomeScreenBuilder::kPlayAlone;
    roundKeeper->playBeside = HomeScreenBuilder::kPlayBeside;
    if (auto* play = scene.Find("playButton")) roundKeeper->playButton = &UiKit::Rect(*play);
    if (auto* newGame = scene.Find("newGameButton")) {
        roundKeeper->newGameButton = newGame;
        if (auto* button = newGame->GetComponent<engine::Button>())
            if (auto* play = scene.Find("playButton"))
                if (auto* playButton = play->GetComponent<engine::Button>())
                    button->AddListener([keeper = roundKeeper, playButton] {
                        keeper->StartFresh();
                        playButton->Click();
                    });
    }
    const platform::GameService& gameService = services.GameService();
    // An armed hammer takes Escape to be put away.
    const auto* hammerButton = scene.FindObjectOfType<ads::HammerAdsButton>();
    sceneManager->backKeyTaken = [taken = sceneManager->backKeyTaken, &gameService, &adverts, hammerButton] {
        return adverts.BackKeyTaken() || gameService.ScreenOpen() || (hammerButton && hammerButton->BackKeyTaken()) ||
               (taken && taken());
    };
    if (auto* keys = scene.Find("keyboard"))
        if (auto* keyboard = keys->GetComponent<rotation::KeyboardControl>())
            keyboard->covered = [covered = keyboard->covered, &gameService, &adverts] {
                return adverts.Showing() || gameService.ScreenOpen() || (covered && covered());
            };
    auto* picker = scene.FindObjectOfType<play::FigurePicker>();
    if (picker)
        picker->covered = [covered = picker->covered, &gameService, &adverts] {
            return adverts.Showing() || gameService.ScreenOpen() || (covered && covered());
        };
    scene.CreateObject("roundWakeLock").AddComponent<RoundWakeLock>().flow = sceneManager;
    // An armed hammer takes the keys the figures, the focus and what covers the game leave.
    if (auto* hammer = scene.FindObjectOfType<ads::HammerAdsButton>())
        if (const auto* focus = scene.FindObjectOfType<FocusRing>(); focus && picker)
            hammer->keysTaken = [picker, focus] {
                return picker->KeysTaken() || focus->KeysTaken() || (picker->covered && picker->covered());
            };
    // The game opens on the home screen, the camera high above and behind the cube.
    cameraObject.GetTransform().SetPosition(sceneManager->homeCameraPos);
    cameraObject.GetTransform().SetEulerAngles(sceneManager->homeCameraRot);
    camera.SetFieldOfView(screens::SceneManager::homeFieldOfView);
}

GameScene::~GameScene() {
    if (roundKeeper) roundKeeper->Keep();
    platform::Haptics::Use(nullptr);
}

namespace {

// The advert on screen for the script's state: null, or its kind and the seconds left.
nlohmann::json OverlayJson(const platform::LocalAdNetwork& network) {
    const auto shown = network.Showing();
    if (!shown) return nullptr;
    // The overlay is named by the advert it shows, as the unit ids of the settings say.
    std::string kind = shown->unitId;
    for (const char* name : {"continue", "hammer", "refresh", "over", "home"})
        if (platform::Settings::GetString(std::string("ads.units.") + name) == shown->unitId) kind = name;
    return {{"kind", kind}, {"secondsLeft", shown->secondsLeft}};
}

}  // namespace

void GameScene::Register(headless::ScriptRunner& runner) {
    // The floating scores and the labels they must keep clear of answer with their drawn glyphs.
    for (const char* name : {"blockScoreText", "sideScoreText", "topScoreCounter", "topScoreCounterCaption", "sideCounter",
                             "sideCounterCaption", "scoreCounter", "scoreCounterCaption", "hammerButtonCounter",
                             "refreshButtonCounter", "subCameraCaption"}) {
        if (auto* object = block->GetScene().Find(name))
            if (auto* text = object->GetComponent<engine::Text>())
                runner.AddLocator(name, [text] { return ScriptCommands::DrawnTextJson(*text); });
    }
    if (auto* object = block->GetScene().Find("subCamera"))
        if (auto* camera = object->GetComponent<engine::Camera>())
            runner.AddLocator("subCamera", [camera] { return ScriptCommands::ViewportJson(*camera); });
    runner.AddState("state", [] { return ScriptCommands::GameStateJson(); });
    runner.AddState("board", [this] { return ScriptCommands::BoardJson(*block); });
    runner.AddState("play", [this] { return ScriptCommands::PlayJson(*controller); });
    runner.AddState("tutorial", [this] {
        engine::Scene& scene = controller->GetScene();
        return ScriptCommands::TutorialJson(*controller, scene.FindObjectOfType<tutorial::TutorialFinger>(),
                                            scene.FindObjectOfType<tutorial::TutorialArrow>(),
                                            scene.FindObjectOfType<tutorial::TutorialHammer>());
    });
    runner.AddState("cube", [this] { return ScriptCommands::CubeJson(*controller->cube); });
    runner.AddState("screens", [this] { return ScriptCommands::ScreensJson(*sceneManager); });
    runner.AddState("audio", [this] { return ScriptCommands::AudioJson(*controller->soundManager); });
    runner.AddState("services", [this] { return ServiceScriptCommands::ServicesJson(services.GameService()); });
    runner.AddState("analytics", [this] { return ServiceScriptCommands::AnalyticsJson(services.Journal()); });
    engine::Scene& scene = engine::Engine::Current().GetScene();
    if (const auto* ads = scene.FindObjectOfType<ads::AdsController>())
        runner.AddState("ads", [this, ads] { return ScriptCommands::AdsJson(*ads, OverlayJson(*adNetwork)); });
    if (const auto* hammer = scene.FindObjectOfType<ads::HammerAdsButton>())
        runner.AddState("hammer", [hammer] { return ScriptCommands::HammerJson(*hammer); });
    if (const auto* refresh = scene.FindObjectOfType<ads::ResetAdsButton>())
        runner.AddState("refresh", [refresh] { return ScriptCommands::RefreshJson(*refresh); });
    if (const auto* picker = scene.FindObjectOfType<play::FigurePicker>())
        if (const auto* focus = scene.FindObjectOfType<FocusRing>())
            runner.AddState("input", [picker, focus] { return ScriptCommands::InputJson(*picker, *focus); });
    runner.AddState("haptics", [this] { return ScriptCommands::HapticsJson(*haptics); });
    runner.AddState("rewards", [this] { return ServiceScriptCommands::RewardsJson(*qpMgr); });
    runner.AddInFlight([this] { return qpMgr->Pending() + (remoteConfig && remoteConfig->Fetching() ? 1 : 0); });
    runner.AddDevCommand("qppoint", [](const std::vector<std::string>& args) { return ServiceScriptCommands::QPPoint(args); });
    runner.AddCommand("swipe", [&runner](const std::vector<std::string>& args) { return ScriptCommands::Swipe(runner, args); });
    runner.AddDevCommand("offer", [this](const std::vector<std::string>& args) { return ScriptCommands::Offer(*controller, args); });
    runner.AddDevCommand("tutorial",
                         [this](const std::vector<std::string>& args) { return ScriptCommands::TutorialStage(*controller, args); });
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

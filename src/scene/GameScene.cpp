/*
 * Assembles the game in one constructor, where order matters: the advert network and board come
 * first, the interface is built on them, and only then are round keeping and the keys connected,
 * because those steps look up objects the interface made. The scene holds the components, while
 * this class owns the services they point to, such as the advert network, the remote settings and
 * the haptics. Key handling is layered by wrapping the checks already installed, so each layer
 * adds a reason to hold keys back and keeps the earlier ones. Register then exposes the finished
 * scene to scripts as states, locators and commands.
 */
#include "scene/GameScene.h"

#include "ads/AdEventPump.h"
#include "ads/AdsController.h"
#include "ads/HammerAdsButton.h"
#include "ads/ResetAdsButton.h"
#include "audio/UIEffectManager.h"
#include "board/Block.h"
#include "board/ThemePreset.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Light.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "headless/ScriptRunner.h"
#include "platform/DeviceInfo.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PadHaptics.h"
#include "platform/RemoteConfig.h"
#include "platform/Settings.h"
#include "play/FigurePicker.h"
#include "play/GameController.h"
#include "rewards/QPMgr.h"
#include "rotation/FaceClearing.h"
#include "rotation/KeyboardControl.h"
#include "scene/AdvertOverlayBuilder.h"
#include "scene/BoardBuilder.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/Layout.h"
#include "scene/PlayBuilder.h"
#include "scene/PowerUpsBuilder.h"
#include "scene/RewardPanelBuilder.h"
#include "scene/ScreensBuilder.h"
#include "scene/ServiceScreens.h"
#include "scene/UiKit.h"
#include "screens/ControlsLayout.h"
#include "screens/FocusRing.h"
#include "screens/HomeCubeColours.h"
#include "screens/MainCamera.h"
#include "screens/RoundKeeper.h"
#include "screens/RoundWakeLock.h"
#include "screens/SceneManager.h"
#include "scripting/ScriptCommands.h"
#include "scripting/ServiceScriptCommands.h"
#include "services/PlayServiceController.h"
#include "standins/AdvertOverlay.h"
#include "state/GameState.h"
#include "state/SaveKeeper.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialHammer.h"

namespace scene {
namespace {

using scripting::ScriptCommands;
using scripting::ServiceScriptCommands;

// The camera's shake when a face is cleared; it wears off at the camera's own rate.
constexpr float kClearShake = 0.5f;

// The main camera, which the screens move, and a soft light: the free blocks stay pale and the filled ones
// shine by their own colour.
engine::GameObject& BuildCameraAndLight(engine::Scene& scene) {
    auto& cameraObject = scene.CreateObject("mainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<screens::MainCamera>();

    auto& lightObject = scene.CreateObject("light");
    lightObject.GetTransform().SetEulerAngles({40.0f, 30.0f, 0.0f});
    auto& light = lightObject.AddComponent<engine::Light>();
    light.intensity = 0.55f;
    light.ambient = glm::vec3(0.28f);
    return cameraObject;
}

// The cube board, whose cleared faces shake the camera, on the theme's background.
board::Block& BuildBoard(engine::Scene& scene, engine::Camera& camera) {
    board::Block& block = BoardBuilder::Build(scene);
    // The clearing component sits on the board's own object, where BoardBuilder put it, so it can
    // be fetched from the block.
    if (auto* clearing = block.GetComponent<rotation::FaceClearing>()) {
        clearing->Listen(clearing->FaceCleared(), [](int) {
            // Both values are static, so the listener needs no pointer to the camera. The number
            // of the cleared face is ignored: each one shakes alike, and a new clear sets the
            // shake back to full strength rather than adding to it.
            screens::MainCamera::shake = kClearShake;
            screens::MainCamera::returnPos = true;
        });
    }
    camera.SetBackground(block.theme->background);
    return block;
}

// The round turn buttons sound as they are pressed.
void SoundTurnButtons(const play::GameController& controller, audio::UIEffectManager& effects) {
    // Both turn buttons must already be set in the controller, since their transforms are used
    // without a check.
    for (engine::GameObject* button : {controller.LeftRotationButton, controller.RightRotationButton}) {
        auto& rect = static_cast<engine::RectTransform&>(button->GetTransform());
        if (auto* press = button->GetComponent<engine::Button>())
            press->AddListener([&effects, &rect] { effects.PointerClickRotationBtn(rect); });
    }
}

// The game screen's controls fit the screen's shape: the turn buttons, the hammer and the refresh button.
void LayOutControls(engine::Scene& scene, const ScreenPanels& panels, const play::GameController& controller) {
    auto& controls = panels.gamePanel->GetGameObject().AddComponent<screens::ControlsLayout>();
    controls.leftTurn = controller.LeftRotationButton;
    controls.rightTurn = controller.RightRotationButton;
    // Found by name, so the power-up buttons have to be built before this runs. Without a hammer
    // button the field is left alone, whereas the refresh field below is set to null if there is
    // none.
    if (auto* hammer = scene.Find("hammerButton")) controls.hammer = &UiKit::Rect(*hammer);
    controls.refresh = scene.FindObjectOfType<ads::ResetAdsButton>();
}

// What stands over the game (an advert, the game service's screens, an armed hammer) takes the back key,
// the cube's keys and the figures' keys while it is there.
void CoverTheGame(engine::Scene& scene, screens::SceneManager& flow, const platform::GameService& gameService,
                  const standins::AdvertOverlay& adverts) {
    // An armed hammer takes Escape to be put away.
    const auto* hammerButton = scene.FindObjectOfType<ads::HammerAdsButton>();
    // The capture copies the check installed so far before the assignment replaces it, so the old
    // check goes on working as the last term. The service and the overlay are held by reference
    // and must live as long as the flow can call this.
    flow.backKeyTaken = [taken = flow.backKeyTaken, &gameService, &adverts, hammerButton] {
        return adverts.BackKeyTaken() || gameService.ScreenOpen() || (hammerButton && hammerButton->BackKeyTaken()) ||
               (taken && taken());
    };
    if (auto* keys = scene.Find("keyboard"))
        if (auto* keyboard = keys->GetComponent<rotation::KeyboardControl>())
            keyboard->covered = [covered = keyboard->covered, &gameService, &adverts] {
                // Asks whether an advert is showing at all, not whether it takes the back key as
                // above: the cube must not turn behind an advert, whichever way that advert treats
                // the back key. An earlier check is kept, and an empty one counts as not covered.
                return adverts.Showing() || gameService.ScreenOpen() || (covered && covered());
            };
    if (auto* picker = scene.FindObjectOfType<play::FigurePicker>())
        picker->covered = [covered = picker->covered, &gameService, &adverts] {
            // The same rule as for the cube's keys, so figures cannot be picked from the keyboard
            // behind an advert or a service screen.
            return adverts.Showing() || gameService.ScreenOpen() || (covered && covered());
        };
}

// An armed hammer takes the keys the figures, the focus and what covers the game leave.
void LetTheHammerTakeKeys(engine::Scene& scene) {
    auto* hammer = scene.FindObjectOfType<ads::HammerAdsButton>();
    const auto* picker = scene.FindObjectOfType<play::FigurePicker>();
    const auto* focus = scene.FindObjectOfType<screens::FocusRing>();
    // The check below uses all three, so if one is absent the hammer keeps the check it had.
    if (!hammer || !picker || !focus) return;
    hammer->keysTaken = [picker, focus] {
        // Reads the picker's covered check at each call instead of copying it, so the adverts and
        // service screens that CoverTheGame added to it count here too.
        return picker->KeysTaken() || focus->KeysTaken() || (picker->covered && picker->covered());
    };
}

}  // namespace

GameScene::GameScene(engine::Engine& engine) : haptics(std::make_unique<platform::PadHaptics>()) {
    engine::Scene& scene = engine.GetScene();
    platform::Haptics::Use(haptics.get());

    // The advert events are handed out by the scene's first component, before any other one updates.
    adNetwork = std::make_unique<platform::LocalAdNetwork>(platform::LocalAdNetwork::ReadSettings());
    // The pump gets a plain pointer, and this class stays the owner of the network.
    scene.CreateObject("adEventPump").AddComponent<ads::AdEventPump>().network = adNetwork.get();
    scene.CreateObject("saveKeeper").AddComponent<state::SaveKeeper>();

    engine::GameObject& cameraObject = BuildCameraAndLight(scene);
    auto& camera = *cameraObject.GetComponent<engine::Camera>();
    // The board has to exist before the interface, which takes its theme and hands the block to
    // the play screen.
    block = &BuildBoard(scene, camera);
    const standins::AdvertOverlay& adverts = BuildInterface(engine, cameraObject);
    // Needs the controller and the buttons that BuildInterface has just made, as it finds some of
    // them by name.
    KeepRounds(scene);
    // Wraps checks that belong to the screen flow, the keyboard and the picker, so it must follow
    // the steps that create these.
    CoverTheGame(scene, *sceneManager, services.GameService(), adverts);
    scene.CreateObject("roundWakeLock").AddComponent<screens::RoundWakeLock>().flow = sceneManager;
    LetTheHammerTakeKeys(scene);

    // The game opens on the home screen, the camera high above and behind the cube.
    cameraObject.GetTransform().SetPosition(sceneManager->homeCameraPos);
    // The home pose is read from the screen flow, so it can be applied only once BuildInterface
    // has set sceneManager.
    cameraObject.GetTransform().SetEulerAngles(sceneManager->homeCameraRot);
    camera.SetFieldOfView(screens::SceneManager::kHomeFieldOfView);
}

// Builds from the bottom up: panels, play screen, screen flow, service screens, reward panel,
// adverts. It fills the controller, remoteConfig, sceneManager and qpMgr members that later steps
// and Register use, and returns the overlay so that the constructor can let it hold back the keys.
standins::AdvertOverlay& GameScene::BuildInterface(engine::Engine& engine, engine::GameObject& cameraObject) {
    engine::Scene& scene = engine.GetScene();
    auto& canvas = scene.CreateUIObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    const ScreenPanels panels = ScreensBuilder::BuildPanels(scene, canvas.GetTransform());
    controller = &PlayBuilder::Build(scene, canvas.GetTransform(), *panels.gamePanel, *block);
    controller->gpgsController->gameService = &services.GameService();

    auto& effects = scene.CreateObject("uiEffectManager").AddComponent<audio::UIEffectManager>();
    SoundTurnButtons(*controller, effects);
    // The kit carries the theme and the sound effects to the builders below, so the effects
    // manager is made first.
    const UiKit kit(scene, block->theme, &effects);
    remoteConfig = platform::RemoteConfig::FromSettings();
    ScreenNeeds needs;
    needs.canvas = &canvas.GetTransform();
    needs.mainCamera = &cameraObject;
    needs.controller = controller;
    // A plain pointer: the remote settings stay owned by this class, and null is passed on if
    // there are none.
    needs.remoteConfig = remoteConfig.get();
    needs.deviceModel = platform::DeviceInfo::Read().model;
    needs.events = &engine.Events();
    sceneManager = &ScreensBuilder::Build(scene, panels, needs, kit);
    auto& homeColours = block->GetGameObject().AddComponent<screens::HomeCubeColours>();
    homeColours.block = block;
    homeColours.flow = sceneManager;
    // The game service's own screens stand over everything and take the back key while they are open.
    ServiceScreens::Build(scene, canvas.GetTransform(), services.GameService(), *block->theme);
    PowerUpsBuilder::Connect(scene, kit, canvas.GetTransform());
    // Comes after the power-ups are built and connected, because it searches the scene for the
    // hammer and refresh buttons.
    LayOutControls(scene, panels, *controller);
    qpMgr = &RewardPanelBuilder::Build(scene, kit, *panels.homePanel, canvas.GetTransform());
    // The adverts stand over everything, the game service's screens included.
    standins::AdvertOverlay& adverts = AdvertOverlayBuilder::Build(scene, kit);
    // The network was made before the interface and gets its presenter only here, once the overlay
    // exists.
    adNetwork->SetPresenter(&adverts);
    return adverts;
}

// Gives the advert controller its network and sets up the component that keeps a round. Parts that
// are not found are left out: without a new game button the keeper still has its controller, and
// the play button if there is one.
void GameScene::KeepRounds(engine::Scene& scene) {
    auto* ads = scene.FindObjectOfType<ads::AdsController>();
    if (ads) ads->network = adNetwork.get();
    roundKeeper = &scene.CreateObject("roundKeeper").AddComponent<screens::RoundKeeper>();
    roundKeeper->controller = controller;
    roundKeeper->ads = ads;
    roundKeeper->playAlone = HomeScreenBuilder::kPlayAlone;
    roundKeeper->playBeside = HomeScreenBuilder::kPlayBeside;
    auto* play = scene.Find("playButton");
    if (play) roundKeeper->playButton = &UiKit::Rect(*play);
    auto* newGame = scene.Find("newGameButton");
    if (!newGame) return;
    roundKeeper->newGameButton = newGame;
    auto* button = newGame->GetComponent<engine::Button>();
    auto* playButton = play ? play->GetComponent<engine::Button>() : nullptr;
    if (button && playButton)
        button->AddListener([keeper = roundKeeper, playButton] {
            // The round is reset before the play button is clicked, so whatever that click starts
            // finds the fresh state and not the kept round.
            keeper->StartFresh();
            playButton->Click();
        });
}

// The round is kept while the members are still alive, which also means the scene holding the
// keeper must not be gone yet. Haptics lets go of its pointer before the object behind it is
// destroyed with the members.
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
    // The loop runs on after a match, so the last name wins if two share a unit id: with the same
    // id for "continue" and "home" the kind is "home". With no match the kind stays the unit id
    // itself.
    for (const char* name : {"continue", "hammer", "refresh", "over", "home"})
        if (platform::Settings::GetString(std::string("ads.units.") + name) == shown->unitId) kind = name;
    return {{"kind", kind}, {"secondsLeft", shown->secondsLeft}};
}

}  // namespace

// Many of the callbacks capture this object, so it must outlive the runner's use of them. Objects
// found here are looked up once, and a name or component that is absent simply gets no locator or
// state.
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
        // The tutorial parts are searched for at each query, not at registration, so ones that
        // come or go later are reported correctly; a part that is not there is passed as null.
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
    // The state joins two sources: the controller found now, and the network's current advert,
    // read afresh at each query.
    if (const auto* ads = scene.FindObjectOfType<ads::AdsController>())
        runner.AddState("ads", [this, ads] { return ScriptCommands::AdsJson(*ads, OverlayJson(*adNetwork)); });
    if (const auto* hammer = scene.FindObjectOfType<ads::HammerAdsButton>())
        runner.AddState("hammer", [hammer] { return ScriptCommands::HammerJson(*hammer); });
    if (const auto* refresh = scene.FindObjectOfType<ads::ResetAdsButton>())
        runner.AddState("refresh", [refresh] { return ScriptCommands::RefreshJson(*refresh); });
    if (const auto* picker = scene.FindObjectOfType<play::FigurePicker>())
        if (const auto* focus = scene.FindObjectOfType<screens::FocusRing>())
            runner.AddState("input", [picker, focus] { return ScriptCommands::InputJson(*picker, *focus); });
    runner.AddState("haptics", [this] { return ScriptCommands::HapticsJson(*haptics); });
    runner.AddState("rewards", [this] { return ServiceScriptCommands::RewardsJson(*qpMgr); });
    // Counts the work still under way: the pending rewards, plus one while the remote settings are
    // being fetched. Two pending rewards during a fetch give 3, and without remote settings only
    // the rewards count.
    runner.AddInFlight([this] { return qpMgr->Pending() + (remoteConfig && remoteConfig->Fetching() ? 1 : 0); });
    runner.AddDevCommand("qppoint", [](const std::vector<std::string>& args) { return ServiceScriptCommands::QPPoint(args); });
    runner.AddCommand("swipe", [&runner](const std::vector<std::string>& args) { return ScriptCommands::Swipe(runner, args); });
    runner.AddDevCommand("offer", [this](const std::vector<std::string>& args) { return ScriptCommands::Offer(*controller, args); });
    runner.AddDevCommand("tutorial",
                         [this](const std::vector<std::string>& args) { return ScriptCommands::TutorialStage(*controller, args); });
    runner.AddDevCommand("init", [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        // A returned text is the complaint about the arguments, and nothing is touched in that
        // case; an empty result means the command ran.
        if (!args.empty()) return "'dev init' takes no arguments";
        block->Initialize();
        return std::nullopt;
    });
    runner.AddDevCommand("rest", [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) return "'dev rest' takes no arguments";
        // The cube is reached through the controller when the command runs, not when it is
        // registered.
        ScriptCommands::Rest(*controller->cube);
        return std::nullopt;
    });
    runner.AddDevCommand("fill", [this](const std::vector<std::string>& args) { return ScriptCommands::Fill(*block, args); });
    runner.AddDevCommand("remove", [this](const std::vector<std::string>& args) { return ScriptCommands::Remove(*block, args); });
    runner.AddDevCommand("set", [](const std::vector<std::string>& args) { return ScriptCommands::SetGameStateValue(args); });
}

}  // namespace scene

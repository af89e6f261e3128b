#include "scene/ScreensBuilder.h"

#include "ads/AdsController.h"
#include "audio/BGMButton.h"
#include "audio/EffectButton.h"
#include "audio/SoundManager.h"
#include "audio/VibrationButton.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "play/GameController.h"
#include "rotation/KeyboardControl.h"
#include "scene/EnterKey.h"
#include "scene/Icons.h"
#include "scene/Layout.h"
#include "scene/ReviewDialog.h"
#include "scene/SettingIcons.h"
#include "scene/UiKit.h"
#include "screens/GameOverPopup.h"
#include "screens/MainCamera.h"
#include "screens/OtherButton.h"
#include "screens/SceneManager.h"
#include "screens/ScoreCounter.h"
#include "screens/StretchX.h"
#include "screens/SubCamera.h"
#include "screens/TopScoreCounter.h"
#include "services/PlayServiceController.h"
#include "tutorial/TutorialHints.h"

namespace scene {
namespace {

constexpr int kIconPixels = 128;
constexpr float kToolSide = 130.0f;
constexpr float kToolPitch = 165.0f;

// The popup (the dimmed layer) that holds a card made by UiKit::Popup.
engine::GameObject& PopupOf(engine::GameObject& card) {
    return card.GetTransform().Parent()->GetGameObject();
}

engine::Image& IconImage(engine::Button& button) {
    return *button.GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Image>();
}

// A settings toggle on the home screen's row of round buttons.
template <typename Toggle>
void AddToggle(const UiKit& kit, engine::Transform& parent, const char* name, float x,
               std::shared_ptr<const engine::Texture> (*picture)(int, bool)) {
    auto& button = kit.IconButton(name, parent, {x, 0.0f}, kToolSide, UiKit::kCalm, picture(kIconPixels, true));
    auto& toggle = button.GetGameObject().AddComponent<Toggle>();
    toggle.onImage = picture(kIconPixels, true);
    toggle.offImage = picture(kIconPixels, false);
    toggle.myImage = &IconImage(button);
    button.AddListener([&toggle] { toggle.ClickButton(); });
}

// A popup of a title, a line of text and two buttons: `yes` on the left in the accent colour, `no` beside it.
struct Question {
    engine::GameObject* popup;
    engine::Button* yes;
    engine::Button* no;
};

Question Ask(const UiKit& kit, engine::Transform& canvas, const char* name, const char* title, const char* line,
             const char* yes, const char* no) {
    auto& card = kit.Popup(name, canvas, {800.0f, 520.0f});
    kit.Label(std::string(name) + "Title", card.GetTransform(), std::string("<b>") + title + "</b>", {0.0f, 160.0f},
              70);
    kit.Label(std::string(name) + "Text", card.GetTransform(), line, {0.0f, 50.0f}, 38, 0.75f);
    auto& yesButton = kit.WordButton(std::string(name) + "Yes", card.GetTransform(), {-185.0f, -140.0f},
                                     {330.0f, 120.0f}, UiKit::kAccent, yes);
    auto& noButton = kit.WordButton(std::string(name) + "No", card.GetTransform(), {185.0f, -140.0f}, {330.0f, 120.0f},
                                    UiKit::kCalm, no);
    return {&PopupOf(card), &yesButton, &noButton};
}

// An OtherButton on `button` serving `popup`, bound to one of its actions.
screens::OtherButton& Other(engine::Button& button, engine::GameObject& popup, void (screens::OtherButton::*action)()) {
    auto& other = button.GetGameObject().AddComponent<screens::OtherButton>();
    other.popup = &popup;
    button.AddListener([&other, action] { (other.*action)(); });
    return other;
}

}  // namespace

ScreensBuilder::Panels ScreensBuilder::BuildPanels(engine::Scene& scene, engine::Transform& canvas) {
    Panels panels;
    panels.homePanel = &UiKit::Rect(UiKit::Stretched(scene, "homePanel", canvas));
    panels.gameUI = &UiKit::Stretched(scene, "gameUI", canvas);
    panels.gamePanel = &UiKit::Rect(UiKit::Stretched(scene, "gamePanel", panels.gameUI->GetTransform()));
    // The game screen flies in from a fourfold zoom when play begins.
    panels.gamePanel->SetLocalScale(glm::vec3(4.0f));
    panels.gameUI->SetActive(false);
    return panels;
}

screens::SceneManager& ScreensBuilder::Build(engine::Scene& scene, const Panels& panels, const Parts& parts,
                                             const UiKit& kit) {
    engine::Transform& canvas = *parts.canvas;
    play::GameController& controller = *parts.controller;
    engine::Transform& home = *panels.homePanel;

    // The home screen: the title over the turning cube, the best score, the play button and a row of tools.
    // Everything stands well away from the centre, so that the panel's zoom carries it off screen.
    kit.Label("title", home, "<b>SIXFOLD</b>", {0.0f, 760.0f}, 150);
    kit.Label("subtitle", home, "fill a face to clear it", {0.0f, 650.0f}, 40, 0.6f);
    kit.Label("homeBestCaption", home, "BEST", {0.0f, -330.0f}, 34, 0.6f);
    kit.Label("homeBest", home, "", {0.0f, -385.0f}, 64).GetGameObject().AddComponent<screens::TopScoreCounter>();
    auto& play = kit.WordButton("playButton", home, {0.0f, -540.0f}, {520.0f, 170.0f}, UiKit::kAccent, "PLAY",
                                Icons::Play(kIconPixels));
    auto& tools = scene.CreateUIObject("homeTools", &home);
    UiKit::Rect(tools).SetAnchoredPosition({0.0f, -760.0f});
    auto& services = *controller.gpgsController;
    kit.IconButton("leaderboardButton", tools.GetTransform(), {-2.0f * kToolPitch, 0.0f}, kToolSide, UiKit::kCalm,
                   Icons::Leaderboard(kIconPixels))
        .AddListener([&services] { services.DoLeaderBoardShow(); });
    kit.IconButton("achievementsButton", tools.GetTransform(), {-kToolPitch, 0.0f}, kToolSide, UiKit::kCalm,
                   Icons::Achievements(kIconPixels))
        .AddListener([&services] { services.DoAchieveBoardShow(); });
    AddToggle<audio::BGMButton>(kit, tools.GetTransform(), "bgmButton", 0.0f, &SettingIcons::Music);
    AddToggle<audio::EffectButton>(kit, tools.GetTransform(), "effectButton", kToolPitch, &SettingIcons::Sound);
    AddToggle<audio::VibrationButton>(kit, tools.GetTransform(), "vibrationButton", 2.0f * kToolPitch,
                                      &SettingIcons::Vibration);
    // The row narrows with the screen below 9:16 rather than leaving it.
    UiKit::Rect(tools).SetSize({5.0f * kToolPitch, kToolSide});
    tools.AddComponent<screens::StretchX>();

    // The game screen's own controls: pause at the top left under the counters, where it stays clear of them
    // on every screen shape, and the places where the power-ups will stand.
    engine::Transform& game = *panels.gamePanel;
    auto& pause =
        kit.IconButton("pauseButton", game, {90.0f, -230.0f}, 110.0f, UiKit::kCalm, Icons::Pause(kIconPixels));
    UiKit::Rect(pause.GetGameObject()).SetAnchors({0.0f, 1.0f});
    for (const char* place : {"hammerButton", "refreshButton"}) {
        auto& object = scene.CreateUIObject(place, &game);
        object.SetActive(false);
    }

    // The game-over popup: score and best, continue (through an advert), retry and home.
    auto& overRoot = scene.CreateUIObject("GameOverPopup", &canvas);
    auto& overCard = kit.Popup("gameOverPopup", overRoot.GetTransform(), {800.0f, 820.0f});
    engine::GameObject& overPanel = PopupOf(overCard);
    kit.Label("gameOverTitle", overCard.GetTransform(), "<b>GAME OVER</b>", {0.0f, 310.0f}, 76);
    kit.Label("gameOverScoreCaption", overCard.GetTransform(), "SCORE", {0.0f, 215.0f}, 34, 0.6f);
    kit.Label("gameOverScore", overCard.GetTransform(), "", {0.0f, 150.0f}, 96)
        .GetGameObject()
        .AddComponent<screens::ScoreCounter>();
    kit.Label("gameOverBestCaption", overCard.GetTransform(), "BEST", {0.0f, 65.0f}, 30, 0.6f);
    kit.Label("gameOverBest", overCard.GetTransform(), "", {0.0f, 15.0f}, 52)
        .GetGameObject()
        .AddComponent<screens::TopScoreCounter>();
    auto& continueButton = kit.WordButton("ContinueButton", overCard.GetTransform(), {0.0f, -120.0f}, {640.0f, 130.0f},
                                          UiKit::kGood, "CONTINUE", Icons::Advert(kIconPixels));
    auto& retryButton = kit.WordButton("retryButton", overCard.GetTransform(), {-165.0f, -290.0f}, {310.0f, 120.0f},
                                       UiKit::kAccent, "RETRY", Icons::Retry(kIconPixels));
    auto& homeButton1 = kit.WordButton("homeButton1", overCard.GetTransform(), {165.0f, -290.0f}, {310.0f, 120.0f},
                                       UiKit::kCalm, "HOME", Icons::Home(kIconPixels));
    auto& gameOver = overRoot.AddComponent<screens::GameOverPopup>();
    gameOver.popupPanel = &overPanel;
    gameOver.continueButton = &continueButton;
    gameOver.retryButton = &retryButton;
    auto& ads = scene.CreateObject("adsController").AddComponent<ads::AdsController>();
    gameOver.adsController = &ads;
    ads.gameController = &controller;
    ads.popupPanel = &overPanel;
    ads.ContinueButton = &continueButton.GetGameObject();
    controller.gameOverPanel = &overPanel;
    controller.ContinueButton = &continueButton.GetGameObject();

    // The pause popup.
    auto& pauseCard = kit.Popup("homePopUp", canvas, {800.0f, 560.0f});
    engine::GameObject& pausePopup = PopupOf(pauseCard);
    kit.Label("pauseTitle", pauseCard.GetTransform(), "<b>PAUSED</b>", {0.0f, 170.0f}, 76);
    auto& resumeButton = kit.WordButton("resumeButton", pauseCard.GetTransform(), {0.0f, 10.0f}, {560.0f, 130.0f},
                                        UiKit::kGood, "RESUME", Icons::Play(kIconPixels));
    auto& homeButton2 = kit.WordButton("homeButton2", pauseCard.GetTransform(), {0.0f, -160.0f}, {560.0f, 130.0f},
                                       UiKit::kCalm, "HOME", Icons::Home(kIconPixels));

    // The quit question of the back key on the home screen, and the update notice of a newer version.
    Question quit = Ask(kit, canvas, "quitPopUp", "Quit?", "Leave the game for now?", "QUIT", "STAY");
    Other(*quit.yes, *quit.popup, &screens::OtherButton::QuitGame);
    Other(*quit.no, *quit.popup, &screens::OtherButton::ClosePopup);
    Question update =
        Ask(kit, canvas, "updatePopup", "New version", "A newer version of the game is out.", "UPDATE", "LATER");
    Other(*update.yes, *update.popup, &screens::OtherButton::GoStore);
    Other(*update.no, *update.popup, &screens::OtherButton::ClosePopup);

    // The screen flow. Its object waits inactive until every reference is set, because it reads the remote
    // configuration as soon as it wakes.
    auto& flowObject = scene.CreateObject("sceneManager");
    flowObject.SetActive(false);
    auto& flow = flowObject.AddComponent<screens::SceneManager>();
    flow.mainCamera = parts.mainCamera->GetComponent<screens::MainCamera>();
    flow.gameUI = panels.gameUI;
    flow.gameController = &controller;
    flow.adsController = &ads;
    flow.homeButton1 = &homeButton1;
    flow.homeButton2 = &homeButton2;
    flow.playButton = &play;
    flow.homePanel = panels.homePanel;
    flow.gamePanel = panels.gamePanel;
    flow.cube = controller.cube;
    flow.quitPopUp = quit.popup;
    flow.updatePopup = update.popup;
    flow.homePopUp = &pausePopup;
    flow.gameOverPopup = &overPanel;
    if (auto* hints = controller.GetComponent<tutorial::TutorialHints>()) flow.tutorialFinger = hints->tutorialFinger;
    flow.remoteConfig = parts.remoteConfig;
    flow.deviceModel = parts.deviceModel;
    if (controller.soundManager) controller.soundManager->sceneIsHome = &flow.isHome;
    pause.AddListener([&flow] { flow.ClickPauseButton(); });
    resumeButton.AddListener([&flow, &pausePopup] {
        flow.ClickPauseResumeButton();
        pausePopup.SetActive(false);
    });
    // Retry reads the finished game's score before the game is reset.
    retryButton.AddListener([&flow, &controller, &overPanel] {
        flow.ClickRetryButton();
        controller.ResetGame();
        overPanel.SetActive(false);
    });

    // The second camera looks at the cube from behind, so the player sees its back face in the top right
    // corner. It stands a little above the cube's axis, so that the small cube sits low in its view, under
    // the score and clear of the counters.
    auto& subObject = scene.CreateObject("subCamera");
    const glm::vec3 centre = Layout::CubeCentre();
    subObject.GetTransform().SetPosition(centre + glm::vec3(0.0f, 110.0f, 1750.0f));
    subObject.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    auto& subCamera = subObject.AddComponent<engine::Camera>();
    subCamera.SetFieldOfView(30.0f);
    subCamera.SetDepth(1.0f);
    subCamera.SetClearColor(false);
    subObject.AddComponent<screens::SubCamera>();
    subObject.SetActive(false);
    flow.subCamera = &subCamera;

    // The review prompt stands over everything and answers the back key itself.
    auto& reviewCard = kit.Popup("reviewPopup", canvas, {800.0f, 600.0f});
    kit.Label("reviewTitle", reviewCard.GetTransform(), "<b>Enjoying the game?</b>", {0.0f, 200.0f}, 64);
    for (int i = 0; i < 5; ++i) {
        auto& star = scene.CreateUIObject("reviewStar", &reviewCard.GetTransform());
        UiKit::Rect(star).SetAnchoredPosition({float(i - 2) * 110.0f, 80.0f});
        UiKit::Rect(star).SetSize({96.0f, 96.0f});
        auto& image = star.AddComponent<engine::Image>();
        image.SetSprite(Icons::Star(kIconPixels, true));
        image.SetColor({1.0f, 0.80f, 0.25f, 1.0f});
        image.SetRaycastTarget(false);
    }
    kit.Label("reviewText", reviewCard.GetTransform(), "A rating in the store helps a lot.", {0.0f, -30.0f}, 38, 0.75f);
    auto& rate = kit.WordButton("reviewRate", reviewCard.GetTransform(), {-185.0f, -170.0f}, {330.0f, 120.0f},
                                UiKit::kAccent, "RATE", Icons::Star(kIconPixels, true));
    auto& later = kit.WordButton("reviewLater", reviewCard.GetTransform(), {185.0f, -170.0f}, {330.0f, 120.0f},
                                 UiKit::kCalm, "NOT NOW");
    auto& reviewDialog = scene.CreateObject("reviewDialog").AddComponent<ReviewDialog>();
    reviewDialog.dialog = &PopupOf(reviewCard);
    reviewDialog.rateButton = &rate;
    reviewDialog.laterButton = &later;
    flow.reviewFlow = &reviewDialog;
    flow.backKeyTaken = [&reviewDialog] { return reviewDialog.Shown(); };

    // The keyboard: Enter presses the main button of what is shown, and the cube's keys rest while a popup
    // covers the game.
    auto shown = [](const engine::GameObject* popup) { return [popup] { return popup->ActiveInHierarchy(); }; };
    auto& enter = scene.CreateObject("enterKey").AddComponent<EnterKey>();
    enter.events = parts.events;
    enter.choices = {{shown(reviewDialog.dialog), &later}, {shown(quit.popup), quit.yes},
                     {shown(update.popup), update.yes},    {shown(&overPanel), &retryButton},
                     {shown(&pausePopup), &resumeButton},  {[&flow] { return flow.isHome; }, &play}};
    if (auto* keys = scene.Find("keyboard")) {
        if (auto* keyboard = keys->GetComponent<rotation::KeyboardControl>()) {
            const engine::GameObject* covers[] = {&overPanel, &pausePopup, reviewDialog.dialog};
            keyboard->covered = [covers] {
                for (const engine::GameObject* popup : covers)
                    if (popup->ActiveInHierarchy()) return true;
                return false;
            };
        }
    }

    flowObject.SetActive(true);
    return flow;
}

}  // namespace scene

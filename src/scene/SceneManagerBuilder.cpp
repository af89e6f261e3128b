/*
 * Creates the SceneManager component and fills it from the panel roots, the scene's needs and the
 * popups already built, then routes the pause, resume and retry presses to it. The object comes
 * back inactive, so the caller can still set further references before switching it on.
 */
#include "scene/SceneManagerBuilder.h"

#include "audio/SoundManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "play/GameController.h"
#include "screens/MainCamera.h"
#include "screens/SceneManager.h"
#include "tutorial/TutorialHints.h"

namespace scene {

screens::SceneManager& SceneManagerBuilder::Build(engine::Scene& scene, const ScreenPanels& panels,
                                                  const ScreenNeeds& needs, const Screens& built) {
    // The controller, like the main camera below, is dereferenced without a check and must be set.
    play::GameController& controller = *needs.controller;
    auto& flowObject = scene.CreateObject("sceneManager");
    flowObject.SetActive(false);
    auto& flow = flowObject.AddComponent<screens::SceneManager>();
    flow.mainCamera = needs.mainCamera->GetComponent<screens::MainCamera>();
    flow.gameUI = panels.gameUI;
    flow.gameController = &controller;
    flow.adsController = &built.gameOver.ads;
    flow.homeButton1 = &built.gameOver.homeButton;
    flow.homeButton2 = &built.pause.homeButton;
    flow.playButton = &built.playButton;
    flow.homePanel = panels.homePanel;
    flow.gamePanel = panels.gamePanel;
    flow.cube = controller.cube;
    flow.quitPopUp = &built.quitPopup;
    flow.updatePopup = &built.updatePopup;
    flow.homePopUp = &built.pause.popup;
    flow.gameOverPopup = &built.gameOver.panel;
    // The hints are optional; without them the flow's finger stays as it was.
    if (auto* hints = controller.GetComponent<tutorial::TutorialHints>()) flow.tutorialFinger = hints->tutorialFinger;
    flow.remoteConfig = needs.remoteConfig;
    flow.deviceModel = needs.deviceModel;
    // The sound manager gets a pointer into the flow itself, so the flow must live as long as that
    // pointer is used.
    if (controller.soundManager) controller.soundManager->sceneIsHome = &flow.isHome;
    built.pauseButton.AddListener([&flow] { flow.ClickPauseButton(); });
    // The handlers capture the popup objects themselves, because `built` and the structs it refers
    // to may be gone when a button is pressed.
    engine::GameObject& pausePopup = built.pause.popup;
    built.pause.resumeButton.AddListener([&flow, &pausePopup] {
        flow.ClickPauseResumeButton();
        pausePopup.SetActive(false);
    });
    // Retry reads the finished game's score before the game is reset.
    engine::GameObject& overPanel = built.gameOver.panel;
    built.gameOver.retryButton.AddListener([&flow, &controller, &overPanel] {
        flow.ClickRetryButton();
        controller.ResetGame();
        overPanel.SetActive(false);
    });
    return flow;
}

}  // namespace scene

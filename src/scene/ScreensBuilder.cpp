/*
 * Assembles the screens in two steps that share the ScreenPanels struct. BuildPanels makes the
 * empty roots, and Build later fills them, adds the popups and connects everything to one
 * SceneManager. The order inside Build follows the references: buttons and popups come first, then
 * the flow that points to them, then the second camera, the review prompt and the keys. The flow
 * is switched on only when all of that is in place.
 */
#include "scene/ScreensBuilder.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "play/FigurePicker.h"
#include "play/GameController.h"
#include "scene/GameControlsBuilder.h"
#include "scene/GameOverPopupBuilder.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/KeysBuilder.h"
#include "scene/PausePopupBuilder.h"
#include "scene/QuitPopupBuilder.h"
#include "scene/ReviewDialogBuilder.h"
#include "scene/SceneManagerBuilder.h"
#include "scene/SubCameraBuilder.h"
#include "scene/UiKit.h"
#include "scene/UpdatePopupBuilder.h"
#include "screens/SceneManager.h"
#include "standins/ReviewDialog.h"

namespace scene {

ScreenPanels ScreensBuilder::BuildPanels(engine::Scene& scene, engine::Transform& canvas) {
    ScreenPanels panels;
    panels.homePanel = &UiKit::Rect(UiKit::Stretched(scene, "homePanel", canvas));
    panels.gameUI = &UiKit::Stretched(scene, "gameUI", canvas);
    // The game panel is a child of gameUI, so switching gameUI off hides the panel and its
    // contents with it.
    panels.gamePanel = &UiKit::Rect(UiKit::Stretched(scene, "gamePanel", panels.gameUI->GetTransform()));
    // The game screen flies in from a fourfold zoom when play begins.
    panels.gamePanel->SetLocalScale(glm::vec3(4.0f));
    panels.gameUI->SetActive(false);
    return panels;
}

screens::SceneManager& ScreensBuilder::Build(engine::Scene& scene, const ScreenPanels& panels, const ScreenNeeds& needs,
                                             const UiKit& kit) {
    // The canvas, the controller, its gpgsController and the panel pointers are dereferenced
    // without a check, so they must be set before this call.
    engine::Transform& canvas = *needs.canvas;
    play::GameController& controller = *needs.controller;
    engine::Button& playButton = HomeScreenBuilder::Build(scene, kit, *panels.homePanel, *controller.gpgsController);
    engine::Button& pauseButton = GameControlsBuilder::Build(scene, kit, *panels.gamePanel);
    // The popup structs here are locals that are passed on by reference, so whatever outlives this
    // function has to keep the objects they refer to and not the structs.
    const GameOverPopupBuilder::Popup gameOver = GameOverPopupBuilder::Build(scene, kit, canvas, controller);
    const PausePopupBuilder::Popup paused = PausePopupBuilder::Build(kit, canvas);
    const QuestionPopupBuilder::Question quit = QuitPopupBuilder::Build(kit, canvas);
    const QuestionPopupBuilder::Question update = UpdatePopupBuilder::Build(kit, canvas);
    // The flow comes back inactive, which leaves time to set what SceneManagerBuilder does not:
    // the second camera, the review flow and the back key test.
    screens::SceneManager& flow = SceneManagerBuilder::Build(scene, panels, needs,
                                                             {.playButton = playButton,
                                                              .pauseButton = pauseButton,
                                                              .gameOver = gameOver,
                                                              .pause = paused,
                                                              .quitPopup = quit.popup,
                                                              .updatePopup = update.popup});
    flow.subCamera = &SubCameraBuilder::Build(scene, kit, panels.gameUI->GetTransform());
    standins::ReviewDialog& review = ReviewDialogBuilder::Build(scene, kit, canvas);
    flow.reviewFlow = &review;
    // The keys come after the flow and the review prompt because they are given references to
    // both, as well as to the popups and buttons.
    const KeysBuilder::Keys keys = KeysBuilder::Build(scene, needs.events,
                                                      {.review = review,
                                                       .quit = quit,
                                                       .update = update,
                                                       .gameOver = gameOver,
                                                       .pause = paused,
                                                       .flow = flow,
                                                       .playButton = playButton,
                                                       .pauseButton = pauseButton,
                                                       .controller = controller});
    // Escape puts a figure held by the keys back before it means anything else.
    flow.backKeyTaken = [&review, &picker = keys.picker] { return review.Shown() || picker.Picked().has_value(); };
    // This has to stay the last step: once active, the flow starts its work and would otherwise
    // find subCamera, reviewFlow or backKeyTaken unset.
    flow.GetGameObject().SetActive(true);
    return flow;
}

}  // namespace scene

#include "scene/TutorialBuilder.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "scene/UiKit.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialHints.h"

namespace scene {

TutorialBuilder::Pieces TutorialBuilder::BuildPieces(engine::Scene& scene, engine::Transform& ui) {
    auto& text = scene.CreateUIObject("tutorialText", &ui);
    UiKit::Rect(text).SetAnchors({0.5f, 0.0f});
    UiKit::Rect(text).SetAnchoredPosition({0.0f, 700.0f});
    UiKit::Rect(text).SetSize({1000.0f, 120.0f});
    auto& label = text.AddComponent<engine::Text>();
    label.SetFontSize(52);
    text.SetActive(false);
    auto& finger = scene.CreateUIObject("tutorialFinger", &ui);
    auto& arrow = scene.CreateUIObject("tutorialArrow", &ui);
    auto& figure = scene.CreateUIObject("tutorialFigure", &ui);
    figure.SetActive(false);
    return {label, finger, arrow, figure};
}

void TutorialBuilder::BuildHints(play::GameController& controller, const Pieces& pieces) {
    auto& finger = pieces.finger.AddComponent<tutorial::TutorialFinger>();
    auto& arrow = pieces.arrow.AddComponent<tutorial::TutorialArrow>();
    auto& hints = controller.GetGameObject().AddComponent<tutorial::TutorialHints>();
    hints.gameController = &controller;
    hints.cube = controller.cube;
    hints.tutorialText = &pieces.text;
    hints.tutorialFinger = &finger;
    hints.tutorialArrow = &arrow;
    hints.tutorialFigure = &pieces.figure;
    controller.AddDropAimedListener([&hints](int face) { return hints.TakesDropOn(face); });
    controller.AddPlacedListener([&hints] { return hints.AfterPlacement(); });
    controller.AddSlotEmptiedListener([&hints](int bonus) { return hints.AfterSlotEmptied(bonus); });
    controller.cube->AddTurnListener([&hints](rotation::CubeRules::Turn turn) { hints.AfterTurn(turn); });
}

}  // namespace scene

#include "scene/PlayBuilder.h"

#include "assets/IconShapes.h"
#include "board/Block.h"
#include "board/NumberedBrick.h"
#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "play/GameController.h"
#include "play/LandingMarks.h"
#include "rotation/Cube.h"
#include "rotation/FaceClearing.h"
#include "rotation/KeyboardControl.h"
#include "rotation/Rotation.h"
#include "rotation/TouchField.h"
#include "scene/CountersBuilder.h"
#include "scene/FigureSlotsBuilder.h"
#include "scene/FloatingTextBuilder.h"
#include "scene/Layout.h"
#include "scene/PlayAreaBuilder.h"
#include "scene/RotationButtonsBuilder.h"
#include "scene/ServiceControllerBuilder.h"
#include "scene/SoundBuilder.h"
#include "scene/TutorialBuilder.h"
#include "scene/UiKit.h"
#include "screens/ScoreText.h"

#include <algorithm>
#include <utility>

namespace scene {
namespace {

constexpr glm::vec4 kPlacementPointsColour{1.0f, 0.87f, 0.3f, 1.0f};

// The brick of an offered figure: a rounded tile in its theme colour.
engine::Prefab BrickTemplate(std::shared_ptr<const board::ThemePreset> theme) {
    return [theme = std::move(theme)](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
        auto& brick = scene.CreateUIObject("brick", parent);
        UiKit::Rect(brick).SetSize({Layout::kBrickSide, Layout::kBrickSide});
        auto& image = brick.AddComponent<engine::Image>();
        image.SetCornerRadius(16.0f);
        image.SetRaycastTarget(false);
        auto& numbered = brick.AddComponent<board::NumberedBrick>();
        numbered.SetTheme(theme);
        numbered.labelImage = &image;
        return brick;
    };
}

// One mark per view cell over the drop area, under the slots so that the held figure stays in front of them. The
// marks are made after the play loop, so they show the landing it worked out in the same frame.
play::LandingMarks& BuildLandingMarks(engine::Scene& scene, engine::RectTransform& field,
                                      play::GameController& controller, std::shared_ptr<const board::ThemePreset> theme) {
    auto& holder = UiKit::Stretched(scene, "landingMarks", field);
    auto& marks = holder.AddComponent<play::LandingMarks>();
    marks.controller = &controller;
    marks.theme = std::move(theme);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            auto& mark = scene.CreateUIObject("landingMark[" + std::to_string(4 * x + y) + "]", &holder.GetTransform());
            UiKit::Rect(mark).SetAnchorMin({float(x) / 4.0f, float(y) / 4.0f});
            UiKit::Rect(mark).SetAnchorMax({float(x + 1) / 4.0f, float(y + 1) / 4.0f});
            UiKit::Rect(mark).SetSizeDelta({-6.0f, -6.0f});
            auto& image = mark.AddComponent<engine::Image>();
            image.SetCornerRadius(14.0f);
            image.SetRaycastTarget(false);
            mark.SetActive(false);
            marks.marks[std::size_t(4 * x + y)] = &image;
        }
    }
    return marks;
}

// One cover per view cell over the drop area, made after the slots so that it is drawn over a held figure: a red
// cover shows a refusal through the figure, a frame shows a figure held by the keys as held, not placed.
void BuildLandingCovers(engine::Scene& scene, engine::Transform& ui, play::LandingMarks& marks) {
    auto& area = scene.CreateUIObject("landingCovers", &ui);
    UiKit::Rect(area).SetAnchors(Layout::kDropAreaCentre / Layout::kReference);
    UiKit::Rect(area).SetSize({Layout::kDropAreaSide, Layout::kDropAreaSide});
    marks.coverArea = &UiKit::Rect(area);
    marks.heldFrame = assets::IconShapes::Paint("cell-frame", 96, [](glm::vec2 p) {
        return assets::IconShapes::RoundedFrame(p, {0.03f, 0.03f}, {0.97f, 0.97f}, 0.16f, 0.07f);
    });
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            auto& cover = scene.CreateUIObject("landingCover[" + std::to_string(4 * x + y) + "]", &area.GetTransform());
            UiKit::Rect(cover).SetAnchorMin({float(x) / 4.0f, float(y) / 4.0f});
            UiKit::Rect(cover).SetAnchorMax({float(x + 1) / 4.0f, float(y + 1) / 4.0f});
            UiKit::Rect(cover).SetSizeDelta({-6.0f, -6.0f});
            auto& image = cover.AddComponent<engine::Image>();
            image.SetCornerRadius(14.0f);
            image.SetRaycastTarget(false);
            cover.SetActive(false);
            marks.covers[std::size_t(4 * x + y)] = &image;
        }
    }
}

}  // namespace

play::GameController& PlayBuilder::Build(engine::Scene& scene, engine::Transform& canvas, engine::Transform& screen,
                                         board::Block& block) {
    auto& ui = UiKit::Stretched(scene, "UI", screen).GetTransform();
    const PlayAreaBuilder::Area area = PlayAreaBuilder::Build(scene, canvas, ui);
    auto& controllerObject = scene.CreateObject("gameController");
    auto& controller = controllerObject.AddComponent<play::GameController>();
    play::LandingMarks& marks = BuildLandingMarks(scene, area.field, controller, block.theme);
    FigureSlotsBuilder::Build(scene, area.figurePanel, controller);
    BuildLandingCovers(scene, ui, marks);
    const RotationButtonsBuilder::Buttons turns = RotationButtonsBuilder::Build(scene, ui, area.field);
    const TutorialBuilder::Pieces tutorial = TutorialBuilder::BuildPieces(scene, ui, area.figurePanel);
    CountersBuilder::Build(scene, ui, *block.theme);
    // Creation order is update order: the services object comes before the placement's floating text, its
    // components after the text's.
    auto& services = scene.CreateObject("services");

    controller.brickTemplate = BrickTemplate(block.theme);
    controller.fieldTransform = &area.field;
    controller.brickPoolParent = &area.brickPool;
    controller.block = &block;
    controller.cube = block.GetComponent<rotation::Cube>();
    controller.UI = &ui.GetGameObject();
    auto& blockScoreText = FloatingTextBuilder::Build(scene, ui, *block.theme, "blockScoreText");
    // The points of a placement stand out from the board in a warm, bright yellow, a size up from the bonus.
    blockScoreText.fontSize = 76;
    if (auto* label = blockScoreText.GetComponent<engine::Text>()) label->SetColor(kPlacementPointsColour);
    blockScoreText.Listen(controller.scored,
                          [&blockScoreText](int points, glm::vec2 centre) { blockScoreText.ShowScore(points, centre); });
    blockScoreText.Listen(controller.endedFrame, [&blockScoreText] { blockScoreText.InitScore(); });
    controller.theme = block.theme;
    controller.gpgsController = &ServiceControllerBuilder::Build(services);
    controller.soundManager = &SoundBuilder::Build(services);
    controller.trfScore = &area.score;
    controller.LeftRotationButton = &turns.left.GetGameObject();
    controller.RightRotationButton = &turns.right.GetGameObject();
    TutorialBuilder::BuildHints(controller, tutorial);

    rotation::Cube& cube = *controller.cube;
    cube.soundManager = controller.soundManager;
    cube.leftRotationButton = controller.LeftRotationButton;
    cube.rightRotationButton = controller.RightRotationButton;
    blockScoreText.Listen(cube.SwipeDragged(), [&blockScoreText] { blockScoreText.InitScore(); });
    cube.touchField = &area.touchRect;
    area.touchField.cube = &cube;
    turns.keyboard.cube = &cube;
    for (rotation::Rotation* button : {&turns.left, &turns.right}) {
        button->cube = &cube;
        button->soundManager = controller.soundManager;
    }
    auto& sideScoreText = FloatingTextBuilder::Build(scene, ui, *block.theme, "sideScoreText");
    if (auto* clearing = block.GetComponent<rotation::FaceClearing>())
        sideScoreText.Listen(clearing->FaceCleared(),
                             [&sideScoreText](int bonus) { sideScoreText.ShowScoreWhite(bonus); });
    block.playServiceController = controller.gpgsController;
    block.soundManager = controller.soundManager;
    // The play loop waits until the player presses play.
    controllerObject.SetActive(false);
    return controller;
}

}  // namespace scene

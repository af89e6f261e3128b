#include "scene/PlayBuilder.h"

#include "audio/SoundManager.h"
#include "board/Block.h"
#include "board/NumberedBrick.h"
#include "board/ThemePreset.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "rotation/Cube.h"
#include "rotation/FaceClearing.h"
#include "rotation/KeyboardControl.h"
#include "rotation/Rotation.h"
#include "rotation/TouchField.h"
#include "scene/Icons.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialHints.h"
#include "scene/Layout.h"
#include "scene/SoundBank.h"
#include "scene/UiKit.h"
#include "screens/ScoreCounter.h"
#include "screens/ScoreText.h"
#include "screens/SideCounter.h"
#include "screens/TopScoreCounter.h"
#include "services/PlayServiceController.h"

#include <algorithm>
#include <string>

namespace scene {
namespace {

// The brick of an offered figure: a rounded tile in its theme colour.
engine::Prefab BrickTemplate(std::shared_ptr<const board::ThemePreset> theme) {
    return [theme](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
        auto& brick = scene.CreateUIObject("brick", parent);
        UiKit::Rect(brick).SetSize({PlayBuilder::kBrickSide, PlayBuilder::kBrickSide});
        auto& image = brick.AddComponent<engine::Image>();
        image.SetCornerRadius(16.0f);
        image.SetRaycastTarget(false);
        auto& numbered = brick.AddComponent<board::NumberedBrick>();
        numbered.SetTheme(theme);
        numbered.labelImage = &image;
        return brick;
    };
}

}  // namespace

float PlayBuilder::SlotSpacing() {
    // The canvas is as tall as the reference everywhere, but narrower on tall screens; the outer slots keep
    // a small margin to the edges.
    constexpr float margin = 8.0f;
    const float canvasWidth = float(engine::Screen::Width()) * Layout::kReference.y / float(engine::Screen::Height());
    return std::min(kSlotSpacing, canvasWidth / 2.0f - kSlotSide * kSlotRestScale / 2.0f - margin);
}

play::GameController& PlayBuilder::Build(engine::Scene& scene, engine::Transform& canvas, engine::Transform& screen,
                                          board::Block& block) {
    auto& ui = UiKit::Stretched(scene, "UI", screen);

    // The drop area: its centre is fixed in the reference layout, its side follows the screen's aspect.
    auto& field = scene.CreateUIObject("fieldTransform", &ui.GetTransform());
    UiKit::Rect(field).SetAnchors(Layout::kDropAreaCentre / Layout::kReference);
    UiKit::Rect(field).SetSize({Layout::kDropAreaSide, Layout::kDropAreaSide});
    auto& score = scene.CreateUIObject("trfScore", &field.GetTransform());
    UiKit::Rect(score).SetSize({0.0f, 0.0f});

    // The slots hang from a panel whose top lies 1000 units above its bottom edge, where they are anchored.
    auto& panel = scene.CreateUIObject("figurePanel", &ui.GetTransform());
    UiKit::Rect(panel).SetAnchors({0.5f, 0.0f});
    UiKit::Rect(panel).SetPivot({0.5f, 1.0f});
    UiKit::Rect(panel).SetSize({Layout::kReference.x, 1000.0f});
    UiKit::Rect(panel).SetAnchoredPosition({0.0f, 1000.0f});

    // The touch field lies over the cube, under the slots' and the buttons' presses.
    auto& touch = scene.CreateUIObject("touchField", &ui.GetTransform());
    UiKit::Rect(touch).SetAnchors(Layout::kDropAreaCentre / Layout::kReference);
    touch.AddComponent<engine::Image>().SetColor(glm::vec4(0.0f));
    auto& touchField = touch.AddComponent<rotation::TouchField>();

    auto& pool = scene.CreateUIObject("brickPoolParent", &canvas);
    pool.SetActive(false);

    auto& controllerObject = scene.CreateObject("gameController");
    auto& controller = controllerObject.AddComponent<play::GameController>();
    for (int i = 0; i < 3; ++i) {
        auto& slot = scene.CreateUIObject("figureControllers[" + std::to_string(i) + "]", &panel.GetTransform());
        UiKit::Rect(slot).SetAnchors({0.5f, 0.0f});
        UiKit::Rect(slot).SetSize({kSlotSide, kSlotSide});
        UiKit::Rect(slot).SetAnchoredPosition({SlotSpacing() * float(i - 1), kSlotRestHeight});
        UiKit::Rect(slot).SetLocalScale(glm::vec3(kSlotRestScale));
        // An invisible image takes the presses over the whole slot.
        slot.AddComponent<engine::Image>().SetColor(glm::vec4(0.0f));
        auto& figure = slot.AddComponent<play::FigureController>();
        figure.verticalOffset = kVerticalOffset;
        controller.figureControllers[std::size_t(i)] = &figure;
    }

    // The two rotation buttons stand beside the drop area; each shows which way it turns the face.
    rotation::Rotation* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        const bool left = i == 0;
        auto& button = scene.CreateUIObject(left ? "LeftButton" : "RightButton", &ui.GetTransform());
        UiKit::Rect(button).SetAnchors(Layout::kDropAreaCentre / Layout::kReference);
        UiKit::Rect(button).SetSize({kRotationButtonSide, kRotationButtonSide});
        auto& face = button.AddComponent<engine::Image>();
        face.SetColor(glm::vec4(0.22f, 0.27f, 0.42f, 0.95f));
        face.SetCornerRadius(kRotationButtonSide / 2);
        auto& press = button.AddComponent<engine::Button>();
        auto& icon = scene.CreateUIObject("icon", &button.GetTransform());
        UiKit::Rect(icon).SetSize({kRotationButtonSide * 0.72f, kRotationButtonSide * 0.72f});
        auto& iconImage = icon.AddComponent<engine::Image>();
        iconImage.SetSprite(Icons::TurnArrow(128, !left));
        iconImage.SetRaycastTarget(false);
        auto& rotation = button.AddComponent<rotation::Rotation>();
        rotation.field = &UiKit::Rect(field);
        rotation.term = 0.25f;
        press.AddListener([&rotation, left] { left ? rotation.ClickLeftRotation() : rotation.ClickRightRotation(); });
        buttons[i] = &rotation;
    }
    auto& keys = scene.CreateObject("keyboard");
    auto& keyboard = keys.AddComponent<rotation::KeyboardControl>();
    keyboard.leftButton = buttons[0];
    keyboard.rightButton = buttons[1];

    // The tutorial's text, finger, arrow and extra figure, hidden until the tutorial shows them.
    auto& tutorialText = scene.CreateUIObject("tutorialText", &ui.GetTransform());
    UiKit::Rect(tutorialText).SetAnchors({0.5f, 0.0f});
    UiKit::Rect(tutorialText).SetAnchoredPosition({0.0f, 700.0f});
    UiKit::Rect(tutorialText).SetSize({1000.0f, 120.0f});
    auto& tutorialLabel = tutorialText.AddComponent<engine::Text>();
    tutorialLabel.SetFontSize(52);
    tutorialText.SetActive(false);
    auto& finger = scene.CreateUIObject("tutorialFinger", &ui.GetTransform());
    auto& arrow = scene.CreateUIObject("tutorialArrow", &ui.GetTransform());
    auto& tutorialFigure = scene.CreateUIObject("tutorialFigure", &ui.GetTransform());
    tutorialFigure.SetActive(false);

    // The counters along the top: best score on the left, cleared faces in the middle, the score on the
    // right, where the points of each placement fly.
    struct Counter {
        const char* name;
        const char* caption;
        float x;
    };
    for (const Counter& c : {Counter{"topScoreCounter", "BEST", -293.0f}, Counter{"sideCounter", "FACES", 0.0f},
                             Counter{"scoreCounter", "SCORE", 293.0f}}) {
        auto& caption = scene.CreateUIObject(std::string(c.name) + "Caption", &ui.GetTransform());
        UiKit::Rect(caption).SetAnchoredPosition({c.x, 845.0f + 62.0f});
        UiKit::Rect(caption).SetSize({300.0f, 50.0f});
        auto& captionText = caption.AddComponent<engine::Text>();
        captionText.SetString(c.caption);
        captionText.SetFontSize(34);
        captionText.SetColor(glm::vec4(block.theme->text.x, block.theme->text.y, block.theme->text.z, 0.6f));
        auto& counter = scene.CreateUIObject(c.name, &ui.GetTransform());
        UiKit::Rect(counter).SetAnchoredPosition({c.x, 845.0f});
        UiKit::Rect(counter).SetSize({300.0f, 90.0f});
        auto& number = counter.AddComponent<engine::Text>();
        number.SetFontSize(72);
        number.SetBold(true);
        number.SetColor(block.theme->text);
        if (c.x < 0)
            counter.AddComponent<screens::TopScoreCounter>();
        else if (c.x > 0)
            counter.AddComponent<screens::ScoreCounter>();
        else
            counter.AddComponent<screens::SideCounter>();
    }

    // The two floating texts: a placement's points, and a cleared face's bonus.
    auto floatingText = [&](const char* name) -> screens::ScoreText& {
        auto& object = scene.CreateUIObject(name, &ui.GetTransform());
        UiKit::Rect(object).SetSize({300.0f, 90.0f});
        auto& text = object.AddComponent<engine::Text>();
        text.SetBold(true);
        text.SetColor(block.theme->text);
        auto& floating = object.AddComponent<screens::ScoreText>();
        floating.InitScore();
        return floating;
    };
    auto& services = scene.CreateObject("services");

    controller.brickTemplate = BrickTemplate(block.theme);
    controller.fieldTransform = &UiKit::Rect(field);
    controller.brickPoolParent = &pool.GetTransform();
    controller.block = &block;
    controller.cube = block.GetComponent<rotation::Cube>();
    controller.UI = &ui;
    auto& blockScoreText = floatingText("blockScoreText");
    controller.AddScoredListener(
        [&blockScoreText](int points, glm::vec2 centre) { blockScoreText.ShowScore(points, centre); });
    controller.AddEndedFrameListener([&blockScoreText] { blockScoreText.InitScore(); });
    controller.theme = block.theme;
    controller.gpgsController = &services.AddComponent<services::PlayServiceController>();
    // The sound manager finds its source when it is added, so the source comes first.
    auto& speaker = services.AddComponent<engine::AudioSource>();
    speaker.SetLoop(true);
    auto& sounds = services.AddComponent<audio::SoundManager>();
    sounds.rotateCube = SoundBank::Turn();
    sounds.correctBlock = SoundBank::Place();
    sounds.deniedBlock = SoundBank::Refuse();
    sounds.clearSide = SoundBank::Clear();
    sounds.buttonSound = SoundBank::Button();
    sounds.homeBGM = SoundBank::HomeMusic();
    sounds.gameBGM1 = SoundBank::GameMusic(0);
    sounds.gameBGM2 = SoundBank::GameMusic(1);
    sounds.gameBGM3 = SoundBank::GameMusic(2);
    controller.soundManager = &sounds;
    controller.trfScore = &score.GetTransform();
    controller.LeftRotationButton = &buttons[0]->GetGameObject();
    controller.RightRotationButton = &buttons[1]->GetGameObject();
    auto& tutorialFinger = finger.AddComponent<tutorial::TutorialFinger>();
    auto& tutorialArrow = arrow.AddComponent<tutorial::TutorialArrow>();

    // The tutorial hears the drops and the turns.
    auto& hints = controllerObject.AddComponent<tutorial::TutorialHints>();
    hints.gameController = &controller;
    hints.cube = controller.cube;
    hints.tutorialText = &tutorialLabel;
    hints.tutorialFinger = &tutorialFinger;
    hints.tutorialArrow = &tutorialArrow;
    hints.tutorialFigure = &tutorialFigure;
    controller.AddDropAimedListener([&hints](int face) { return hints.TakesDropOn(face); });
    controller.AddPlacedListener([&hints] { return hints.AfterPlacement(); });
    controller.AddSlotEmptiedListener([&hints](int bonus) { return hints.AfterSlotEmptied(bonus); });

    rotation::Cube& cube = *controller.cube;
    cube.soundManager = controller.soundManager;
    cube.leftRotationButton = controller.LeftRotationButton;
    cube.rightRotationButton = controller.RightRotationButton;
    cube.AddTurnListener([&hints](rotation::CubeRules::Turn turn) { hints.AfterTurn(turn); });
    cube.AddSwipeDragListener([&blockScoreText] { blockScoreText.InitScore(); });
    cube.touchField = &UiKit::Rect(touch);
    touchField.cube = &cube;
    keyboard.cube = &cube;
    for (auto* button : buttons) {
        button->cube = &cube;
        button->soundManager = controller.soundManager;
    }
    auto& sideScoreText = floatingText("sideScoreText");
    block.GetComponent<rotation::FaceClearing>()->AddFaceClearedListener(
        [&sideScoreText](int bonus) { sideScoreText.ShowScoreWhite(bonus); });
    block.playServiceController = controller.gpgsController;
    block.soundManager = controller.soundManager;
    // The play loop waits until the player presses play.
    controllerObject.SetActive(false);
    return controller;
}

}  // namespace scene

/*
 * Assembles the first game's tutorial in two steps. BuildPieces creates the visible objects and
 * returns references to them; BuildHints then adds the components that move them, links these to
 * each other and to the game controller, and subscribes the hints to the controller's and the
 * cube's events. From then on a drop, a placement, an emptied slot, a turn or a change of stage
 * reaches the hints, which hold pointers to the pieces. The pieces must therefore exist first and
 * stay alive as long as the hints use them.
 */
#include "scene/TutorialBuilder.h"

#include "ads/HammerImage.h"
#include "assets/PowerUpIcons.h"
#include "assets/TutorialIcons.h"
#include "board/Block.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/FaceClearing.h"
#include "scene/Layout.h"
#include "scene/UiKit.h"
#include "tutorial/FigureTutorialController.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialHammer.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TutorialTextBand.h"
#include "tutorial/TutorialStages.h"

#include <string>

namespace scene {

namespace {

constexpr int kIconPixels = 256;
constexpr glm::vec2 kHandSize{190.0f, 190.0f};
constexpr glm::vec2 kArrowSize{170.0f, 170.0f};
constexpr glm::vec2 kHammerSize{120.0f, 120.0f};
constexpr glm::vec4 kShadow{0.08f, 0.10f, 0.18f, 0.85f};
constexpr glm::vec4 kPointer{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kHammerTint{0.98f, 0.62f, 0.22f, 1.0f};
// The instruction line rides with the figure panel, under the lowest brick a slot can hold, so that neither the
// cube nor an offered figure covers it on any screen shape; its dark band keeps it readable over anything.
constexpr glm::vec2 kTextBand{1040.0f, 110.0f};
constexpr glm::vec4 kBandColour{0.06f, 0.08f, 0.14f, 0.78f};
constexpr float kTextHeight = 190.0f;
constexpr int kTextFont = 56;
constexpr glm::vec2 kFinishSize{500.0f, 500.0f};
constexpr int kFinishFont = 150;

// A pointer: a dark shadow on the object itself and the white picture over it, both filling its rectangle,
// so a size of (0, 0) hides the two together.
engine::GameObject& Pointer(engine::Scene& scene, engine::Transform& ui, const std::string& name,
                            std::shared_ptr<const engine::Texture> shadow,
                            std::shared_ptr<const engine::Texture> picture, glm::vec2 size, glm::vec2 pivot) {
    auto& object = scene.CreateUIObject(name, &ui);
    auto& rect = UiKit::Rect(object);
    rect.SetAnchors({0.5f, 0.5f});
    // The pivot is the point of the picture that lands on the object's position: the fingertip for
    // the hand, the middle for the arrow.
    rect.SetPivot(pivot);
    rect.SetSize(size);
    auto& back = object.AddComponent<engine::Image>();
    back.SetSprite(std::move(shadow));
    back.SetColor(kShadow);
    // Neither layer may catch touches, or the pointer would block the very drag or swipe it
    // demonstrates.
    back.SetRaycastTarget(false);
    auto& front = UiKit::Stretched(scene, name + "Picture", object.GetTransform()).AddComponent<engine::Image>();
    front.SetSprite(std::move(picture));
    front.SetColor(kPointer);
    front.SetRaycastTarget(false);
    return object;
}

// Makes a hidden bold line of text, anchored to the middle of its parent's bottom edge and raised
// by `height`. The caller sets the words, and may move the anchors afterwards as the finish banner
// does.
engine::Text& Line(engine::Scene& scene, engine::Transform& ui, const std::string& name, glm::vec2 size, float height,
                   int font) {
    auto& object = scene.CreateUIObject(name, &ui);
    auto& rect = UiKit::Rect(object);
    rect.SetAnchors({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, height});
    rect.SetSize(size);
    auto& label = object.AddComponent<engine::Text>();
    label.SetFontSize(font);
    label.SetBold(true);
    object.SetActive(false);
    return label;
}

// One swinging hammer image of the tutorial's hammer step, made under `parent`.
engine::GameObject& HammerImage(engine::Scene& scene, engine::Transform* parent) {
    auto& object = scene.CreateUIObject("tutorialHammerImage", parent);
    auto& rect = UiKit::Rect(object);
    rect.SetSize(kHammerSize);
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(assets::PowerUpIcons::Hammer(kIconPixels));
    image.SetColor(kHammerTint);
    image.SetRaycastTarget(false);
    // Set here because each image is made on demand and should swing without a further call.
    object.AddComponent<ads::HammerImage>().swingsFromStart = true;
    return object;
}

}  // namespace

TutorialBuilder::Pieces TutorialBuilder::BuildPieces(engine::Scene& scene, engine::Transform& ui,
                                                     engine::Transform& figurePanel) {
    // The band is made before the text under the same parent, so that it is drawn behind it. Both
    // use the same anchor, height and size and must be changed together.
    auto& band = scene.CreateUIObject("tutorialTextBand", &figurePanel);
    UiKit::Rect(band).SetAnchors({0.5f, 0.0f});
    UiKit::Rect(band).SetAnchoredPosition({0.0f, kTextHeight});
    UiKit::Rect(band).SetSize(kTextBand);
    auto& bandImage = band.AddComponent<engine::Image>();
    bandImage.SetColor(kBandColour);
    // Half the height, 55 of 110, makes the band's ends full half circles.
    bandImage.SetCornerRadius(kTextBand.y / 2.0f);
    bandImage.SetRaycastTarget(false);
    auto& text = Line(scene, figurePanel, "tutorialText", kTextBand, kTextHeight, kTextFont);
    // The band is the text's sibling, not its child, so hiding the text does not hide it by
    // itself; it is given the text's object to go by.
    band.AddComponent<tutorial::TutorialTextBand>().line = &text.GetGameObject();
    auto& figure = scene.CreateUIObject("figureTutorialCont", &ui);
    UiKit::Rect(figure).SetAnchors({0.5f, 0.5f});
    // Laid out as a figure slot, so that at the lift scale its bricks match those of a held figure.
    UiKit::Rect(figure).SetSize({Layout::kSlotSide, Layout::kSlotSide});
    UiKit::Rect(figure).SetLocalScale(glm::vec3(Layout::kSlotRestScale));
    figure.SetActive(false);
    // The hand's pivot comes from the icon's own fingertip constants, so placing the object at a
    // target puts the fingertip there, whatever the hand's size.
    auto& finger = Pointer(scene, ui, "tutorialFinger", assets::TutorialIcons::HandShadow(kIconPixels),
                           assets::TutorialIcons::Hand(kIconPixels), kHandSize,
                           {assets::TutorialIcons::kFingertipX, assets::TutorialIcons::kFingertipY});
    auto& arrow = Pointer(scene, ui, "tutorialArrow", assets::TutorialIcons::SwipeArrowShadow(kIconPixels),
                          assets::TutorialIcons::SwipeArrow(kIconPixels), kArrowSize, {0.5f, 0.5f});
    auto& hammers = scene.CreateObject("tutorialHammer");
    hammers.GetTransform().SetParent(&ui, false);
    // The height of 0 leaves no offset from the anchor, so the anchors set below alone decide
    // where the banner stands.
    auto& finish = Line(scene, ui, "tutorialFinishText", kFinishSize, 0.0f, kFinishFont);
    finish.SetString("Well done!");
    // The banner stands over the middle of the cube.
    UiKit::Rect(finish.GetGameObject()).SetAnchors(Layout::kDropAreaCentre / Layout::kReference);
    // The order must match the members of Pieces: two are texts and four are game objects, so a
    // swapped pair would still compile.
    return {text, finish, finger, arrow, figure, hammers};
}

// Call this once per set of pieces, since each call adds another set of components and listeners.
void TutorialBuilder::BuildHints(play::GameController& controller, const Pieces& pieces) {
    auto& figure = pieces.figure.AddComponent<tutorial::FigureTutorialController>();
    figure.tutorialFinger = &pieces.finger.GetTransform();
    auto& finger = pieces.finger.AddComponent<tutorial::TutorialFinger>();
    // The figure and the finger point at each other, so this link has to wait until the figure's
    // component exists.
    finger.tutorialFigure = &figure;
    auto& arrow = pieces.arrow.AddComponent<tutorial::TutorialArrow>();
    arrow.gameController = &controller;
    auto& hammers = pieces.hammers.AddComponent<tutorial::TutorialHammer>();
    controller.tutorialText = &pieces.text;
    controller.tutorialFinishText = &pieces.finishText;
    controller.tutorialFigure = &UiKit::Rect(pieces.figure);

    // The hammer component gets a function instead of finished images, so it can make as many as
    // it needs under a parent of its choice. The function captures nothing and so cannot outlive
    // anything it relies on.
    hammers.image = [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
        return HammerImage(scene, parent);
    };
    controller.tutorialStages = tutorial::TutorialStages::Stages();

    // The hints sit on the controller's own object, and the listeners below hold a plain reference
    // to them, so the component must outlive every event they are registered on.
    auto& hints = controller.GetGameObject().AddComponent<tutorial::TutorialHints>();
    hints.gameController = &controller;
    // The pointer is copied now; giving the controller another cube later would leave the hints on
    // the old one.
    hints.cube = controller.cube;
    hints.tutorialText = &pieces.text;
    hints.tutorialFinger = &finger;
    hints.tutorialArrow = &arrow;
    hints.tutorialFigure = &pieces.figure;
    hints.tutorialHammer = &hammers;
    // The fields above are filled before the first listener is registered, so that no event can
    // reach hints that are only half linked.
    hints.Listen(controller.tutorialStage, [&hints](int stage) { hints.AtStage(stage); });
    hints.Listen(controller.dropAimed, [&hints](int face) { return hints.TakesDropOn(face); });
    hints.Listen(controller.placed, [&hints] { return hints.AfterPlacement(); });
    hints.Listen(controller.slotEmptied, [&hints](int bonus) { return hints.AfterSlotEmptied(bonus); });
    // The stages count the player's turns (swipes and the rotation buttons), not those of a face's clearing.
    const auto* clearing = controller.block ? controller.block->GetComponent<rotation::FaceClearing>() : nullptr;
    // `clearing` is looked up once and captured by value. Where there is no block or no clearing
    // component it is null, and every turn counts as the player's.
    hints.Listen(controller.cube->Turned(), [&hints, clearing](rotation::CubeRules::Turn turn) {
        if (!(clearing && clearing->MakingTurn())) hints.AfterTurn(turn);
    });
}

}  // namespace scene

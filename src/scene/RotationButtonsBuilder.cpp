/*
 * Makes two round turn buttons and a keyboard object that works through them. AddButton joins a
 * coloured disc, an arrow icon and a Rotation component, and a press goes from the engine button
 * to that component. Build hands both components to the keyboard control, so keys and taps act on
 * the same objects.
 */
#include "scene/RotationButtonsBuilder.h"

#include "assets/Icons.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "rotation/KeyboardControl.h"
#include "rotation/Rotation.h"
#include "scene/Layout.h"
#include "scene/UiKit.h"
#include "screens/ControlsLayout.h"

namespace scene {
namespace {

constexpr float kSide = screens::ControlsLayout::kTurnSide;

// One rotation button: the left one turns the face counter-clockwise as the player sees it, the right one clockwise.
rotation::Rotation& AddButton(engine::Scene& scene, engine::Transform& ui, engine::RectTransform& field, bool left) {
    auto& button = scene.CreateUIObject(left ? rotation::Rotation::kLeftButtonName : rotation::Rotation::kRightButtonName, &ui);
    // The anchor is a fraction of the reference size, so the button keeps its relative place when
    // the parent has another size.
    UiKit::Rect(button).SetAnchors(Layout::kDropAreaCentre / Layout::kReference);
    UiKit::Rect(button).SetSize({kSide, kSide});
    auto& face = button.AddComponent<engine::Image>();
    face.SetColor(glm::vec4(0.22f, 0.27f, 0.42f, 0.95f));
    // Half the side as radius rounds the square into a full circle.
    face.SetCornerRadius(kSide / 2);
    auto& press = button.AddComponent<engine::Button>();
    auto& icon = scene.CreateUIObject("icon", &button.GetTransform());
    UiKit::Rect(icon).SetSize({kSide * 0.72f, kSide * 0.72f});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.SetSprite(assets::Icons::TurnArrow(128, !left));
    // The arrow lies over the disc, so it must let presses through to the button.
    iconImage.SetRaycastTarget(false);
    auto& rotation = button.AddComponent<rotation::Rotation>();
    rotation.field = &field;
    rotation.term = 0.25f;
    // `left` is captured by value because the parameter ends with this call, while the component
    // sits on the same object as the button.
    press.AddListener([&rotation, left] { left ? rotation.ClickLeftRotation() : rotation.ClickRightRotation(); });
    return rotation;
}

}  // namespace

RotationButtonsBuilder::Buttons RotationButtonsBuilder::Build(engine::Scene& scene, engine::Transform& ui,
                                                              engine::RectTransform& field) {
    auto& left = AddButton(scene, ui, field, true);
    auto& right = AddButton(scene, ui, field, false);
    auto& keyboard = scene.CreateObject("keyboard").AddComponent<rotation::KeyboardControl>();
    keyboard.leftButton = &left;
    keyboard.rightButton = &right;
    return {left, right, keyboard};
}

}  // namespace scene

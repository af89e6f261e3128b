#include "tutorial/FigureTutorialController.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "play/FigureController.h"

#include <glm/common.hpp>

#include <algorithm>

namespace tutorial {

namespace {

// The held figure's base scale on a 9:16 screen or any wider one, as for the slot figures.
constexpr float kLiftBase = 715.0f / 760.0f;
constexpr float kReferenceAspect = 0.5625f;

}  // namespace

void FigureTutorialController::Awake() {
    rectTransform = static_cast<engine::RectTransform*>(&GetTransform());
    cachedScale = rectTransform->LocalScale();
    ChangeScreen();
}

void FigureTutorialController::Update() {
    Follow();
    ChangeScreen();
}

void FigureTutorialController::Follow() {
    if (!tutorialFinger) return;
    const glm::vec2 pointer(tutorialFinger->Position());
    glm::vec2 at = pointer;
    if (heldAs) {
        // Between the rest and the lift scale the figure is as far on its way up from the pointer as it has grown,
        // and so never reaches further past the screen's sides than it does at either end.
        const float rest = cachedScale.x, lift = 2.0f * blockScale.x;
        const float raised =
            lift > rest ? std::clamp((GetTransform().LocalScale().x - rest) / (lift - rest), 0.0f, 1.0f) : 1.0f;
        at = glm::mix(pointer, heldAs->HeldPoint(pointer), raised);
    }
    GetTransform().SetPosition(glm::vec3(at, GetTransform().Position().z));
}

void FigureTutorialController::ChangeScreen() {
    const float aspect = float(engine::Screen::Width()) / float(engine::Screen::Height());
    blockScale = glm::vec3(kLiftBase * std::min(1.0f, aspect / kReferenceAspect));
}

}  // namespace tutorial

#include "tutorial/FigureTutorialController.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

#include <algorithm>

namespace tutorial {

namespace {

// The held figure's base scale on a 9:16 screen or any wider one, as for the slot figures.
constexpr float kLiftBase = 715.0f / 760.0f;
constexpr float kReferenceAspect = 0.5625f;

}  // namespace

void FigureTutorialController::Start() {
    rectTransform = static_cast<engine::RectTransform*>(&GetTransform());
    cachedScale = rectTransform->LocalScale();
    ChangeScreen();
}

void FigureTutorialController::Update() {
    if (tutorialFinger) GetTransform().SetPosition(tutorialFinger->Position());
    ChangeScreen();
}

void FigureTutorialController::ChangeScreen() {
    const float aspect = float(engine::Screen::Width()) / float(engine::Screen::Height());
    blockScale = glm::vec3(kLiftBase * std::min(1.0f, aspect / kReferenceAspect));
}

}  // namespace tutorial

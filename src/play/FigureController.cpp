#include "play/FigureController.h"

#include "board/Brick.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "state/GameState.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace play {
namespace {
// The 9:16 reference aspect, and the ratio of the drop area's side to the lifted slot's width at it.
constexpr float kReferenceAspect = 0.5625f;
constexpr float kLiftBase = 715.0f / 760.0f;
constexpr float kSlide = 0.1f;
}  // namespace

void FigureController::Awake() { rectTransform = &dynamic_cast<engine::RectTransform&>(GetTransform()); }

void FigureController::Start() {
    cachedPosition = rectTransform->AnchoredPosition();
    cachedScale = rectTransform->LocalScale();
    ChangeScreen();
}

void FigureController::ChangeScreen() {
    const float aspect = float(engine::Screen::Width()) / float(engine::Screen::Height());
    blockScale = glm::vec3(kLiftBase * std::min(1.0f, aspect / kReferenceAspect));
}

void FigureController::ResetPosition() {
    rectTransform->SetAnchoredPosition(cachedPosition);
    rectTransform->SetLocalScale(cachedScale);
}

glm::vec2 FigureController::ScreenPointToAnchoredPosition(glm::vec2 screenPoint) const {
    glm::vec2 local(0.0f);
    if (auto* parent = dynamic_cast<const engine::RectTransform*>(rectTransform->Parent()))
        parent->ScreenPointToLocalPoint(screenPoint, local);
    // The lowest brick after the slot's rotation, in the slot's own unscaled units.
    float lowest = std::numeric_limits<float>::max();
    const glm::quat turn = rectTransform->LocalRotation();
    for (const board::Brick* brick : bricks) {
        auto& brickRect = static_cast<const engine::RectTransform&>(brick->GetTransform());
        glm::vec3 turned = turn * glm::vec3(brickRect.AnchoredPosition(), 0.0f);
        lowest = std::min(lowest, turned.y);
    }
    return {local.x, (local.y + verticalOffset - lowest + 1000.0f) * state::GameState::AnchorMax().y};
}

engine::Routine FigureController::DoLocalMove(glm::vec2 target) {
    const glm::vec2 start = rectTransform->AnchoredPosition();
    float t = engine::Time::DeltaTime();
    while (t < kSlide) {
        rectTransform->SetAnchoredPosition(start + (target - start) * (t / kSlide));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    rectTransform->SetAnchoredPosition(target);
}

engine::Routine FigureController::DoLocalScale(glm::vec3 target) {
    const glm::vec3 start = rectTransform->LocalScale();
    float t = engine::Time::DeltaTime();
    while (t < kSlide) {
        rectTransform->SetLocalScale(start + (target - start) * (t / kSlide));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    rectTransform->SetLocalScale(target);
}

void FigureController::Lift(glm::vec2 screenPoint) {
    if (state::GameState::EndGame() || !isUse) return;
    StartRoutine(DoLocalMove(ScreenPointToAnchoredPosition(screenPoint)));
    StartRoutine(DoLocalScale(2.0f * blockScale));
}

bool FigureController::Lifted() const { return rectTransform->LocalScale().x >= 2.0f * blockScale.x; }

void FigureController::Release() {
    if (!bricks.empty()) {
        // Handlers may change the list of handlers; call the ones there were when the release came.
        auto handlers = pointerUp;
        for (auto& handler : handlers) handler(*this);
    }
    PutBack();
}

void FigureController::PutBack() {
    if (state::GameState::EndGame()) return;
    StartRoutine(DoLocalMove(cachedPosition));
    StartRoutine(DoLocalScale(cachedScale));
}

void FigureController::OnPointerDown(engine::PointerEventData& eventData) { Lift(eventData.position); }

void FigureController::OnDrag(engine::PointerEventData& eventData) {
    if (state::GameState::EndGame() || !isUse) return;
    // Until the lift has finished the figure stays where the lift takes it.
    if (!Lifted()) return;
    rectTransform->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
}

void FigureController::OnPointerUp(engine::PointerEventData&) { Release(); }

}  // namespace play

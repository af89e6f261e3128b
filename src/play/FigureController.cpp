#include "play/FigureController.h"

#include "board/Brick.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "state/GameState.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace play {
namespace {
// The 9:16 reference aspect, and the ratio of the drop area's side to the lifted slot's width at it.
constexpr float kReferenceAspect = 0.5625f;
constexpr float kLiftBase = 715.0f / 760.0f;
constexpr float kSlide = 0.1f;
// The refusal shake: its length, its swing in degrees and how many times it swings to each side.
constexpr float kShakeTime = 0.32f;
constexpr float kShakeSwing = 8.0f;
constexpr float kShakeSwings = 3.0f;
constexpr const char* kShakeRoutine = "Shake";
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

void FigureController::SetRestPosition(glm::vec2 position) {
    const bool atRest = rectTransform->AnchoredPosition() == cachedPosition;
    cachedPosition = position;
    if (atRest && !held) rectTransform->SetAnchoredPosition(position);
}

void FigureController::ResetPosition() {
    rectTransform->SetAnchoredPosition(cachedPosition);
    rectTransform->SetLocalScale(cachedScale);
}

const engine::RectTransform* FigureController::ParentRect() const {
    return dynamic_cast<const engine::RectTransform*>(rectTransform->Parent());
}

float FigureController::LowestBrick() const {
    float lowest = std::numeric_limits<float>::max();
    const glm::quat turn = rectTransform->LocalRotation();
    for (const board::Brick* brick : bricks) {
        auto& brickRect = static_cast<const engine::RectTransform&>(brick->GetTransform());
        glm::vec3 turned = turn * glm::vec3(brickRect.AnchoredPosition(), 0.0f);
        lowest = std::min(lowest, turned.y);
    }
    return lowest;
}

glm::vec2 FigureController::ScreenPointToAnchoredPosition(glm::vec2 screenPoint) const {
    glm::vec2 local(0.0f);
    if (const auto* parent = ParentRect()) parent->ScreenPointToLocalPoint(screenPoint, local);
    return {local.x, (local.y + verticalOffset - LowestBrick() + 1000.0f) * state::GameState::AnchorMax().y};
}

glm::vec2 FigureController::WorldPointOf(glm::vec2 anchored) const {
    // The local position differs from the anchored one by the anchors' reference point alone.
    const glm::vec3 local =
        rectTransform->LocalPosition() + glm::vec3(anchored - rectTransform->AnchoredPosition(), 0.0f);
    const engine::Transform* parent = rectTransform->Parent();
    return glm::vec2(parent ? parent->TransformPoint(local) : local);
}

glm::vec2 FigureController::RestPoint() const {
    return WorldPointOf(cachedPosition);
}

glm::vec2 FigureController::HeldPoint(glm::vec2 screenPoint) const {
    glm::vec2 anchored = ScreenPointToAnchoredPosition(screenPoint);
    anchored.x = KeptOnScreen(anchored.x);
    return WorldPointOf(anchored);
}

glm::vec2 FigureController::PointerFor(glm::vec2 heldPoint) const {
    const auto* parent = ParentRect();
    if (!parent) return heldPoint;
    const glm::vec2 local(parent->InverseTransformPoint(glm::vec3(heldPoint, 0.0f)));
    const glm::vec2 anchored = rectTransform->AnchoredPosition() + local - glm::vec2(rectTransform->LocalPosition());
    const float lowest = bricks.empty() ? 0.0f : LowestBrick();
    const glm::vec2 pointer(anchored.x,
                            anchored.y / state::GameState::AnchorMax().y - 1000.0f - verticalOffset + lowest);
    return glm::vec2(parent->TransformPoint(glm::vec3(pointer, 0.0f)));
}

float FigureController::KeptOnScreen(float x) const {
    const auto* parent = ParentRect();
    glm::vec2 left(0.0f), right(0.0f);
    if (!parent || bricks.empty() || !parent->ScreenPointToLocalPoint({0.0f, 0.0f}, left) ||
        !parent->ScreenPointToLocalPoint({float(engine::Screen::Width()), 0.0f}, right))
        return x;
    // The bricks' reach to either side of the slot's pivot once lifted, turned with the slot.
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    const glm::quat turn = rectTransform->LocalRotation();
    for (const board::Brick* brick : bricks) {
        auto& brickRect = static_cast<const engine::RectTransform&>(brick->GetTransform());
        const float centre = (turn * glm::vec3(brickRect.AnchoredPosition(), 0.0f)).x;
        const float half = 0.5f * std::max(brickRect.Size().x, brickRect.Size().y);
        low = std::min(low, centre - half);
        high = std::max(high, centre + half);
    }
    const float scale = 2.0f * blockScale.x;
    const float from = left.x - low * scale, to = right.x - high * scale;
    return from > to ? 0.5f * (from + to) : std::clamp(x, from, to);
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

void FigureController::StartShake() {
    StopShake();
    shakeBase = rectTransform->LocalRotation();
    shaking = true;
    StartRoutine(kShakeRoutine, Shake());
}

void FigureController::StopShake() {
    StopRoutine(kShakeRoutine);
    if (shaking && rectTransform->LocalRotation() == shakeWritten) rectTransform->SetLocalRotation(shakeBase);
    shaking = false;
}

engine::Routine FigureController::Shake() {
    // The wobble turns the slot about its centre on top of the figure's own rotation; the slot's place and size
    // stay as the slide sets them. When something else turns the slot meanwhile (a new figure is dealt), the
    // wobble ends and leaves that rotation alone.
    shakeWritten = rectTransform->LocalRotation();
    for (float t = 0.0f;; t += engine::Time::DeltaTime()) {
        if (rectTransform->LocalRotation() != shakeWritten) break;
        const float k = std::min(t / kShakeTime, 1.0f);
        const float degrees = kShakeSwing * (1.0f - k) * std::sin(2.0f * glm::pi<float>() * kShakeSwings * k);
        rectTransform->SetLocalRotation(
            k >= 1.0f ? shakeBase : shakeBase * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
        // Read back: the transform keeps its rotation normalised.
        shakeWritten = rectTransform->LocalRotation();
        if (k >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    shaking = false;
}

void FigureController::Lift(glm::vec2 screenPoint) {
    if (state::GameState::EndGame() || !isUse) return;
    StopShake();
    held = true;
    // Lifted beside the screen's edge, the figure is pushed inside; the drag keeps it there only as long as the
    // pointer is that near the edge.
    glm::vec2 target = ScreenPointToAnchoredPosition(screenPoint);
    target.x = KeptOnScreen(target.x);
    StartRoutine(DoLocalMove(target));
    StartRoutine(DoLocalScale(2.0f * blockScale));
}

bool FigureController::Lifted() const { return rectTransform->LocalScale().x >= 2.0f * blockScale.x; }

void FigureController::Release() {
    held = false;
    if (!bricks.empty()) {
        // Handlers may change the list of handlers; call the ones there were when the release came.
        auto handlers = pointerUp;
        for (auto& handler : handlers) handler(*this);
    }
    PutBack();
}

void FigureController::PutBack() {
    held = false;
    if (state::GameState::EndGame()) return;
    StartRoutine(DoLocalMove(cachedPosition));
    StartRoutine(DoLocalScale(cachedScale));
}

void FigureController::OnPointerDown(engine::PointerEventData& eventData) { Lift(eventData.position); }

void FigureController::OnDrag(engine::PointerEventData& eventData) {
    if (state::GameState::EndGame() || !isUse) return;
    // Until the lift has finished the figure stays where the lift takes it.
    if (!Lifted()) return;
    glm::vec2 target = ScreenPointToAnchoredPosition(eventData.position);
    target.x = KeptOnScreen(target.x);
    rectTransform->SetAnchoredPosition(target);
}

void FigureController::OnPointerUp(engine::PointerEventData&) { Release(); }

}  // namespace play

/*
 * Plays a drag from a slot to a destination as two parallel loops: mySeq1 moves the hand and
 * switches its visibility by size, mySeq2 scales the carried figure. The path's ends are asked of
 * the slot at every step, so the slot must outlive the loops. Each change of pointer or scale is
 * followed by a call to the figure's Follow, which places it from the two current values.
 */
#include "tutorial/TutorialFinger.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "play/FigureController.h"
#include "tutorial/FigureTutorialController.h"

#include <glm/common.hpp>

namespace tutorial {

namespace {

// Each loop: 0.5 s for the hidden hand to return to the slot, then 2 s of the visible drag.
constexpr float kReturnSeconds = 0.5f;
constexpr float kDragSeconds = 2.0f;
// The figure's scaling is split at the same moments: rest scale for the return, lift scale for the drag.
constexpr float kShrinkSeconds = 0.1f;
constexpr float kRestHoldSeconds = 0.4f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kLiftHoldSeconds = 1.9f;

engine::Tween SizeTo(engine::RectTransform& rect, glm::vec2 size, float duration) {
    return engine::Tweens::Vector2([&rect] { return rect.Size(); }, [&rect](glm::vec2 v) { rect.SetSize(v); }, size,
                                   duration, &rect);
}

}  // namespace

engine::RectTransform& TutorialFinger::Rect() const {
    return static_cast<engine::RectTransform&>(GetTransform());
}

void TutorialFinger::Start() {
    finger = GetComponent<engine::Image>();
    if (!finger) engine::Log::Error("Tutorial finger is empty.");
    originSize = Rect().Size();
    Rect().SetSize({0.0f, 0.0f});
    StopFinger();
}

void TutorialFinger::StopFinger() {
    mySeq1.Kill();
    mySeq2.Kill();
    Rect().SetSize({0.0f, 0.0f});
    if (tutorialFigure) {
        tutorialFigure->GetGameObject().SetActive(false);
        tutorialFigure->heldAs = nullptr;
    }
}

glm::vec2 TutorialFinger::From() const {
    return slot ? slot->RestPoint() : destination;
}

// The hand aims for what PointerFor gives, not for the destination itself. Without a slot both
// ends are the destination and the hand stays put.
glm::vec2 TutorialFinger::To() const {
    return slot ? slot->PointerFor(destination) : destination;
}

// k runs from 0 to 1 on both legs, and `back` swaps the ends: between (0, 0) and (100, 40), k =
// 0.25 gives (75, 30) going back and (25, 10) on the drag.
void TutorialFinger::PlaceOnPath(float k, bool back) {
    const glm::vec2 at = back ? glm::mix(To(), From(), k) : glm::mix(From(), To(), k);
    Rect().SetPosition(glm::vec3(at, 0.0f));
    if (tutorialFigure) tutorialFigure->Follow();
}

void TutorialFinger::MoveFinger(const play::FigureController& carried, glm::vec2 destPos) {
    slot = &carried;
    destination = destPos;
    if (tutorialFigure) {
        // Activation comes before the scales are read below, since the figure's first Awake sets
        // them; read earlier, both would still be 1.
        tutorialFigure->GetGameObject().SetActive(true);
        tutorialFigure->heldAs = &carried;
    }
    auto& rect = Rect();
    rect.SetPosition(glm::vec3(To(), 0.0f));
    mySeq1.Kill();
    mySeq2.Kill();
    rect.SetSize({0.0f, 0.0f});

    // The legs tween a fraction of the path rather than a point, so that each frame finds the path's ends where
    // the slot and its figure are then.
    auto leg = [this, &rect](bool back, float duration) {
        // The getter returns a constant 0 because progress is stored nowhere; only PlaceOnPath
        // sees it.
        return engine::Tweens::Float([] { return 0.0f; }, [this, back](float k) { PlaceOnPath(k, back); }, 1.0f,
                                     duration, &rect);
    };
    mySeq1 = engine::Tweens::NewSequence();
    mySeq1.Append(SizeTo(rect, {0.0f, 0.0f}, 0.0f))
        .Append(leg(true, kReturnSeconds))
        .Append(SizeTo(rect, originSize, 0.0f))
        .Append(leg(false, kDragSeconds))
        .SetLoops(-1);

    mySeq2 = engine::Tweens::NewSequence();
    if (tutorialFigure) {
        FigureTutorialController& figure = *tutorialFigure;
        auto& transform = figure.GetTransform();
        auto scaleTo = [&figure, &transform](glm::vec3 scale, float duration) {
            return engine::Tweens::Vector3([&transform] { return transform.LocalScale(); },
                                           [&figure, &transform](glm::vec3 value) {
                                               // The scale is set first, as Follow derives the
                                               // figure's height above the pointer from it.
                                               transform.SetLocalScale(value);
                                               figure.Follow();
                                           },
                                           scale, duration, &transform);
        };
        const glm::vec3 rest = figure.cachedScale;
        const glm::vec3 lift = 2.0f * figure.blockScale;
        // The two tweens to a scale already reached serve as waits.
        mySeq2.Append(scaleTo(rest, kShrinkSeconds))
            .Append(scaleTo(rest, kRestHoldSeconds))
            .Append(scaleTo(lift, kGrowSeconds))
            .Append(scaleTo(lift, kLiftHoldSeconds));
    }
    mySeq2.SetLoops(-1);
    mySeq1.Play();
    mySeq2.Play();
}

}  // namespace tutorial

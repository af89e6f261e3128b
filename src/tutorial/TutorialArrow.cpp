/*
 * Shows a swipe direction by looping an arrow over the front face: a hidden return to the start,
 * then a visible slide to the end. MoveArrow builds the loop, while Update stops it once the
 * tutorial value reaches the finish and rebuilds it after a change of screen size. currentState
 * carries the direction between these calls, -1 meaning there is no loop to rebuild. Start has to
 * come before MoveArrow, because it records the full size that the slide restores.
 */
#include "tutorial/TutorialArrow.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/TweenShortcuts.h"
#include "engine/Tweens.h"
#include "play/GameController.h"
#include "state/GameState.h"

namespace tutorial {

namespace {

constexpr float kReturnSeconds = 0.5f;
constexpr float kSlideSeconds = 2.0f;
// Half the length of the slide across the face, in world units of the interface layer.
constexpr float kReach = 200.0f;
// The middle of the front face in its pivot coordinates.
constexpr glm::vec2 kFaceMiddle{1.5f, 1.5f};

// One direction's slide and the arrow's turn about the axis facing the viewer.
struct Path {
    glm::vec3 from;
    glm::vec3 to;
    float turnDegrees;
};

// Turns are relative to an arrow that points up. With c = (10, 50), state 0 runs from (10, -150)
// to (10, 250) unturned, and state 2 from (210, 50) to (-190, 50) turned by 90 degrees.
Path PathFor(int state, glm::vec2 c) {
    switch (state) {
        case 0:
            return {{c.x, c.y - kReach, 0.0f}, {c.x, c.y + kReach, 0.0f}, 0.0f};
        case 1:
            return {{c.x, c.y + kReach, 0.0f}, {c.x, c.y - kReach, 0.0f}, 180.0f};
        case 2:
            return {{c.x + kReach, c.y, 0.0f}, {c.x - kReach, c.y, 0.0f}, 90.0f};
        case 3:
            return {{c.x - kReach, c.y, 0.0f}, {c.x + kReach, c.y, 0.0f}, 270.0f};
        default:
            return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f};
    }
}

engine::Tween SizeTo(engine::RectTransform& rect, glm::vec2 size, float duration) {
    return engine::Tweens::Vector2([&rect] { return rect.Size(); }, [&rect](glm::vec2 v) { rect.SetSize(v); }, size,
                                   duration, &rect);
}

}  // namespace

engine::RectTransform& TutorialArrow::Rect() const {
    return static_cast<engine::RectTransform&>(GetTransform());
}

void TutorialArrow::Start() {
    arrow = GetComponent<engine::Image>();
    if (!arrow) engine::Log::Error("Tutorial finger is empty.");
    // The size must be read before it is zeroed, or the slide would later restore an invisible
    // arrow.
    originSize = Rect().Size();
    Rect().SetSize({0.0f, 0.0f});
    centerPos = gameController->CoordsToBrickPosition(kFaceMiddle);
    originWidth = float(engine::Screen::Width());
    originHeight = float(engine::Screen::Height());
}

void TutorialArrow::Update() {
    if (state::GameState::Tutorial() >= state::GameState::tutorialFinish) {
        StopArrow();
        return;
    }
    if (float(engine::Screen::Width()) != originWidth || float(engine::Screen::Height()) != originHeight)
        ChangeScreen();
}

void TutorialArrow::StopArrow() {
    currentState = -1;
    mySeq.Kill();
    Rect().SetSize({0.0f, 0.0f});
}

void TutorialArrow::ChangeScreen() {
    centerPos = gameController->CoordsToBrickPosition(kFaceMiddle);
    // A running loop holds end points computed from the old middle, so it is rebuilt; an idle
    // arrow stays hidden.
    if (currentState != -1) {
        mySeq.Kill();
        Rect().SetSize({0.0f, 0.0f});
        MoveArrow(currentState);
    }
    // Left unrecorded, the new size would make Update restart the loop in every frame.
    originWidth = float(engine::Screen::Width());
    originHeight = float(engine::Screen::Height());
}

void TutorialArrow::MoveArrow(int state) {
    currentState = state;
    centerPos = gameController->CoordsToBrickPosition(kFaceMiddle);
    auto& rect = Rect();
    mySeq.Kill();
    mySeq = engine::Tweens::NewSequence();
    const Path path = PathFor(state, centerPos);
    rect.SetLocalEulerAngles({0.0f, 0.0f, path.turnDegrees});
    rect.SetPosition(path.to);
    rect.SetSize(originSize);
    mySeq.Append(SizeTo(rect, {0.0f, 0.0f}, 0.0f))
        .Append(engine::DoMove(rect, path.from, kReturnSeconds))
        .Append(SizeTo(rect, originSize, 0.0f))
        .Append(engine::DoMove(rect, path.to, kSlideSeconds))
        .SetLoops(-1);
    mySeq.Play();
}

}  // namespace tutorial

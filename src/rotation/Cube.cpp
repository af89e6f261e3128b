/*
 * Carries out the cube's quarter turns. A turn goes through MakeTurn, which checks the direction's
 * permission, renumbers the faces through CubeRules and, for state 0, saves the result in
 * GameState. ChangeCube then looks the numbering up in the orientation table, takes over its
 * in-plane angle, and either snaps the cube or starts the easing routine. The saved numbering is
 * the reference: a new press or swipe stops the easing and snaps the cube to it before turning
 * further.
 */
#include "rotation/Cube.h"

#include "audio/SoundManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "engine/Tweens.h"
#include "state/GameState.h"

#include <glm/geometric.hpp>

#include <string>

namespace rotation {
namespace {

using state::GameState;
using Turn = CubeRules::Turn;

constexpr const char* kMoveCube = "MoveCube";
constexpr float kSwipeSeconds = 0.2f;

// Normalised linear interpolation the short way round.
glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
    // A quaternion and its negative are the same rotation, but a negative dot product means the
    // blend would run the long way round; flipping one end avoids that.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(glm::quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                    from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

}  // namespace

void Cube::Awake() {
    // A screen 1080 pixels wide gives a field side of 1000.
    touchFieldLength = float(engine::Screen::Width()) * 100.0f / 108.0f;
    if (touchField) touchField->SetSize({touchFieldLength, touchFieldLength});
    GameState::Init();
    // A tutorial left by quitting the game counts as finished at the next start.
    if (GameState::Tutorial() > 0.0f) GameState::SetTutorial(GameState::tutorialFinish);
}

void Cube::Start() {
    // Awake has already raised a tutorial value above zero to tutorialFinish, so the hint is built
    // only for a tutorial not yet begun.
    if (GameState::Tutorial() >= GameState::tutorialFinish || !leftRotationButton || !rightRotationButton) return;
    engine::Transform& left = leftRotationButton->GetTransform();
    engine::Transform& right = rightRotationButton->GetTransform();
    rotationButtonSeq = engine::Tweens::NewSequence();
    // Join runs beside the Append before it: both buttons grow for half a second, then shrink for
    // half a second, in an endless loop.
    rotationButtonSeq.Append(engine::DoScale(left, glm::vec3(1.2f), 0.5f))
        .Join(engine::DoScale(right, glm::vec3(1.2f), 0.5f))
        .Append(engine::DoScale(left, glm::vec3(1.0f), 0.5f))
        .Join(engine::DoScale(right, glm::vec3(1.0f), 0.5f))
        .SetLoops(-1);
    // The tutorial plays the hint when it asks for the buttons.
    rotationButtonSeq.Pause();
}

bool Cube::Allows(Turn turn) const {
    switch (turn) {
        case Turn::Right: return dragRight;
        case Turn::Left: return dragLeft;
        case Turn::Up: return dragUp;
        case Turn::Down: return dragDown;
    }
    return false;
}

bool Cube::MakeTurn(Turn turn, int state, float duration) {
    if (!Allows(turn)) return false;
    CubeRules::SideOrder t = CubeRules::Apply(turn, GameState::SideNumber());
    // Saved before the animation starts, so that a press in mid-turn, which snaps to the saved
    // numbering, lands on this turn's end.
    if (state == 0) GameState::SetSideNumber(t);
    ChangeCube(state, t, duration, turn == Turn::Up || turn == Turn::Down);
    turned.Emit(turn);
    return true;
}

void Cube::DragRight(int state, float duration) { MakeTurn(Turn::Right, state, duration); }
void Cube::DragLeft(int state, float duration) { MakeTurn(Turn::Left, state, duration); }
void Cube::DragUp(int state, float duration) { MakeTurn(Turn::Up, state, duration); }
void Cube::DragDown(int state, float duration) { MakeTurn(Turn::Down, state, duration); }

void Cube::ChangeCube(int state, const CubeRules::SideOrder& t, float duration, bool updown) {
    auto row = CubeRules::Find(t[2], t[1]);
    glm::quat target = GetTransform().LocalRotation();
    // Front 2 with left 1 gives no rotation and angle 0; front 1 with left 4 gives -90 degrees
    // about y. Without a row, rotation and angle stay as they are.
    if (row) {
        target = engine::EulerToQuat(row->cubeEuler);
        angle = row->angle;
    }
    if (state == 1) {
        GetTransform().SetLocalRotation(target);
        return;
    }
    if (state != 0) return;
    if (row) {
        const std::string flag(1, updown ? row->verticalFlag : row->horizontalFlag);
        for (auto* animator : BlockArray) {
            engine::Transform& blockTransform = animator->GetTransform();
            if (blockTransform.ChildCount() > 0) blockTransform.GetChild(0)->SetLocalEulerAngles(row->blockEuler);
            animator->SetBool(flag, true);
        }
    }
    StartRoutine(kMoveCube, MoveCube(target, duration));
}

engine::Routine Cube::MoveCube(glm::quat change, float duration) {
    if (duration <= 0.0f) co_return;
    const glm::quat start = GetTransform().LocalRotation();
    float counter = 0.0f;
    while (counter < duration) {
        counter += engine::Time::DeltaTime();
        // The clamp makes the last frame land exactly on the target: with 0.2 seconds and frames
        // of 0.15, t is 0.75 and then 1.
        GetTransform().SetLocalRotation(Nlerp(start, change, std::min(counter / duration, 1.0f)));
        co_await engine::NextFrame{};
    }
}

engine::Routine Cube::GameOver() {
    for (Turn turn : {Turn::Right, Turn::Up, Turn::Right, Turn::Up, Turn::Right}) {
        // State 0 saves each step, so the spin changes the stored numbering too. A refused
        // direction is skipped but its pause still runs.
        MakeTurn(turn, 0, kSwipeSeconds);
        co_await engine::WaitSeconds{0.5f};
    }
}

bool Cube::TouchFieldDown() {
    StopRoutine(kMoveCube);
    ChangeCube(1, GameState::SideNumber(), 0.0f, true);
    initMousePos = glm::vec3(engine::Input::PointerPosition(), 0.0f);
    return true;
}

bool Cube::TouchFieldDrag(bool) {
    swipeDragged.Emit();
    return true;
}

bool Cube::TouchFieldUp() {
    const auto turn = CubeRules::SwipeTurn(engine::Input::PointerPosition() - glm::vec2(initMousePos));
    if (!turn) return false;
    if (Allows(*turn) && soundManager) soundManager->PlayRotateCube();
    MakeTurn(*turn, 0, kSwipeSeconds);
    // TouchField stores this result in isDrag, so false ends the swipe whether or not the cube
    // turned.
    return false;
}

void Cube::Swipe(Turn turn) {
    StopRoutine(kMoveCube);
    ChangeCube(1, GameState::SideNumber(), 0.0f, true);
    if (Allows(turn) && soundManager) soundManager->PlayRotateCube();
    MakeTurn(turn, 0, kSwipeSeconds);
}

}  // namespace rotation

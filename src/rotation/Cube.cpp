#include "rotation/Cube.h"

#include "audio/SoundManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "engine/Tweens.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "screens/ScoreText.h"
#include "state/GameState.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFinger.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace rotation {
namespace {

using state::GameState;
using Turn = CubeRules::Turn;

constexpr const char* kMoveCube = "MoveCube";
constexpr float kSwipeSeconds = 0.2f;
constexpr const char* kPlaceText = "Place the block in the cube.";

// Normalised linear interpolation the short way round.
glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(glm::quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                    from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

}  // namespace

void Cube::Awake() {
    touchFieldLength = float(engine::Screen::Width()) * 100.0f / 108.0f;
    if (touchField) touchField->SetSize({touchFieldLength, touchFieldLength});
    GameState::Init();
    // A tutorial left by quitting the game counts as finished at the next start.
    if (GameState::Tutorial() > 0.0f) GameState::SetTutorial(GameState::tutorialFinish);
}

void Cube::Start() {
    if (GameState::Tutorial() >= GameState::tutorialFinish || !gameController) return;
    auto* left = gameController->LeftRotationButton;
    auto* right = gameController->RightRotationButton;
    if (!left || !right) return;
    rotationButtonSeq = engine::Tweens::NewSequence();
    rotationButtonSeq.Append(engine::DoScale(left->GetTransform(), glm::vec3(1.2f), 0.5f))
        .Join(engine::DoScale(right->GetTransform(), glm::vec3(1.2f), 0.5f))
        .Append(engine::DoScale(left->GetTransform(), glm::vec3(1.0f), 0.5f))
        .Join(engine::DoScale(right->GetTransform(), glm::vec3(1.0f), 0.5f))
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
    if (state == 0) GameState::SetSideNumber(t);
    ChangeCube(state, t, duration, turn == Turn::Up || turn == Turn::Down);
    if (!GameState::EndGame()) TutorialHints(turn);
    return true;
}

void Cube::DragRight(int state, float duration) { MakeTurn(Turn::Right, state, duration); }
void Cube::DragLeft(int state, float duration) { MakeTurn(Turn::Left, state, duration); }
void Cube::DragUp(int state, float duration) { MakeTurn(Turn::Up, state, duration); }
void Cube::DragDown(int state, float duration) { MakeTurn(Turn::Down, state, duration); }

void Cube::ChangeCube(int state, const CubeRules::SideOrder& t, float duration, bool updown) {
    auto row = CubeRules::Find(t[2], t[1]);
    glm::quat target = GetTransform().LocalRotation();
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
        GetTransform().SetLocalRotation(Nlerp(start, change, std::min(counter / duration, 1.0f)));
        co_await engine::NextFrame{};
    }
}

engine::Routine Cube::GameOver() {
    for (Turn turn : {Turn::Right, Turn::Up, Turn::Right, Turn::Up, Turn::Right}) {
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
    if (blockScoreText) blockScoreText->InitScore();
    return true;
}

bool Cube::TouchFieldUp() {
    const glm::vec2 d = engine::Input::PointerPosition() - glm::vec2(initMousePos);
    if (d == glm::vec2(0.0f)) return false;
    // No least length: any movement turns, by its larger part; a tie goes to the vertical turn.
    Turn turn = std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? Turn::Right : Turn::Left) : (d.y > 0 ? Turn::Up : Turn::Down);
    if (Allows(turn) && soundManager) soundManager->PlayRotateCube();
    MakeTurn(turn, 0, kSwipeSeconds);
    return false;
}

void Cube::Swipe(Turn turn) {
    StopRoutine(kMoveCube);
    ChangeCube(1, GameState::SideNumber(), 0.0f, true);
    if (Allows(turn) && soundManager) soundManager->PlayRotateCube();
    MakeTurn(turn, 0, kSwipeSeconds);
}

void Cube::TutorialHints(Turn turn) {
    if (!gameController) return;
    play::GameController& game = *gameController;
    const float stage = GameState::Tutorial();
    auto text = [&](const char* words) {
        if (game.tutorialText) game.tutorialText->SetString(words);
    };
    auto arrow = [&](int direction) {
        if (game.tutorialArrow) game.tutorialArrow->MoveArrow(direction);
    };
    auto stopArrow = [&] {
        if (game.tutorialArrow) game.tutorialArrow->StopArrow();
    };
    auto point = [&](glm::vec2 cell) {
        if (game.tutorialFinger && game.figureControllers[1])
            game.tutorialFinger->MoveFinger(glm::vec2(game.figureControllers[1]->GetTransform().Position()),
                                            game.CoordsToBrickPosition(cell));
    };
    auto slotOne = [&](bool usable) {
        if (game.figureControllers[1]) game.figureControllers[1]->isUse = usable;
    };
    auto showFigure = [&] {
        if (game.tutorialFigure) game.tutorialFigure->SetActive(true);
    };
    switch (turn) {
        case Turn::Left:
            if (stage == 2.0f) {
                GameState::SetTutorial(2.1f);
                dragLeft = false;
                stopArrow();
                text(kPlaceText);
                point({0.5f, 2.0f});
                slotOne(true);
            } else if (stage == 3.0f) {
                GameState::SetTutorial(3.1f);
            } else if (stage == 3.1f) {
                GameState::SetTutorial(3.2f);
                dragRight = true;
                dragLeft = false;
                text("Swipe Right");
                arrow(3);
            } else if (stage == 4.1f) {
                GameState::SetTutorial(4.2f);
                dragDown = true;
                dragLeft = false;
                text("Swipe Down");
                arrow(1);
            }
            break;
        case Turn::Right:
            if (stage == 3.2f) {
                GameState::SetTutorial(3.3f);
                dragRight = false;
                stopArrow();
                text(kPlaceText);
                showFigure();
                point({3.0f, 1.5f});
                slotOne(true);
            }
            break;
        case Turn::Up:
            if (stage == 4.0f) {
                GameState::SetTutorial(4.1f);
                dragLeft = true;
                dragUp = false;
                text("Swipe Left");
                arrow(2);
            }
            break;
        case Turn::Down:
            if (stage == 4.2f) {
                GameState::SetTutorial(4.3f);
                dragDown = false;
                text(kPlaceText);
                stopArrow();
                showFigure();
                point({0.5f, 1.5f});
                slotOne(true);
            }
            if (GameState::Tutorial() == 5.0f) {
                GameState::SetTutorial(5.5f);
                if (game.LeftRotationButton) game.LeftRotationButton->GetTransform().SetLocalScale(glm::vec3(1.0f));
                if (game.RightRotationButton) game.RightRotationButton->GetTransform().SetLocalScale(glm::vec3(1.0f));
                text(kPlaceText);
                slotOne(true);
                rotationButtonSeq.Pause();
            } else if (GameState::Tutorial() == 5.5f) {
                GameState::SetTutorial(5.0f);
                text("Touch the rotation button.");
                slotOne(false);
                rotationButtonSeq.Play();
            }
            break;
    }
}

}  // namespace rotation

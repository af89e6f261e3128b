#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"
#include "rotation/CubeRules.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace audio {
class SoundManager;
}
namespace engine {
class Animator;
class GameObject;
class RectTransform;
}  // namespace engine

namespace rotation {

// The cube: it keeps the face renumbering and turns the visible cube to match it with a short
// animation, knows how the front face's board coordinates are turned against the player's view, spins at
// game over, and turns swipes over its touch field into quarter turns.
class Cube : public engine::Component {
public:
    // The front face's in-plane angle: 0, 90, 180 or 270.
    int angle = 0;
    // The pointer position at the press that began the current swipe (pixels, z = 0).
    glm::vec3 initMousePos{0.0f};
    // The pulsing hint on the rotation buttons during the tutorial, built before the first frame of a first run.
    engine::Sequence rotationButtonSeq;
    // The touch area's rectangle and its side.
    engine::RectTransform* touchField = nullptr;
    float touchFieldLength = 0.0f;
    // Per-direction turn permissions; a turn whose flag is false does nothing.
    bool dragRight = true, dragLeft = true, dragUp = true, dragDown = true;
    // Swipes are accepted only while true.
    bool onDrag = true;
    // Scene references.
    audio::SoundManager* soundManager = nullptr;
    // The two rotation buttons, which the pulse scales.
    engine::GameObject* leftRotationButton = nullptr;
    engine::GameObject* rightRotationButton = nullptr;
    // One animator per visible block, in block order.
    std::vector<engine::Animator*> BlockArray;

    // The four quarter turns. State 0 turns for real (the new numbering is saved and animated), state 1
    // sets the new orientation at once without saving, other states only update the angle.
    void DragRight(int state, float duration);
    void DragLeft(int state, float duration);
    void DragUp(int state, float duration);
    void DragDown(int state, float duration);

    // Applies the orientation of `tempSideNumber`; `updown` is true for vertical turns.
    void ChangeCube(int state, const CubeRules::SideOrder& tempSideNumber, float duration, bool updown);
    // View coordinates of the front face to board coordinates of face SideNumber[2].
    glm::ivec2 RotateIndex(glm::ivec2 index) const { return CubeRules::RotateIndex(index, angle); }
    int getangle() const { return angle; }
    // Allows all four turns again (a new game).
    void AllowAllTurns() { dragRight = dragLeft = dragUp = dragDown = true; }
    // Timed routine: eases the cube's rotation to `change` over `duration` seconds.
    engine::Routine MoveCube(glm::quat change, float duration);
    // Timed routine: the spin at game over.
    engine::Routine GameOver();

    // The swipe phases of the touch field.
    bool TouchFieldDown();
    bool TouchFieldDrag(bool isDrag);
    bool TouchFieldUp();

    // A swipe in `turn`'s direction as a finished press and release: any running turn animation snaps to
    // its end, then the turn follows with its sound when it is allowed.
    void Swipe(CubeRules::Turn turn);

    // Whether a turn in `turn`'s direction is allowed now.
    bool Allows(CubeRules::Turn turn) const;
    // Turns in `turn`'s direction with `state` and `duration`; false when the turn is not allowed.
    bool MakeTurn(CubeRules::Turn turn, int state, float duration);

    // Raised after every quarter turn that was carried out, with its direction.
    engine::Signal<void(CubeRules::Turn)>& Turned() { return turned; }
    // Raised on every drag of a swipe over the touch field.
    engine::Signal<void()>& SwipeDragged() { return swipeDragged; }

    void Awake() override;
    void Start() override;

private:
    engine::Signal<void(CubeRules::Turn)> turned;
    engine::Signal<void()> swipeDragged;
};

}  // namespace rotation

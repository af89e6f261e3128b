#pragma once

#include "engine/Component.h"

namespace board {
class Block;
}

namespace rotation {

class Cube;

// Plays the clearing sequence of board::ClearingPlan on the game clock: it turns the cube, has the board
// dissolve the marked faces and pauses between the steps, holding swipes and the rotation buttons off
// (CanTouch) from its start to its end. Sequences started while one runs play next to it.
class FaceClearing : public engine::Component {
public:
    // Scene references, set by the scene builder before the first frame.
    board::Block* block = nullptr;
    // Without a cube every turn counts as refused.
    Cube* cube = nullptr;

    // Starts a clearing sequence under the name "RotateCube"; its first step runs before this returns.
    void Play();
    // Timed routine: the clearing sequence; it turns back to the face at the front when it starts.
    engine::Routine RotateCube();
    // Raised when a face has been cleared and starts to dissolve, with the bonus its floating text shows (16
    // for each face the latest EmptySide found full).
    engine::Signal<void(int bonus)>& FaceCleared() { return faceCleared; }
    // Raised when the clearing sequence has ended: every full face emptied and touches allowed again.
    engine::Signal<void()>& ClearingDone() { return clearingDone; }
    // True while the sequence makes one of its own turns: a turn listener then hears a turn no player asked for.
    bool MakingTurn() const { return makingTurn; }

private:
    void Dissolve(int face);

    bool makingTurn = false;

    engine::Signal<void(int)> faceCleared;
    engine::Signal<void()> clearingDone;
};

}  // namespace rotation

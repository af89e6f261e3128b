/*
 * Runs the steps that board::ClearingPlan hands out until it reports Done. Turns and dissolves go
 * straight on to the next step, and only a Wait step gives time back to the game. The outcome of
 * the latest turn is fed back into the plan.
 */
#include "rotation/FaceClearing.h"

#include "board/Block.h"
#include "board/ClearingPlan.h"
#include "rotation/Cube.h"
#include "state/GameState.h"

namespace rotation {
namespace {

using state::GameState;
using Step = board::ClearingPlan::Step;

// Shorter than the pause below, so a turn followed by a Wait step ends before the next step.
constexpr float kTurnSeconds = 0.4f;
constexpr float kWaitSeconds = 0.5f;

}  // namespace

void FaceClearing::Play() { StartRoutine("RotateCube", RotateCube()); }

engine::Routine FaceClearing::RotateCube() {
    GameState::SetCanTouch(false);
    board::ClearingPlan plan(GameState::SideNumber());
    bool turned = false;
    for (;;) {
        const Step step = plan.Next(GameState::SideNumber(), GameState::IsFullSide(), turned);
        switch (step.kind) {
            case Step::Kind::Turn:
                makingTurn = true;
                turned = cube && cube->MakeTurn(step.turn, 0, kTurnSeconds);
                makingTurn = false;
                break;
            case Step::Kind::Dissolve: Dissolve(step.face); break;
            case Step::Kind::Wait: co_await engine::WaitSeconds{kWaitSeconds}; break;
            case Step::Kind::Done:
                // Touches are allowed before the signal goes out, so listeners already find
                // CanTouch true.
                GameState::SetCanTouch(true);
                clearingDone.Emit();
                co_return;
        }
    }
}

void FaceClearing::Dissolve(int face) {
    if (!block) return;
    block->EmptyDissolve(face);
    // Two full sides give a bonus of 32.
    faceCleared.Emit(block->fullSideNum * 16);
}

}  // namespace rotation

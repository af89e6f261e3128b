#include "rotation/FaceClearing.h"

#include "board/Block.h"
#include "board/ClearingPlan.h"
#include "rotation/Cube.h"
#include "state/GameState.h"

#include <utility>

namespace rotation {
namespace {

using state::GameState;
using Step = board::ClearingPlan::Step;

constexpr float kTurnSeconds = 0.4f;
constexpr float kWaitSeconds = 0.5f;

}  // namespace

void FaceClearing::Play() { StartRoutine("RotateCube", RotateCube()); }

void FaceClearing::AddFaceClearedListener(std::function<void(int)> listener) {
    faceClearedListeners.push_back(std::move(listener));
}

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
                GameState::SetCanTouch(true);
                for (const auto& listener : clearingDoneListeners) listener();
                co_return;
        }
    }
}

void FaceClearing::Dissolve(int face) {
    if (!block) return;
    block->EmptyDissolve(face);
    for (const auto& listener : faceClearedListeners) listener(block->fullSideNum * 16);
}

}  // namespace rotation

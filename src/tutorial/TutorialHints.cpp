/*
 * Looks up what a turn, a placement or a clear does at the current tutorial value and applies the
 * answer to the scene objects that are set. That value, held in GameState, links the methods: a
 * step found by it usually stores the next one, which decides what the player's next action does.
 * The methods asked about drops return a verdict that tells the caller whether to carry on with
 * its own handling.
 */
#include "tutorial/TutorialHints.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "state/GameState.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialHammer.h"
#include "tutorial/TutorialStages.h"

namespace tutorial {
namespace {

using state::GameState;

// An unset change leaves the flag alone, so a row of the table names only the directions it
// alters.
void Permit(bool& flag, std::optional<bool> change) {
    if (change) flag = *change;
}

}  // namespace

void TutorialHints::AfterTurn(rotation::CubeRules::Turn turn) {
    if (GameState::EndGame() || !gameController) return;
    const auto step = TutorialStages::AfterTurn(GameState::Tutorial(), turn);
    if (!step) return;
    play::GameController& game = *gameController;
    play::FigureController* slotOne = game.figureControllers[1];
    GameState::SetTutorial(step->stage);
    if (cube) {
        Permit(cube->dragRight, step->turns.right);
        Permit(cube->dragLeft, step->turns.left);
        Permit(cube->dragUp, step->turns.up);
        Permit(cube->dragDown, step->turns.down);
    }
    // The old arrow stops before a new one may start below; the other way round, a step with both
    // would lose its new arrow.
    if (step->stopArrow && tutorialArrow) tutorialArrow->StopArrow();
    if (step->text && tutorialText) tutorialText->SetString(step->text);
    if (step->arrow && tutorialArrow) tutorialArrow->MoveArrow(*step->arrow);
    if (step->showFigure && tutorialFigure) tutorialFigure->SetActive(true);
    if (step->point && tutorialFinger && slotOne)
        tutorialFinger->MoveFinger(*slotOne, game.CoordsToBrickPosition(*step->point));
    if (step->slotOneUsable && slotOne) slotOne->isUse = *step->slotOneUsable;
    if (step->restButtons) {
        for (engine::GameObject* button : {game.LeftRotationButton, game.RightRotationButton})
            if (button) button->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    if (step->pulse && cube) {
        if (*step->pulse)
            cube->rotationButtonSeq.Play();
        else
            cube->rotationButtonSeq.Pause();
    }
}

void TutorialHints::AtStage(int stage) {
    if (stage >= GameState::kTutorialStages) {
        if (tutorialHammer) tutorialHammer->Remove();
        return;
    }
    // Both pointers go before the row is looked at, so a stage with neither drag nor swipe, such
    // as 5, shows none.
    if (tutorialFinger) tutorialFinger->StopFinger();
    if (tutorialArrow) tutorialArrow->StopArrow();
    const play::TutorialStage* row = TutorialStages::StageOf(float(stage));
    if (!row || !gameController) return;
    play::GameController& game = *gameController;
    if (row->drag && tutorialFinger)
        tutorialFinger->MoveFinger(*game.figureControllers[std::size_t(row->drag->slot)],
                                   game.CoordsToBrickPosition(row->drag->point));
    if (row->swipe && tutorialArrow) tutorialArrow->MoveArrow(*row->swipe);
}

engine::Verdict TutorialHints::TakesDropOn(int face) const {
    const bool ignored = TutorialStages::IgnoresDrop(GameState::Tutorial(), face, GameState::StartSide());
    return ignored ? engine::Verdict::Stop : engine::Verdict::Proceed;
}

engine::Verdict TutorialHints::AfterPlacement() {
    const float stage = GameState::Tutorial();
    // This comes before the lookup, so the hand also goes after a placement that has no step, such
    // as one at 1.0.
    if (stage < TutorialStages::kFinished && tutorialFinger) tutorialFinger->StopFinger();
    const auto step = TutorialStages::AfterPlacement(stage);
    if (!step || !gameController) return engine::Verdict::Proceed;
    play::GameController& game = *gameController;
    // Some rows, such as 2.1, keep their value and only free the turns, so nothing is stored for
    // them.
    if (step->stage != stage) GameState::SetTutorial(step->stage);
    if (step->figure)
        game.SpawnTutorialFigure(step->figure->figureIndex, step->figure->rotation, step->figure->colorIndex);
    if (step->fingerSlot && tutorialFinger)
        tutorialFinger->MoveFinger(*game.figureControllers[std::size_t(*step->fingerSlot)],
                                   game.CoordsToBrickPosition(step->fingerPoint));
    if (step->usableSlot) game.figureControllers[std::size_t(*step->usableSlot)]->isUse = true;
    // The value is already 0.3 here, the one that stage 0's second deal is listed under. The turns
    // below are not reached.
    if (step->dealSlots) {
        game.SpawnTutorialFigures();
        return engine::Verdict::Stop;
    }
    if (step->freeTurns && cube) cube->AllowAllTurns();
    return engine::Verdict::Proceed;
}

// With a bonus, the value moves to the next whole stage: 0.5 becomes 1, whose set-up follows after
// 0.8 s. From stage 6 it becomes 7, which has no row and so no delay, and nothing is scheduled.
engine::Verdict TutorialHints::AfterSlotEmptied(int bonus) {
    if (bonus > 0 && gameController) {
        if (const auto step = TutorialStages::AfterClear(GameState::Tutorial())) {
            GameState::SetTutorial(step->stage);
            play::GameController* game = gameController;
            if (step->delay) game->Invoke(play::GameController::kDoTutorialCall, *step->delay, [game] { game->DoTutorial(); });
        }
    }
    // The value is read again because the step above may have changed it: a clear at 5.5 leads to
    // 6, which deals no figures, so the result is Proceed.
    return TutorialStages::DealsFigures(GameState::Tutorial()) ? engine::Verdict::Stop : engine::Verdict::Proceed;
}

void TutorialHints::AfterHammerGiven() {
    const play::TutorialStage* row = TutorialStages::StageOf(GameState::Tutorial());
    if (!row || !row->hammer) return;
    if (tutorialText) tutorialText->SetString(row->hammer->text);
    if (tutorialFinger) tutorialFinger->StopFinger();
    if (tutorialHammer && gameController && gameController->fieldTransform)
        tutorialHammer->Show(*gameController->fieldTransform, row->hammer->points);
}

}  // namespace tutorial

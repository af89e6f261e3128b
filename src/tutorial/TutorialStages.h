#pragma once

#include "play/TutorialStage.h"
#include "rotation/CubeRules.h"
#include "state/GameState.h"

#include <glm/vec2.hpp>

#include <optional>
#include <span>

namespace tutorial {

// The tutorial's stage table as rules: each stage's set-up (a row of Stages), and how the stage (the integer part
// of the tutorial value; fractions are the sub-steps inside a stage, kFinished the end) moves on with the player's
// turns, placements and clears, and what each step shows and allows. Stages are compared for exact equality with
// the single-precision constants.
class TutorialStages {
public:
    // The value of a finished tutorial: one past the last row of Stages.
    static constexpr float kFinished = state::GameState::tutorialFinish;

    // Every stage's set-up, stage 0 first; reaching the last one ends the tutorial.
    static std::span<const play::TutorialStage> Stages();

    // A change of the four turn permissions; an unset entry leaves that permission as it is.
    struct Permissions {
        std::optional<bool> right{}, left{}, up{}, down{};
    };

    // What a turn does at one stage.
    struct TurnStep {
        float stage = 0.0f;
        Permissions turns{};
        bool stopArrow = false;
        // The new instruction line, if any.
        const char* text = nullptr;
        // The swipe arrow to show (1 down, 2 left, 3 right), if any.
        std::optional<int> arrow{};
        bool showFigure = false;
        // The point of the front face (view coordinates) the finger moves to from slot 1, if any.
        std::optional<glm::vec2> point{};
        // Whether slot 1 can be picked up, if that changes.
        std::optional<bool> slotOneUsable{};
        // The rotation buttons go back to their own size at once.
        bool restButtons = false;
        // Plays (true) or pauses (false) the pulse of the rotation buttons, if either.
        std::optional<bool> pulse{};
    };

    // A figure to show as the tutorial figure: shape index, rotation in degrees and colour index.
    using Figure = play::TutorialStage::Figure;

    // What a placement does at one stage.
    struct PlaceStep {
        float stage = 0.0f;
        // The next tutorial figure, if any.
        std::optional<Figure> figure{};
        // The slot the finger starts from and the point of the front face (view coordinates) it moves to, if any.
        std::optional<int> fingerSlot{};
        glm::vec2 fingerPoint{0.0f};
        // The slot that becomes usable, if any.
        std::optional<int> usableSlot{};
        // The tutorial deals all three slots anew, which ends the handling of the drop.
        bool dealSlots = false;
        // All four turns are allowed again.
        bool freeTurns = false;
    };

    // What a placement that cleared faces does: the next stage, and how long after the clear its set-up runs.
    struct ClearStep {
        float stage = 0.0f;
        std::optional<float> delay{};
    };

    // The step of a turn in direction `turn` at `stage`; none when the turn changes nothing.
    static std::optional<TurnStep> AfterTurn(float stage, rotation::CubeRules::Turn turn);

    // The step of a placement at `stage`; none when the placement changes nothing.
    static std::optional<PlaceStep> AfterPlacement(float stage);

    // The step of a placement at `stage` that cleared faces; none once the tutorial is finished.
    static std::optional<ClearStep> AfterClear(float stage);

    // True when a figure released over face `front` at `stage` is ignored: stage 4 takes figures only on the face
    // it began on, `startSide`.
    static bool IgnoresDrop(float stage, int front, int startSide);

    // True while the tutorial deals the figures itself, so the play loop offers none: at every stage whose row
    // deals figures.
    static bool DealsFigures(float stage);

    // The row of the stage (integer part) of tutorial value `stage`; none once the tutorial is finished.
    static const play::TutorialStage* StageOf(float stage);
};

}  // namespace tutorial

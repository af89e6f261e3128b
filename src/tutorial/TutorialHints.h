#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "rotation/CubeRules.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace play {
class GameController;
}
namespace rotation {
class Cube;
}

namespace tutorial {

class TutorialArrow;
class TutorialFinger;
class TutorialHammer;

// The tutorial's answers to the player's turns and drops and to the play loop's stage set-ups, by the stage table:
// it moves the stage on, changes the cube's turn permissions, the instruction line, the pointers and the usable
// slots, deals the tutorial figures of stage 0 and shows the free hammer. The scene registers it on the cube's
// turns and on the play loop's drops and stages.
class TutorialHints : public engine::Component {
public:
    // Scene references.
    play::GameController* gameController = nullptr;
    rotation::Cube* cube = nullptr;
    engine::Text* tutorialText = nullptr;
    TutorialFinger* tutorialFinger = nullptr;
    TutorialArrow* tutorialArrow = nullptr;
    engine::GameObject* tutorialFigure = nullptr;
    TutorialHammer* tutorialHammer = nullptr;

    // The pointers of stage `stage` as its set-up begins: the last stage's go and this one's appear; once the
    // tutorial is finished (GameState::kTutorialStages) its hammer images go.
    void AtStage(int stage);

    // The hints of a turn carried out in direction `turn`; none once the game has ended.
    void AfterTurn(rotation::CubeRules::Turn turn);
    // Stop when a figure released over face `face` at the front is to be ignored.
    engine::Verdict TakesDropOn(int face) const;
    // The steps of a placement, before full faces are looked for; Stop when the tutorial dealt the slots anew.
    engine::Verdict AfterPlacement();
    // The steps once a placement's slot is empty, with the bonus of the faces it filled; Stop while the tutorial
    // deals the figures itself.
    engine::Verdict AfterSlotEmptied(int bonus);
    // The free hammer of the current stage's row, if it has one: the line asks for a hammer hit, the finger goes
    // and the four hammer images appear.
    void AfterHammerGiven();
};

}  // namespace tutorial

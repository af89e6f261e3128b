#pragma once

#include "engine/Component.h"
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

// The tutorial's answers to the player's turns and drops, by the stage table: it moves the stage on, changes the
// cube's turn permissions, the instruction line, the pointers and the usable slots, and deals the tutorial
// figures of stage 0. The scene registers it on the cube's turns and on the play loop's drops.
class TutorialHints : public engine::Component {
public:
    // Scene references.
    play::GameController* gameController = nullptr;
    rotation::Cube* cube = nullptr;
    engine::Text* tutorialText = nullptr;
    TutorialFinger* tutorialFinger = nullptr;
    TutorialArrow* tutorialArrow = nullptr;
    engine::GameObject* tutorialFigure = nullptr;

    // The hints of a turn carried out in direction `turn`; none once the game has ended.
    void AfterTurn(rotation::CubeRules::Turn turn);
    // False when a figure released over face `face` at the front is to be ignored.
    bool TakesDropOn(int face) const;
    // The steps of a placement, before full faces are looked for; true when the tutorial dealt the slots anew.
    bool AfterPlacement();
    // The steps once a placement's slot is empty, with the bonus of the faces it filled; true while the tutorial
    // deals the figures itself.
    bool AfterSlotEmptied(int bonus);
    // The free hammer of the tutorial's last stage: the line asks for a hammer hit, the finger goes and the four
    // hammer images appear.
    void AfterHammerGiven();
};

}  // namespace tutorial

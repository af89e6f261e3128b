#pragma once

#include "board/CubeFaces.h"

#include <array>

namespace board {

// The order of the face-clearing sequence as rules: every marked face is turned to the front and dissolved
// there, a turn the cube refuses dissolves the marked face where it stands, and at the end the face the
// player was working on is turned back to the front. It reads the numbering and the marks afresh at every
// step, because drops and a second sequence running next to this one change both meanwhile.
class ClearingPlan {
public:
    using SideOrder = CubeFaces::SideOrder;
    using Turn = CubeFaces::Turn;
    // Per board face: full and waiting to be dissolved.
    using Marks = std::array<bool, 6>;

    // One step of the sequence: a quarter turn, the dissolve of a face, a pause, or the end.
    struct Step {
        enum class Kind { Turn, Dissolve, Wait, Done };

        Kind kind = Kind::Done;
        // The direction of a turn.
        Turn turn = Turn::Right;
        // The board face a dissolve empties.
        int face = -1;
    };

    // A sequence that begins with the numbering `sides`, whose front face is the one to come back to.
    explicit ClearingPlan(const SideOrder& sides);

    // The step that follows, for the numbering and marks as they are now; `turned` tells whether the turn of
    // the previous step was carried out and is read only right after a turn. A wait follows every turn and
    // every dissolve; after Done the plan stays done.
    Step Next(const SideOrder& sides, const Marks& marks, bool turned);

private:
    enum class Phase { Clearing, TurnedToMarked, Returning, TurnedBack, Done };

    // The turn that brings the face at `place` closer to the front: the back goes to the left first.
    static Turn TurnFrom(int place);
    Step TurnTowardsFront(int place, Phase after);
    Step Dissolve(int face);
    Step Finish();

    // The face the player was working on.
    const int returnSide;
    Phase phase = Phase::Clearing;
    // A turn or a dissolve was the last step, so a wait comes next.
    bool waitDue = false;
    // Where the face of the last turn stood before it, and which face that was.
    int turnedPlace = -1;
    int turnedFace = -1;
};

}  // namespace board

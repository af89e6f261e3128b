#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace play {

class FigureController;
class GameController;

// Play without a pointer: 1, 2 and 3 (or a controller's X and Y, which step through the slots) pick a slot's
// figure and lift it as a press does; while it is held the arrows move it cell by cell over the front face,
// Enter or Space lets it go through the same drop as a release, and Escape puts it back. The figure is held
// with every brick on a cell of the front face, so what the player sees is what a drop tests.
class FigurePicker : public engine::Component {
public:
    GameController* controller = nullptr;
    // True while something covers the game (a popup or an advert); a held figure is then put back and the
    // keys do nothing, as a touch would reach the cover and not the slots.
    std::function<bool()> covered;

    // The slot whose figure is held, or nothing.
    std::optional<int> Picked() const { return picked; }
    // True while a figure is held and in the frame in which it was let go or put back: the keys of that frame
    // were the figure's.
    bool KeysTaken() const;

    void Update() override;

private:
    // Lifts the figure of slot `slot` when it can be picked up, putting back one held before.
    void Pick(int slot);
    // Puts the held figure back (it slides to rest unless the game has ended).
    void PutBack();
    // The next slot after the held one in `step` (1 or -1) that holds a figure that can be picked up.
    std::optional<int> NextSlot(int step) const;
    // Picks the slot a digit names, or steps to the next or the last usable slot by a controller's Y or X.
    void PickByKeys();
    // Notes the arrows pressed and a drop asked for this frame, carried out once the lift has finished.
    void QueueMoves();
    // Reads the held figure's shape from its lifted bricks and puts it in the middle of the face.
    void MeasureShape(const FigureController& slot);
    // Makes the steps asked for that keep every brick on the face, aligns the bricks and lets go when asked.
    void Steer(FigureController& slot);
    // Puts every brick of the held figure on its cell: brick 0 on `cell`, the others where the figure's shape
    // puts them.
    void Align();

    std::optional<int> picked;
    // The frame in which the last held figure was let go or put back.
    std::optional<std::uint64_t> letGoFrame;
    // Where brick 0 of the held figure stands, in view cells of the front face, once the lift has finished.
    std::optional<glm::ivec2> cell;
    // The cells of the bricks relative to brick 0.
    std::vector<glm::ivec2> shape;
    // Steps and a drop asked for during the lift (or this frame), carried out once it has finished.
    std::vector<glm::ivec2> pendingSteps;
    bool dropPending = false;
};

}  // namespace play

#pragma once

#include "board/TutorialPreset.h"

#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <vector>

namespace play {

// One stage of the tutorial as data: what its set-up lays out (board, turn permissions, instruction line, rotation
// buttons, the figures dealt), what its pointer shows, how long after the clear that leads to it the set-up runs,
// and the free hammer it gives. GameController::DoTutorial applies a row; the rows stand in tutorial::TutorialStages.
struct TutorialStage {
    // A figure: shape index, rotation in degrees and colour index.
    struct Figure {
        int figureIndex = 0;
        float rotation = 0.0f;
        int colorIndex = 0;
    };

    // The four turn permissions the set-up gives the cube.
    struct Turns {
        bool left = false, right = false, up = false, down = false;
    };

    // The figures dealt when the tutorial value is exactly `at`.
    struct Deal {
        float at = 0.0f;
        // Each slot's figure; a slot without one keeps its bricks and its entry of the offer becomes -1.
        std::array<std::optional<Figure>, 3> slots{};
        // Whether each slot can be picked up, where that changes.
        std::array<std::optional<bool>, 3> usable{};
        // The slot whose figure the tutorial figure shows, if any.
        std::optional<int> shownSlot{};
    };

    // The finger's drag from a slot to a point of the front face (view coordinates).
    struct Drag {
        int slot = 0;
        glm::vec2 point{0.0f};
    };

    // The free hammer: the instruction line it brings and the points of the front face (view coordinates) its
    // four images stand over.
    struct FreeHammer {
        const char* text = nullptr;
        std::array<glm::vec2, 4> points{};
    };

    // The pause between the clear that ends the stage before and this stage's set-up; none runs no set-up.
    std::optional<float> delay{};
    // The board pattern laid, if any.
    std::optional<board::TutorialPreset> board{};
    Turns turns{};
    // Swipes stop turning the cube (the rotation buttons still do, each by its own permission).
    bool stopsSwipes = false;
    // The rotation buttons appear and start to pulse before the board is laid.
    bool showsRotationButtons = false;
    // The instruction line, if any.
    const char* text = nullptr;
    // What the pointers show: a drag of the finger or a swipe arrow (0 up, 1 down, 2 left, 3 right), if either.
    std::optional<Drag> drag{};
    std::optional<int> swipe{};
    // The figures the stage deals, in order of their sub-step.
    std::vector<Deal> deals{};
    std::optional<FreeHammer> hammer{};

    // The deal of the tutorial value `stage` inside this stage; none when no deal is made at exactly that value.
    const Deal* DealAt(float stage) const {
        for (const Deal& deal : deals)
            if (deal.at == stage) return &deal;
        return nullptr;
    }
};

}  // namespace play

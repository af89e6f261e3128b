#include "tutorial/TutorialStages.h"

#include <array>
#include <cmath>

namespace tutorial {
namespace {

using Turn = rotation::CubeRules::Turn;

constexpr const char* kPlaceText = "Place the block in the cube.";

struct TurnRow {
    Turn turn;
    float before;
    TutorialStages::TurnStep step;
};

// At most one row applies to a turn at a stage.
const std::array<TurnRow, 9>& TurnRows() {
    static const std::array<TurnRow, 9> rows{{
        {Turn::Left,
         2.0f,
         {.stage = 2.1f,
          .turns = {.left = false},
          .stopArrow = true,
          .text = kPlaceText,
          .point = glm::vec2(0.5f, 2.0f),
          .slotOneUsable = true}},
        {Turn::Left, 3.0f, {.stage = 3.1f}},
        {Turn::Left, 3.1f, {.stage = 3.2f, .turns = {.right = true, .left = false}, .text = "Swipe Right", .arrow = 3}},
        {Turn::Left, 4.1f, {.stage = 4.2f, .turns = {.left = false, .down = true}, .text = "Swipe Down", .arrow = 1}},
        {Turn::Right,
         3.2f,
         {.stage = 3.3f,
          .turns = {.right = false},
          .stopArrow = true,
          .text = kPlaceText,
          .showFigure = true,
          // Two left turns and a right one leave the stage's face on the left: its free column borders the new
          // front's left edge, and one four-bar there fills both faces.
          .point = glm::vec2(0.0f, 1.5f),
          .slotOneUsable = true}},
        {Turn::Up, 4.0f, {.stage = 4.1f, .turns = {.left = true, .up = false}, .text = "Swipe Left", .arrow = 2}},
        {Turn::Down,
         4.2f,
         {.stage = 4.3f,
          .turns = {.down = false},
          .stopArrow = true,
          .text = kPlaceText,
          .showFigure = true,
          .point = glm::vec2(0.5f, 1.5f),
          .slotOneUsable = true}},
        {Turn::Down,
         5.0f,
         {.stage = 5.5f, .text = kPlaceText, .slotOneUsable = true, .restButtons = true, .pulse = false}},
        {Turn::Down,
         5.5f,
         {.stage = 5.0f, .text = "Touch the rotation button.", .slotOneUsable = false, .pulse = true}},
    }};
    return rows;
}

struct PlaceRow {
    float before;
    TutorialStages::PlaceStep step;
};

// The first figures of stage 0 lead from one to the next, and 3.1 moves on to 3.2 with any figure placed.
const std::array<PlaceRow, 8>& PlaceRows() {
    using F = TutorialStages::Figure;
    static const std::array<PlaceRow, 8> rows{{
        {0.0f, {.stage = 0.1f, .figure = F{5, 0.0f, 5}, .fingerSlot = 1, .fingerPoint = {1.5f, 2.0f}, .usableSlot = 1}},
        {0.1f, {.stage = 0.2f, .figure = F{5, 0.0f, 2}, .fingerSlot = 2, .fingerPoint = {1.5f, 1.0f}, .usableSlot = 2}},
        {0.2f, {.stage = 0.3f, .fingerSlot = 0, .fingerPoint = {0.0f, 0.0f}, .dealSlots = true}},
        {0.3f, {.stage = 0.4f, .figure = F{1, 0.0f, 4}, .fingerSlot = 1, .fingerPoint = {1.5f, 0.0f}, .usableSlot = 1}},
        {0.4f, {.stage = 0.5f, .figure = F{0, 0.0f, 6}, .fingerSlot = 2, .fingerPoint = {3.0f, 0.0f}, .usableSlot = 2}},
        {2.1f, {.stage = 2.1f, .freeTurns = true}},
        {3.1f, {.stage = 3.2f}},
        {3.3f, {.stage = 3.3f, .freeTurns = true}},
    }};
    return rows;
}

}  // namespace

std::optional<TutorialStages::TurnStep> TutorialStages::AfterTurn(float stage, Turn turn) {
    for (const TurnRow& row : TurnRows())
        if (row.turn == turn && row.before == stage) return row.step;
    return std::nullopt;
}

std::optional<TutorialStages::PlaceStep> TutorialStages::AfterPlacement(float stage) {
    for (const PlaceRow& row : PlaceRows())
        if (row.before == stage) return row.step;
    return std::nullopt;
}

std::optional<TutorialStages::ClearStep> TutorialStages::AfterClear(float stage) {
    if (stage >= kFinished) return std::nullopt;
    const float next = std::floor(stage) + 1.0f;
    // The pause between the clear and the next stage's set-up.
    std::optional<float> delay;
    if (next < 3.0f || next == 5.0f || next == 6.0f)
        delay = 0.8f;
    else if (next == 3.0f)
        delay = 1.7f;
    else if (next == 4.0f)
        delay = 2.6f;
    return ClearStep{next, delay};
}

bool TutorialStages::IgnoresDrop(float stage, int front, int startSide) {
    return int(stage) == 4 && front != startSide;
}

bool TutorialStages::DealsFigures(float stage) {
    return int(stage) < 6;
}

}  // namespace tutorial

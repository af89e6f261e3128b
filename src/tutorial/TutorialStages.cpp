#include "tutorial/TutorialStages.h"

#include <array>
#include <cassert>
#include <cmath>
#include <vector>

namespace tutorial {
namespace {

using Turn = rotation::CubeRules::Turn;
using play::TutorialStage;
using Cells = board::TutorialPreset::Cells;
using Preset = board::TutorialPreset;

constexpr const char* kPlaceText = "Place the block in the cube.";

// The rows, stage 0 first. Each stage builds its board on the one the stage before left unless its preset is
// fresh; the pointer shows what the stage asks for, and its figures are exactly the ones that fill its holes.
const std::vector<TutorialStage>& StageRows() {
    using F = TutorialStage::Figure;
    using Deal = TutorialStage::Deal;
    auto slotOne = [](float at, F figure, std::optional<bool> usable, std::optional<int> shown) {
        return Deal{.at = at,
                    .slots = {std::nullopt, figure, std::nullopt},
                    .usable = {std::nullopt, usable},
                    .shownSlot = shown};
    };
    static const std::vector<TutorialStage> rows{
        // Placing figures on the empty front face: three four-bars, then a single, a pair and a single.
        {.board = Preset{.fresh = true},
         .text = kPlaceText,
         .drag = TutorialStage::Drag{0, {1.5f, 3.0f}},
         .deals = {Deal{.at = 0.0f,
                        .slots = {F{5, 0.0f, 1}, F{5, 0.0f, 5}, F{5, 0.0f, 2}},
                        .usable = {true, false, false},
                        .shownSlot = 0},
                   Deal{.at = 0.3f,
                        .slots = {F{0, 0.0f, 3}, F{1, 0.0f, 4}, F{0, 0.0f, 6}},
                        .usable = {true, false, false},
                        .shownSlot = 0}}},
        // One more placement; slot 1 stays usable from stage 0.
        {.delay = 0.8f,
         .board = Preset{.holes = Cells{{{1, 2}, {2, 2}}, 2}},
         .text = kPlaceText,
         .drag = TutorialStage::Drag{1, {1.5f, 2.0f}},
         .deals = {slotOne(1.0f, F{1, 0.0f, 2}, std::nullopt, 1)}},
        // A left turn, then a placement.
        {.delay = 0.8f,
         .board = Preset{.holes = Cells{{{3, 1}, {3, 2}, {3, 3}}, 1},
                         .right = {{1, Cells{{{1, 2}, {2, 1}, {2, 2}}, 5}},
                                   {5, Cells{{{1, 1}, {1, 2}, {2, 2}}, 4}},
                                   {2, Cells{{{1, 2}, {2, 1}, {2, 2}}, 3}}}},
         .turns = {.left = true},
         .text = "Swipe Left",
         .swipe = 2,
         .deals = {slotOne(2.0f, F{8, 270.0f, 3}, false, 1)}},
        // Two left turns and a right one, then a placement.
        {.delay = 1.7f,
         .board = Preset{.holes = Cells{{{3, 0}, {3, 1}, {3, 2}, {3, 3}}, 3},
                         .right = {{0, Cells{Preset::Where([](int, int y) { return y <= 2; }), 4}},
                                   {3, Cells{Preset::Where([](int x, int) { return x >= 1; }), 5}},
                                   {4, Cells{Preset::Where([](int, int y) { return y <= 2; }), 6}}}},
         .turns = {.left = true},
         .text = "Swipe Left",
         .swipe = 2,
         .deals = {slotOne(3.0f, F{5, 270.0f, 1}, false, 1)}},
        // An up, a left and a down turn, which bring the start face back turned by a quarter, then a placement.
        {.delay = 2.6f,
         .board = Preset{.fresh = true, .holes = Cells{{{1, 0}, {1, 1}, {2, 1}}, 6}},
         .turns = {.up = true},
         .text = "Swipe Up",
         .swipe = 0,
         .deals = {slotOne(4.0f, F{2, 270.0f, 4}, false, 1)}},
        // A press of a rotation button turns the face a quarter in its plane, so the holes take the figure's shape.
        {.delay = 0.8f,
         .board = Preset{.fresh = true, .holes = Cells{{{0, 2}, {1, 2}, {1, 1}, {2, 1}}, 4}},
         .turns = {true, true, true, true},
         .stopsSwipes = true,
         .showsRotationButtons = true,
         .text = "Touch the rotation button.",
         .deals = {slotOne(5.0f, F{7, 270.0f, 5}, false, std::nullopt)}},
        // The last tutorial face is cleared: a hammer is free until the set-up ends the tutorial. Its images stand
        // over the four middle cells (points in cells from the drop area's lower-left corner).
        {.delay = 0.8f,
         .hammer = TutorialStage::FreeHammer{"Press the filled block.",
                                             {{{1.65f, 1.4f}, {1.65f, 2.4f}, {2.65f, 1.4f}, {2.65f, 2.4f}}}}},
    };
    return rows;
}

// A row applies when both the direction and the stage before the turn match. Step fields that a
// row does not name keep their defaults.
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
    // Rows 2.1 and 3.3 lead to themselves, so they apply again to every placement made at that
    // stage.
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
    // Stages are compared exactly, which works when the stored value comes from the same float
    // literal as the row. A stage reached by arithmetic, such as adding 0.1f repeatedly, could
    // miss its row through rounding.
    for (const TurnRow& row : TurnRows())
        if (row.turn == turn && row.before == stage) return row.step;
    return std::nullopt;
}

std::optional<TutorialStages::PlaceStep> TutorialStages::AfterPlacement(float stage) {
    for (const PlaceRow& row : PlaceRows())
        if (row.before == stage) return row.step;
    return std::nullopt;
}

std::span<const play::TutorialStage> TutorialStages::Stages() {
    const std::vector<TutorialStage>& rows = StageRows();
    assert(rows.size() == std::size_t(state::GameState::kTutorialStages));
    return rows;
}

const play::TutorialStage* TutorialStages::StageOf(float stage) {
    if (!(stage >= 0.0f) || stage >= kFinished) return nullptr;
    return &Stages()[std::size_t(stage)];
}

std::optional<TutorialStages::ClearStep> TutorialStages::AfterClear(float stage) {
    if (stage >= kFinished) return std::nullopt;
    const float next = std::floor(stage) + 1.0f;
    const TutorialStage* row = StageOf(next);
    return ClearStep{next, row ? row->delay : std::nullopt};
}

bool TutorialStages::IgnoresDrop(float stage, int front, int startSide) {
    // The cast cuts the fraction, so the rule holds from 4.0 to 4.3: with start side 2, a drop on
    // face 1 is ignored and one on face 2 counts.
    return int(stage) == 4 && front != startSide;
}

bool TutorialStages::DealsFigures(float stage) {
    const TutorialStage* row = StageOf(stage);
    return row && !row->deals.empty();
}

}  // namespace tutorial

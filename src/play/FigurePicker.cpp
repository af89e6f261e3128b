#include "play/FigurePicker.h"

#include "board/Brick.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "state/GameState.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace play {
namespace {

constexpr int kCells = state::GameState::blockOfLine;
// A shift of the held figure smaller than this, in interface units, is rounding and not a move.
constexpr float kStill = 0.01f;

bool OnFace(glm::ivec2 cell) { return cell.x >= 0 && cell.y >= 0 && cell.x < kCells && cell.y < kCells; }

bool CanPick(const FigureController& slot) { return !slot.bricks.empty() && slot.isUse; }

}  // namespace

void FigurePicker::Update() {
    if (!controller) return;
    const bool blocked = !controller->UI || !controller->UI->ActiveInHierarchy() || state::GameState::EndGame() ||
                         (covered && covered());
    if (picked && (blocked || !CanPick(*controller->figureControllers[std::size_t(*picked)]))) PutBack();
    if (blocked) return;
    if (picked && engine::Input::GetKeyDown(engine::Key::Escape)) {
        PutBack();
        return;
    }
    PickByKeys();
    if (!picked) return;
    QueueMoves();
    FigureController& slot = *controller->figureControllers[std::size_t(*picked)];
    if (!slot.Lifted()) return;
    if (!cell) MeasureShape(slot);
    Steer(slot);
}

void FigurePicker::PickByKeys() {
    using engine::Input;
    using engine::PadButton;
    constexpr std::array<engine::Key, 3> kDigits{engine::Key::One, engine::Key::Two, engine::Key::Three};
    for (std::size_t i = 0; i < kDigits.size() && i < controller->figureControllers.size(); ++i)
        if (Input::GetKeyDown(kDigits[i])) Pick(int(i));
    if (Input::GetPadButtonDown(PadButton::Y))
        if (auto next = NextSlot(1)) Pick(*next);
    if (Input::GetPadButtonDown(PadButton::X))
        if (auto next = NextSlot(-1)) Pick(*next);
}

void FigurePicker::QueueMoves() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::Left)) pendingSteps.emplace_back(-1, 0);
    if (Input::GetKeyDown(Key::Right)) pendingSteps.emplace_back(1, 0);
    if (Input::GetKeyDown(Key::Down)) pendingSteps.emplace_back(0, -1);
    if (Input::GetKeyDown(Key::Up)) pendingSteps.emplace_back(0, 1);
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) dropPending = true;
}

void FigurePicker::MeasureShape(const FigureController& slot) {
    // The lifted bricks stand one cell apart; their cells relative to brick 0 are the figure's shape as
    // turned in its slot. The offsets are rounded from the bricks' distances rather than from their cells: a
    // figure lifted with its bricks on the boundary between two columns, as an odd width over the middle of the
    // face is, would otherwise round some bricks to either side and take a column it does not have.
    shape.clear();
    const glm::vec2 pitch =
        controller->CoordsToBrickPosition({1.0f, 1.0f}) - controller->CoordsToBrickPosition({0.0f, 0.0f});
    const glm::vec2 first(slot.bricks.front()->GetTransform().Position());
    glm::ivec2 low(INT_MAX), high(INT_MIN);
    for (const board::Brick* brick : slot.bricks) {
        const glm::vec2 offset = (glm::vec2(brick->GetTransform().Position()) - first) / pitch;
        shape.emplace_back(int(std::lround(offset.x)), int(std::lround(offset.y)));
        low = glm::min(low, shape.back());
        high = glm::max(high, shape.back());
    }
    // The figure starts in the middle of the face.
    cell = (glm::ivec2(kCells) - (high - low + 1)) / 2 - low;
}

void FigurePicker::Steer(FigureController& slot) {
    // Each press is one cell, in the order pressed; a step that would take a brick off the face is not made, as
    // at the face's edge.
    for (glm::ivec2 step : pendingSteps) {
        const glm::ivec2 moved = *cell + step;
        if (std::all_of(shape.begin(), shape.end(), [&](glm::ivec2 offset) { return OnFace(moved + offset); }))
            cell = moved;
    }
    pendingSteps.clear();
    Align();
    if (!dropPending) return;
    letGoFrame = engine::Time::FrameCount();
    picked.reset();
    cell.reset();
    dropPending = false;
    slot.Release();
}

bool FigurePicker::KeysTaken() const {
    return picked.has_value() || letGoFrame == std::optional<std::uint64_t>(engine::Time::FrameCount());
}

void FigurePicker::Pick(int index) {
    if (picked == index) return;
    FigureController& slot = *controller->figureControllers[std::size_t(index)];
    if (!CanPick(slot)) return;
    if (picked) PutBack();
    picked = index;
    // Lifted towards the middle of the front face; the bricks are put on its cells once the lift has finished.
    slot.Lift(controller->CoordsToBrickPosition({1.5f, 1.5f}));
}

void FigurePicker::PutBack() {
    if (!picked) return;
    FigureController& slot = *controller->figureControllers[std::size_t(*picked)];
    letGoFrame = engine::Time::FrameCount();
    picked.reset();
    cell.reset();
    pendingSteps.clear();
    dropPending = false;
    slot.PutBack();
}

std::optional<int> FigurePicker::NextSlot(int step) const {
    const int count = int(controller->figureControllers.size());
    const int from = picked ? *picked : (step > 0 ? -1 : count);
    for (int k = 1; k <= count; ++k) {
        const int index = ((from + step * k) % count + count) % count;
        if (index != picked && CanPick(*controller->figureControllers[std::size_t(index)])) return index;
    }
    return std::nullopt;
}

void FigurePicker::Align() {
    FigureController& slot = *controller->figureControllers[std::size_t(*picked)];
    const auto* parent = dynamic_cast<const engine::RectTransform*>(slot.Rect().Parent());
    if (!parent || slot.bricks.empty()) return;
    const auto& brick = static_cast<const engine::RectTransform&>(slot.bricks.front()->GetTransform());
    // The world point at which brick 0 stands on its cell: where BrickPositionToCoords finds that cell exactly.
    const glm::vec2 target = controller->CoordsToBrickPosition(glm::vec2(*cell) + brick.Pivot() - 0.5f);
    glm::vec2 from(0.0f), to(0.0f);
    if (!parent->ScreenPointToLocalPoint(glm::vec2(brick.Position()), from) ||
        !parent->ScreenPointToLocalPoint(target, to))
        return;
    // A figure already on its cell (up to float rounding, far below a pixel) is left as it is, so that a still
    // figure changes nothing in a frame.
    const glm::vec2 shift = to - from;
    if (std::abs(shift.x) > kStill || std::abs(shift.y) > kStill)
        slot.Rect().SetAnchoredPosition(slot.Rect().AnchoredPosition() + shift);
}

}  // namespace play

#include "board/ClearingPlan.h"

#include <algorithm>

namespace board {
namespace {
constexpr int kTop = 0, kLeft = 1, kFront = 2, kRight = 3, kBack = 4, kBottom = 5;
}  // namespace

ClearingPlan::ClearingPlan(const SideOrder& sides) : returnSide(sides[kFront]) {}

ClearingPlan::Turn ClearingPlan::TurnFrom(int place) {
    switch (place) {
        case kRight: return Turn::Left;
        case kTop: return Turn::Down;
        case kBottom: return Turn::Up;
        default: return Turn::Right;
    }
}

ClearingPlan::Step ClearingPlan::TurnTowardsFront(int place, Phase after) {
    turnedPlace = place;
    phase = after;
    waitDue = true;
    return {Step::Kind::Turn, TurnFrom(place), -1};
}

ClearingPlan::Step ClearingPlan::Dissolve(int face) {
    waitDue = true;
    return {Step::Kind::Dissolve, Turn::Right, face};
}

ClearingPlan::Step ClearingPlan::Finish() {
    phase = Phase::Done;
    return {};
}

ClearingPlan::Step ClearingPlan::Next(const SideOrder& sides, const Marks& marks, bool turned) {
    if (waitDue) {
        waitDue = false;
        return {Step::Kind::Wait, Turn::Right, -1};
    }
    const auto marked = [&](int place) { return marks[std::size_t(sides[std::size_t(place)])]; };
    if (phase == Phase::TurnedToMarked) {
        phase = Phase::Clearing;
        // A refused turn (the tutorial locks some) must neither stall the sequence nor clear the front by
        // mistake.
        if (!turned) return Dissolve(turnedFace);
        // From the back the face has only reached the left; the next pass brings it to the front.
        if (turnedPlace != kBack) return Dissolve(sides[kFront]);
    }
    if (phase == Phase::TurnedBack) {
        // Only the way back from the back takes a second turn; a refused one leaves the cube where it is.
        if (!turned || turnedPlace != kBack) return Finish();
        phase = Phase::Returning;
    }
    if (phase == Phase::Clearing) {
        if (marked(kFront)) return Dissolve(sides[kFront]);
        for (int place : {kLeft, kRight, kTop, kBottom, kBack}) {
            if (!marked(place)) continue;
            turnedFace = sides[std::size_t(place)];
            return TurnTowardsFront(place, Phase::TurnedToMarked);
        }
        phase = Phase::Returning;
    }
    if (phase == Phase::Returning) {
        const auto at = std::find(sides.begin(), sides.end(), returnSide);
        const int place = int(at - sides.begin());
        if (at == sides.end() || place == kFront) return Finish();
        return TurnTowardsFront(place, Phase::TurnedBack);
    }
    return {};
}

}  // namespace board

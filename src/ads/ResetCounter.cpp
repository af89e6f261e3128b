/*
 * Shows what is left of the refresh allowance by subtracting those acquired from the maximum on
 * every frame; with 2 acquired of 5 it would read "3/5".
 */
#include "ads/ResetCounter.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/GameState.h"

#include <string>

namespace ads {

using state::GameState;

std::string ResetCounter::Value() {
    return std::to_string(GameState::acquiredResetMax - GameState::AcquiredReset()) + "/" +
           std::to_string(GameState::acquiredResetMax);
}

void ResetCounter::Awake() { label = GetComponent<engine::Text>(); }

void ResetCounter::Update() {
    if (label) label->SetString(Value());
}

}  // namespace ads

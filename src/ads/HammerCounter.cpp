/*
 * Rewrites the label every frame from the game state, so nothing has to announce a change; were
 * the maximum 3 with 1 acquired, it would read "2/3".
 */
#include "ads/HammerCounter.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/GameState.h"

#include <string>

namespace ads {

using state::GameState;

std::string HammerCounter::Value() {
    return std::to_string(GameState::acquiredHammerMax - GameState::AcquiredHammer()) + "/" +
           std::to_string(GameState::acquiredHammerMax);
}

void HammerCounter::Awake() { label = GetComponent<engine::Text>(); }

void HammerCounter::Update() {
    if (label) label->SetString(Value());
}

}  // namespace ads

/*
 * Overrides the counter's value with the best score GameState holds.
 */
#include "screens/TopScoreCounter.h"

#include "state/GameState.h"

namespace screens {

int TopScoreCounter::Value() const { return state::GameState::TopScore(); }

}  // namespace screens

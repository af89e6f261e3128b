/*
 * Supplies the cleared-face count that the inherited Update displays.
 */
#include "screens/SideCounter.h"

#include "state/GameState.h"

namespace screens {

int SideCounter::Value() const { return state::GameState::DeletedSide(); }

}  // namespace screens

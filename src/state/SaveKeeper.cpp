/*
 * Flushes the game state on a pause and on destruction, but not on a resume.
 */
#include "state/SaveKeeper.h"

#include "state/GameState.h"

namespace state {

void SaveKeeper::OnApplicationPause(bool paused) {
    if (paused) GameState::Flush();
}

void SaveKeeper::OnDestroy() { GameState::Flush(); }

}  // namespace state

#include "state/SaveKeeper.h"

#include "engine/Engine.h"
#include "state/GameState.h"

namespace state {

void SaveKeeper::Awake() {
    GameState::SaveAtFrameEnds(true);
    // The write runs while the frame is drawn; waiting for it after drawing costs next to nothing and means
    // that a frame which ended has its saves in the file, whatever happens to the process afterwards.
    frameEnd = engine::Engine::Current().AddFrameEnd(GameState::EndFrame, GameState::WaitForSaves);
}

void SaveKeeper::OnApplicationPause(bool paused) {
    if (paused) GameState::Flush();
}

void SaveKeeper::OnDestroy() {
    engine::Engine::Current().RemoveFrameEnd(frameEnd);
    GameState::SaveAtFrameEnds(false);
    GameState::Flush();
}

}  // namespace state

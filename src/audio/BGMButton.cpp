/*
 * Connects the shared toggle to the music setting, read and stored through GameState.
 */
#include "audio/BGMButton.h"

#include "state/GameState.h"

namespace audio {

bool BGMButton::Setting() const {
    return state::GameState::BgmState();
}

void BGMButton::SetSetting(bool value) {
    state::GameState::SetBgmState(value);
}

}  // namespace audio

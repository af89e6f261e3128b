/*
 * Connects the shared toggle to the sound-effects setting, read and stored through GameState.
 */
#include "audio/EffectButton.h"

#include "state/GameState.h"

namespace audio {

bool EffectButton::Setting() const {
    return state::GameState::EffectState();
}

void EffectButton::SetSetting(bool value) {
    state::GameState::SetEffectState(value);
}

}  // namespace audio

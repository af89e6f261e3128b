/*
 * Connects the shared toggle to the vibration setting, read and stored through GameState.
 */
#include "audio/VibrationButton.h"

#include "state/GameState.h"

namespace audio {

bool VibrationButton::Setting() const {
    return state::GameState::VibrationState();
}

void VibrationButton::SetSetting(bool value) {
    state::GameState::SetVibrationState(value);
}

}  // namespace audio

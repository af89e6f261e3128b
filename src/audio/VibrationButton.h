#pragma once

#include "audio/SettingToggle.h"

namespace audio {

// The toggle of vibration, read each time the game vibrates (GameState::VibrationState).
class VibrationButton : public SettingToggle {
protected:
    bool Setting() const override;
    void SetSetting(bool value) override;
};

}  // namespace audio

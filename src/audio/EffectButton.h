#pragma once

#include "audio/SettingToggle.h"

namespace audio {

// The toggle of the sound effects, read each time one plays (GameState::EffectState).
class EffectButton : public SettingToggle {
protected:
    bool Setting() const override;
    void SetSetting(bool value) override;
};

}  // namespace audio

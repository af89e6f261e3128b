#pragma once

#include "audio/SettingToggle.h"

namespace audio {

// The toggle of the music, which the sound manager follows from the next frame (GameState::BgmState).
class BGMButton : public SettingToggle {
protected:
    bool Setting() const override;
    void SetSetting(bool value) override;
};

}  // namespace audio

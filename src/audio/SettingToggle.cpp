/*
 * Flips a setting supplied by the subclass, then picks the picture from a fresh read of it.
 */
#include "audio/SettingToggle.h"

#include "engine/Image.h"

namespace audio {

void SettingToggle::Start() {
    ShowSetting();
}

void SettingToggle::ClickButton() {
    SetSetting(!Setting());
    ShowSetting();
}

void SettingToggle::ShowSetting() {
    if (myImage) myImage->SetSprite(Setting() ? onImage : offImage);
}

}  // namespace audio

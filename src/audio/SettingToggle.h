#pragma once

#include "engine/Component.h"

#include <memory>

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace audio {

// A button that switches one GameState setting on and off and shows onImage while it is on, offImage while
// it is off. The picture mirrors the setting only at Start and after each click: a change made elsewhere
// shows at the next set-up.
class SettingToggle : public engine::Component {
public:
    std::shared_ptr<const engine::Texture> onImage;
    std::shared_ptr<const engine::Texture> offImage;
    engine::Image* myImage = nullptr;

    // Shows the picture of the setting as it is before the first frame.
    void Start() override;

    // Bound to the button's click: flips the setting, which GameState saves at once, and shows its picture.
    void ClickButton();

protected:
    // The setting this toggle switches.
    virtual bool Setting() const = 0;
    // Stores the setting through its GameState property (which saves it).
    virtual void SetSetting(bool value) = 0;

private:
    // Puts the picture of the current setting on myImage.
    void ShowSetting();
};

}  // namespace audio

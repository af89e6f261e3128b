#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace audio {
class SoundManager;
}

namespace screens {

// The actions of the small popup buttons: open or close a popup with the button sound, quit the game, or
// open the game's page in the store (the setting "store.page") and quit.
class OtherButton : public engine::Component {
public:
    // The popup this button opens or closes; the scene sets it.
    engine::GameObject* popup = nullptr;
    // The scene's sound manager, found once before the first frame; none means silent buttons.
    audio::SoundManager* soundManager = nullptr;

    // Finds the scene's sound manager.
    void Start() override;

    // Plays the button sound and shows the popup.
    void OpenPopup();
    // Plays the button sound and hides the popup.
    void ClosePopup();
    // Ends the game after this frame.
    void QuitGame();
    // Opens the store page and ends the game after this frame.
    void GoStore();

private:
    void PlayButtonSound();
};

}  // namespace screens

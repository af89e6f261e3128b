/*
 * Holds the actions that popup buttons are bound to. Opening and closing need `popup` to be set,
 * while a missing sound manager only drops the sound.
 */
#include "screens/OtherButton.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/Settings.h"

#include <string>

namespace screens {

void OtherButton::Start() { soundManager = GetScene().FindObjectOfType<audio::SoundManager>(); }

void OtherButton::OpenPopup() {
    PlayButtonSound();
    popup->SetActive(true);
}

void OtherButton::ClosePopup() {
    PlayButtonSound();
    popup->SetActive(false);
}

void OtherButton::QuitGame() { engine::Application::Quit(); }

// The game quits whether or not a page is set; without one, a warning is logged instead of opening
// anything.
void OtherButton::GoStore() {
    const std::string page = platform::Settings::GetString("store.page");
    if (page.empty())
        engine::Log::Warning("The store page is not set (setting store.page); quitting without opening it");
    else
        engine::Application::OpenUrl(page);
    engine::Application::Quit();
}

void OtherButton::PlayButtonSound() {
    if (soundManager) soundManager->PlayButtonSound();
}

}  // namespace screens

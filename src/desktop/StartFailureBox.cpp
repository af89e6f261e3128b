/*
 * Shows a start error in an SDL message box with no parent window, and logs when that fails.
 */
#include "desktop/StartFailureBox.h"

#include "engine/Log.h"

#include <SDL.h>

namespace desktop {

void StartFailureBox::Show(const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sixfold cannot start", message.c_str(), nullptr) != 0)
        engine::Log::Info("No message box could be shown: {}", SDL_GetError());
}

}  // namespace desktop

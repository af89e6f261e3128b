#pragma once

#include <string>

namespace desktop {

// Tells a player who started the game from a menu, with no terminal to read, why it cannot start.
class StartFailureBox {
public:
    // Shows `message` in a message box of the desktop and returns when the player closes it; without a display
    // it returns at once, the message being in the log and on standard error already.
    static void Show(const std::string& message);
};

}  // namespace desktop

#pragma once

#include "engine/Screen.h"

namespace engine {

// Remembers the screen's size a layout was made for, so that a component can make it again once the size has
// changed (a resize, fullscreen) and not in every other frame.
class ScreenSizeWatch {
public:
    // Remembers the screen's size as it is now.
    void Take() {
        width = Screen::Width();
        height = Screen::Height();
    }

    // True, remembering the new size, when the screen's size differs from the one last remembered.
    bool Changed() {
        if (Screen::Width() == width && Screen::Height() == height) return false;
        Take();
        return true;
    }

private:
    int width = 0;
    int height = 0;
};

}  // namespace engine

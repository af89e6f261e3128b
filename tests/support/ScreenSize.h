#pragma once

#include "engine/Screen.h"

namespace testing_support {

// Gives the game a screen size for the life of a test and puts the previous one back afterwards, since
// the screen facts are shared by every test in the process.
class ScreenSize {
public:
    ScreenSize(int width, int height) : previousWidth(engine::Screen::Width()), previousHeight(engine::Screen::Height()) {
        engine::Screen::SetSize(width, height);
    }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;
    ~ScreenSize() { engine::Screen::SetSize(previousWidth, previousHeight); }

private:
    int previousWidth;
    int previousHeight;
};

}  // namespace testing_support

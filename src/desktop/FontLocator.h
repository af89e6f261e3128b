#pragma once

#include <filesystem>

namespace desktop {

// Finds the game's font files through fontconfig. The game is written for NanumSquareRound, which covers
// Latin and all Hangul; a missing family falls back to DejaVu Sans after one warning that names it.
class FontLocator {
public:
    // The files of the regular and the bold face; a path is empty only when no font at all was found.
    struct Faces {
        std::filesystem::path regular;
        std::filesystem::path bold;
    };

    // Looks the faces up (fontconfig is initialised and released inside); errors and warnings are logged.
    static Faces Locate();
};

}  // namespace desktop

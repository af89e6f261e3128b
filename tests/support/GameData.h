#pragma once

#include <filesystem>

namespace testing_support {

// Points the game's data at `folder` for one test: the data folder, the default settings, the engine's
// preference store in that folder and the game state's class values fresh, then loaded by Init.
void OpenGameData(const std::filesystem::path& folder);

// Lets go of what OpenGameData set up, so that the next test starts from nothing.
void CloseGameData();

}  // namespace testing_support

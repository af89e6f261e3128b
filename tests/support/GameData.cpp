/*
 * Points process-wide paths, settings, preferences and game state at one folder; closing undoes
 * this except for the settings, which stay loaded.
 */
#include "support/GameData.h"

#include "engine/Prefs.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "state/GameState.h"

namespace testing_support {

void OpenGameData(const std::filesystem::path& folder) {
    platform::Paths::UseSingleFolder(folder);
    platform::Settings::Load({platform::Settings::DefaultFile()});
    state::GameState::ResetClass();
    engine::Prefs::Open(folder / "prefs.json");
    // Comes last because it loads the class values from the store just opened.
    state::GameState::Init();
}

void CloseGameData() {
    state::GameState::ResetClass();
    engine::Prefs::Close();
    platform::Paths::UseSingleFolder({});
}

}  // namespace testing_support

#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the game keeps its files: data (save store, preferences, databases), the cache, logs and the
// player's settings, after the XDG base-directory rules; one folder given on the command line replaces them all.
class Paths {
public:
    // Puts data, logs and the player's settings file in `folder` (the --data-dir option).
    static void UseSingleFolder(const std::filesystem::path& folder);

    // $XDG_DATA_HOME/sixfold (default ~/.local/share/sixfold).
    static std::filesystem::path DataFolder();

    // Makes the data folder when it is missing; false, with the reason in `error`, when there is none.
    static bool MakeDataFolder(std::string& error);

    // Proves that the data folder takes a file the way every save is written, with room for a database and its
    // companions, so that a full disk is found at start and not by losing the first save; false, with the
    // reason in `error`, when nothing the game keeps could be saved there. Nothing is left behind.
    static bool CheckDataFolder(std::string& error);

    // The bytes the write check writes: a database's first pages and its shared-memory index.
    static constexpr std::size_t kWriteCheckBytes = std::size_t{64} * 1024;

    // $XDG_CACHE_HOME/sixfold (default ~/.cache/sixfold): files the game can fetch or make again.
    static std::filesystem::path CacheFolder();

    // $XDG_STATE_HOME/sixfold (default ~/.local/state/sixfold).
    static std::filesystem::path LogFolder();

    // $XDG_CONFIG_HOME/sixfold/settings.json (default ~/.config/sixfold/settings.json).
    static std::filesystem::path UserSettingsFile();

private:
    static std::filesystem::path Base(const char* variable, const char* fallbackBelowHome);
    static inline std::filesystem::path single;
};

}  // namespace platform

/*
 * Builds the game's folders from the environment at each call and tests the one for data. A folder
 * set through UseSingleFolder bypasses the variables, so it has to be set before other code asks
 * for a path. MakeDataFolder goes first, then CheckDataFolder writes its probe there.
 */
#include "platform/Paths.h"

#include "engine/AtomicFile.h"

#include <fmt/format.h>

#include <cstdlib>

namespace platform {

void Paths::UseSingleFolder(const std::filesystem::path& folder) { single = folder; }

std::filesystem::path Paths::Base(const char* variable, const char* fallbackBelowHome) {
    // XDG says relative values are invalid and must be ignored.
    if (const char* value = std::getenv(variable); value && *value && value[0] == '/') return value;
    // With HOME unset or empty and a relative XDG_DATA_HOME such as "data", the data folder
    // becomes /tmp/.local/share/sixfold.
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / fallbackBelowHome;
}

std::filesystem::path Paths::DataFolder() {
    return single.empty() ? Base("XDG_DATA_HOME", ".local/share") / "sixfold" : single;
}

bool Paths::MakeDataFolder(std::string& error) {
    const std::filesystem::path folder = DataFolder();
    std::error_code code;
    if (std::filesystem::exists(folder, code) && !std::filesystem::is_directory(folder, code)) {
        error = fmt::format("{} is not a folder", folder.string());
        return false;
    }
    std::filesystem::create_directories(folder, code);
    // create_directories also returns false for a folder that was already there, so only the error
    // code tells a failure.
    if (code) {
        error = fmt::format("Cannot make the folder {}: {}", folder.string(), code.message());
        return false;
    }
    return true;
}

bool Paths::CheckDataFolder(std::string& error) {
    const std::filesystem::path probe = DataFolder() / ".sixfold-write-check";
    // An empty file needs no room, so an empty probe passes on a full disk.
    const std::string bytes(kWriteCheckBytes, '\0');
    if (!engine::AtomicFile::Write(probe, bytes, false, error)) return false;
    std::error_code code;
    // The write has settled the answer by now; the outcome of the removal does not change it.
    std::filesystem::remove(probe, code);
    return true;
}

std::filesystem::path Paths::CacheFolder() {
    return single.empty() ? Base("XDG_CACHE_HOME", ".cache") / "sixfold" : single;
}

std::filesystem::path Paths::LogFolder() {
    return single.empty() ? Base("XDG_STATE_HOME", ".local/state") / "sixfold" : single;
}

std::filesystem::path Paths::UserSettingsFile() {
    return single.empty() ? Base("XDG_CONFIG_HOME", ".config") / "sixfold" / "settings.json"
                          : single / "settings.json";
}

}  // namespace platform

#include "platform/Paths.h"

#include <cstdlib>

namespace platform {

void Paths::UseSingleFolder(const std::filesystem::path& folder) { single = folder; }

std::filesystem::path Paths::Base(const char* variable, const char* fallbackBelowHome) {
    // XDG says relative values are invalid and must be ignored.
    if (const char* value = std::getenv(variable); value && *value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / fallbackBelowHome;
}

std::filesystem::path Paths::DataFolder() {
    return single.empty() ? Base("XDG_DATA_HOME", ".local/share") / "sixfold" : single;
}

std::filesystem::path Paths::LogFolder() {
    return single.empty() ? Base("XDG_STATE_HOME", ".local/state") / "sixfold" : single;
}

std::filesystem::path Paths::UserSettingsFile() {
    return single.empty() ? Base("XDG_CONFIG_HOME", ".config") / "sixfold" / "settings.json"
                          : single / "settings.json";
}

}  // namespace platform

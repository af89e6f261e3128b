#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Starts another program of the desktop by its command name, found on PATH and run without a shell, so no
// word of the name is ever read as shell syntax.
class AppLauncher {
public:
    AppLauncher() = delete;

    // The executable file `command` names on `path` (a PATH-style list), or nothing; a name holding "/" is
    // never looked up.
    static std::optional<std::filesystem::path> Find(const std::string& command, const std::string& path);

    // Whether `command` is found on the process's PATH.
    static bool IsInstalled(const std::string& command);

    // Starts `command` (found on PATH) with no arguments and does not wait for it; false when it is not
    // found or cannot start.
    static bool Start(const std::string& command);
};

}  // namespace platform

#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The game's one logger: stderr and, once a folder is known, a log file. Tests capture its lines.
class Log {
public:
    // Returns the logger; it is created on first use with a stderr sink.
    static spdlog::logger& Get();

    // Adds a file sink writing to `folder`/sixfold.log; a folder that cannot be made is reported and skipped.
    static void OpenFile(const std::filesystem::path& folder);

    // Starts keeping every line in memory (for tests); clears what was kept before.
    static void StartCapture();

    // Lines kept since StartCapture, as "level: text".
    static std::vector<std::string> Captured();

    // Stops keeping lines.
    static void StopCapture();

    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Get().info(f, std::forward<Args>(args)...);
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Get().warn(f, std::forward<Args>(args)...);
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Get().error(f, std::forward<Args>(args)...);
    }
};

}  // namespace engine

#pragma once

#include <spdlog/spdlog.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The game's one logger: stderr and, once a folder is known, a log file. Tests capture its lines.
class Log {
public:
    // Returns the logger; it is created on first use with a stderr sink.
    static spdlog::logger& Get();

    // Logs of earlier runs kept beside the current one, sixfold.1.log the latest.
    static constexpr std::size_t kKeptRuns = 4;
    // Size at which a run's log moves aside and a fresh one begins.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} * 1024 * 1024;
    // Longest time a line waits in memory before it is written to the file.
    static constexpr int kFlushSeconds = 2;

    // Adds a file sink writing to `folder`/sixfold.log, moving the previous runs' logs one place along; a
    // folder that cannot be made is reported and skipped.
    static void OpenFile(const std::filesystem::path& folder);

    // Writes every line held in memory to the file (at exit; warnings and errors are written at once).
    static void Flush();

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

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file replacement.
class AtomicFile {
public:
    // Replaces `path` with `contents`: writes a temporary file in the same folder and renames it over
    // the old one, so a killed process leaves either the old or the new file, never a broken one. With
    // `sync` the data and the folder entry are flushed to disk before returning. Returns false (and
    // logs a warning) on failure, leaving the old file as it was.
    static bool Write(const std::filesystem::path& path, std::string_view contents, bool sync = false);
    // The same replacement without the warning: on failure, returns false with the reason in `error`, for
    // callers that report a lasting failure once rather than at every write.
    static bool Write(const std::filesystem::path& path, std::string_view contents, bool sync, std::string& error);

    // Flushes a file and its folder entry to disk.
    static bool Sync(const std::filesystem::path& path);

    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // The same read, with the system's reason ("Permission denied", ...) in `error` when there is nothing.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error);

    // Renames a damaged file to "<name>.broken-<n>" beside it so that it is kept but no longer read;
    // returns the new path, or an empty one when it could not be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);

    // Deletes the temporary files that writes into `folder` (not its subfolders) left when the process was
    // killed before their rename; returns how many went. Only for a folder no other process writes into
    // meanwhile (the game's data folder, while the game holds its lock): a live write's temporary looks the same.
    static int RemoveLeftovers(const std::filesystem::path& folder);
};

}  // namespace engine

/*
 * Resolves a bare command name against a PATH-style list and spawns the file it finds. IsInstalled
 * and Start both go through Find with the process's PATH, so they apply the same rules, and an
 * unset PATH counts as an empty list that finds nothing.
 */
#include "platform/AppLauncher.h"

#include "engine/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace platform {

std::optional<std::filesystem::path> AppLauncher::Find(const std::string& command, const std::string& path) {
    if (command.empty() || command.find('/') != std::string::npos) return std::nullopt;
    std::istringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Empty parts, as in "/bin::/usr/bin", are skipped, so they never stand for the current
        // folder.
        if (folder.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(folder) / command;
        std::error_code error;
        // Folders pass the X_OK test too when they can be searched, so the regular-file test has
        // to come first.
        if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

bool AppLauncher::IsInstalled(const std::string& command) {
    const char* path = std::getenv("PATH");
    return Find(command, path ? path : "").has_value();
}

bool AppLauncher::Start(const std::string& command) {
    const char* path = std::getenv("PATH");
    auto program = Find(command, path ? path : "");
    if (!program) return false;
    std::string name = program->string();
    char* arguments[] = {name.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number instead of setting errno, so `failed` is what strerror
    // gets. The child receives the game's own environment.
    const int failed = posix_spawn(&child, name.c_str(), nullptr, nullptr, arguments, environ);
    if (failed != 0) {
        engine::Log::Warning("Cannot start {}: {}", name, std::strerror(failed));
        return false;
    }
    // A waiting thread reaps the companion when it ends, so it never lingers as a zombie of the game.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    engine::Log::Info("Started {}", name);
    return true;
}

}  // namespace platform

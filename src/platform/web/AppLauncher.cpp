// A page starts no programs: every companion counts as not installed.
#include "platform/AppLauncher.h"

#include "engine/Log.h"

namespace platform {

std::optional<std::filesystem::path> AppLauncher::Find(const std::string&, const std::string&) { return std::nullopt; }

bool AppLauncher::IsInstalled(const std::string&) { return false; }

bool AppLauncher::Start(const std::string& command) {
    engine::Log::Warning("A web page cannot start {}", command);
    return false;
}

}  // namespace platform

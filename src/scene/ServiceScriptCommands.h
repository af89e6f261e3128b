#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {
class AnalyticsJournal;
class LocalGameService;
}  // namespace platform
namespace services {
class PlayServiceController;
}

namespace scene {

// What the script runner reads of the game service and the analytics, and its command to open the
// service's screens.
class ServiceScriptCommands {
public:
    ServiceScriptCommands() = delete;

    // {"signedIn": ..., "reportedBest": the leaderboard's best (0 when none), "unlocked": [milestones...],
    //  "screenOpen": ...}.
    static nlohmann::json ServicesJson(const platform::LocalGameService& service);

    // The last events: [{"order": n, "sink": "engine"|"app", "name": ..., "params": [{"name", "value"}...]}].
    static nlohmann::json AnalyticsJson(const platform::AnalyticsJournal& journal);

    // `dev services leaderboard|achievements`: what the home screen's two buttons do.
    static std::optional<std::string> Show(services::PlayServiceController& controller,
                                           const std::vector<std::string>& args);
};

}  // namespace scene

#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class AnalyticsJournal;
class LocalGameService;
}  // namespace platform

namespace scene {

// What the script runner reads of the game service and the analytics.
class ServiceScriptCommands {
public:
    ServiceScriptCommands() = delete;

    // {"signedIn": ..., "reportedBest": the leaderboard's best (0 when none), "unlocked": [milestones...],
    //  "screenOpen": ...}.
    static nlohmann::json ServicesJson(const platform::LocalGameService& service);

    // The last events: [{"order": n, "sink": "engine"|"app", "name": ..., "params": [{"name", "value"}...]}].
    static nlohmann::json AnalyticsJson(const platform::AnalyticsJournal& journal);
};

}  // namespace scene

#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {
class AnalyticsJournal;
class LocalGameService;
}  // namespace platform

namespace rewards {
class QPMgr;
}

namespace scripting {

// What the script runner reads of the game service and the analytics.
class ServiceScriptCommands {
public:
    ServiceScriptCommands() = delete;

    // {"signedIn": ..., "reportedBest": the leaderboard's best (0 when none), "unlocked": [milestones...],
    //  "screenOpen": ...}.
    static nlohmann::json ServicesJson(const platform::LocalGameService& service);

    // The last events: [{"order": n, "sink": "engine"|"app", "name": ..., "params": [{"name", "value"}...]}].
    static nlohmann::json AnalyticsJson(const platform::AnalyticsJournal& journal);

    // {"userSN": ..., "linked": ..., "panelShown": ..., "popup": null or {"kind": "point"|"message", "text": ...},
    //  "pending": exchanges in flight, "lastDate": the last daily login's date (0: none)}.
    static nlohmann::json RewardsJson(const rewards::QPMgr& client);

    // `dev qppoint N`: asks the client to credit N points, as the end of a game does.
    static std::optional<std::string> QPPoint(const std::vector<std::string>& args);
};

}  // namespace scripting

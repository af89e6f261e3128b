/*
 * Turns the state of the game service and the recorded analytics into JSON for a script to read.
 * Both methods only read through const references and keep nothing between calls, so each call
 * gives a fresh snapshot.
 */
#include "scene/ServiceScriptCommands.h"

#include "platform/AnalyticsJournal.h"
#include "platform/LocalGameService.h"
#include "services/PlayServiceController.h"

namespace scene {

using services::PlayServiceController;

nlohmann::json ServiceScriptCommands::ServicesJson(const platform::LocalGameService& service) {
    nlohmann::json unlocked = nlohmann::json::array();
    for (const auto& milestone : PlayServiceController::kMilestones) {
        auto known = service.FindAchievement(PlayServiceController::AchievementId(milestone.faces));
        // An achievement the service does not know is left out just like one still locked, so the
        // list holds only the face counts with a filled `unlockedOn`.
        if (known && !known->unlockedOn.empty()) unlocked.push_back(milestone.faces);
    }
    return {{"signedIn", service.IsSignedIn()},
            {"reportedBest", service.BestScore(PlayServiceController::LeaderboardId()).value_or(0)},
            {"unlocked", std::move(unlocked)},
            {"screenOpen", service.ScreenOpen()}};
}

nlohmann::json ServiceScriptCommands::AnalyticsJson(const platform::AnalyticsJournal& journal) {
    nlohmann::json events = nlohmann::json::array();
    for (const auto& entry : journal.Entries()) {
        // Parameters go into a list rather than an object, so their order and any repeated names
        // survive.
        nlohmann::json params = nlohmann::json::array();
        for (const auto& param : entry.params)
            std::visit(
                [&](const auto& value) {
                    // The generic visitor lets each kind of value keep its own JSON type.
                    params.push_back({{"name", param.name}, {"value", value}});
                },
                param.value);
        events.push_back(
            {{"order", entry.order}, {"sink", entry.sink}, {"name", entry.name}, {"params", std::move(params)}});
    }
    return events;
}

}  // namespace scene

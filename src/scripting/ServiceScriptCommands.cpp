/*
 * Reports the game service, the analytics journal and the rewards client to scripts as JSON, and
 * passes on one command that asks for points. The three readers copy from the objects they are
 * given; RewardsJson also looks up the stored login date in Prefs. QPPoint goes through the
 * client's static call instead of an object, and RewardsJson can then show what is pending.
 */
#include "scripting/ServiceScriptCommands.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "platform/AnalyticsJournal.h"
#include "platform/LocalGameService.h"
#include "rewards/QPMgr.h"
#include "services/PlayServiceController.h"

#include <charconv>

namespace scripting {

using services::PlayServiceController;

nlohmann::json ServiceScriptCommands::ServicesJson(const platform::LocalGameService& service) {
    nlohmann::json unlocked = nlohmann::json::array();
    for (const auto& milestone : PlayServiceController::kMilestones) {
        // An achievement the service knows may still be locked: an empty unlockedOn marks that, so
        // both tests are needed.
        auto known = service.FindAchievement(PlayServiceController::AchievementId(milestone.faces));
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
        nlohmann::json params = nlohmann::json::array();
        for (const auto& param : entry.params)
            std::visit(
                [&](const auto& value) {
                    // The visitor keeps the type of the value, so a number stays a number in the
                    // JSON instead of becoming text.
                    params.push_back({{"name", param.name}, {"value", value}});
                },
                param.value);
        events.push_back(
            {{"order", entry.order}, {"sink", entry.sink}, {"name", entry.name}, {"params", std::move(params)}});
    }
    return events;
}

nlohmann::json ServiceScriptCommands::RewardsJson(const rewards::QPMgr& client) {
    // The points popup stands over the message popup when both are open.
    nlohmann::json popup = nullptr;
    if (client.goPpPoint && client.goPpPoint->ActiveInHierarchy())
        popup = {{"kind", "point"}, {"text", client.txtPpPoint ? client.txtPpPoint->String() : ""}};
    else if (client.goPpMsg && client.goPpMsg->ActiveInHierarchy())
        popup = {{"kind", "message"}, {"text", client.txtPpMsg ? client.txtPpMsg->String() : ""}};
    // A negative user number means not linked; 0 already counts as linked.
    return {{"userSN", client.UserSN()},
            {"linked", client.UserSN() >= 0},
            {"panelShown", client.QPPanel && client.QPPanel->ActiveInHierarchy()},
            {"popup", std::move(popup)},
            {"pending", client.Pending()},
            {"lastDate", engine::Prefs::GetInt(rewards::QPMgr::PREFS_Date, 0)}};
}

// nullopt means that the request was handed to the client, not that the points were credited.
std::optional<std::string> ServiceScriptCommands::QPPoint(const std::vector<std::string>& args) {
    constexpr const char* kUsage = "'dev qppoint' needs a whole number of points";
    if (args.size() != 1) return kUsage;
    int points = 0;
    // A number out of int's range is refused too, never sent as the 0 it leaves behind.
    const auto [end, failed] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), points);
    // The end check refuses "10x", which would otherwise be read as 10. A negative number passes.
    if (failed != std::errc() || end != args[0].data() + args[0].size()) return kUsage;
    rewards::QPMgr::SGetQPPoint(points);
    return std::nullopt;
}

}  // namespace scripting

/*
 * Writes the point update's payload as one line of JSON, with the members in the order of the
 * assignments.
 */
#include "rewards/GameQPUPDReq.h"

#include "rewards/QPJson.h"

namespace rewards {

std::string GameQPUPDReq::ToJson() const {
    nlohmann::ordered_json json;
    json["cSN"] = cSN;
    json["gSN"] = gSN;
    json["gameAccountType"] = gameAccountType;
    json["gameAccountTypeID"] = QPJson::TextOrNull(gameAccountTypeID);
    json["qp"] = qp;
    json["dAccountSN"] = dAccountSN;
    json["id"] = id;
    json["data"] = QPJson::TextOrNull(data);
    // Invalid UTF-8 is replaced with U+FFFD, where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rewards

/*
 * Writes the envelope in insertion order; an absent payload appears as null and is not left out.
 */
#include "rewards/PacketReq.h"

#include "rewards/QPJson.h"

namespace rewards {

std::string PacketReq::ToJson() const {
    nlohmann::ordered_json json;
    json["id"] = id;
    json["data"] = QPJson::TextOrNull(data);
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rewards

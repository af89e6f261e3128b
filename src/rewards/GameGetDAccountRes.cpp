/*
 * Turns the decrypted lookup reply into a record, and a record back into JSON; reading stops at
 * the first member that fails, so `error` names that one.
 */
#include "rewards/GameGetDAccountRes.h"

#include "rewards/QPJson.h"

#include <limits>

namespace rewards {

std::optional<std::optional<GameGetDAccountRes>> GameGetDAccountRes::FromJson(std::string_view text,
                                                                              std::string& error) {
    auto document = QPJson::Parse(text, error);
    if (!document) return std::nullopt;
    // A bare null is a valid answer, so the outer optional is filled and the inner one left empty.
    if (document->is_null()) return std::optional<GameGetDAccountRes>();
    // The whole 64-bit range passes: a negative serial number is no error here and counts as
    // unlinked in QPMgr.
    auto serial = QPJson::Integer(*document, "dAccountSN", std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max(), error);
    if (!serial) return std::nullopt;
    auto key = QPJson::Text(*document, "auk", error);
    if (!key) return std::nullopt;
    return std::optional<GameGetDAccountRes>(GameGetDAccountRes{*serial, std::move(*key)});
}

std::string GameGetDAccountRes::ToJson() const {
    nlohmann::ordered_json json;
    json["dAccountSN"] = dAccountSN;
    json["auk"] = QPJson::TextOrNull(auk);
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rewards

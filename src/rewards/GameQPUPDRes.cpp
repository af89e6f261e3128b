/*
 * Converts the point update's reply from and to JSON. FromJson gives up at the first member that
 * fails, and builds the record only once all four are read.
 */
#include "rewards/GameQPUPDRes.h"

#include "rewards/QPJson.h"

#include <limits>

namespace rewards {

std::optional<std::optional<GameQPUPDRes>> GameQPUPDRes::FromJson(std::string_view text, std::string& error) {
    auto document = QPJson::Parse(text, error);
    if (!document) return std::nullopt;
    // A filled outer optional around an empty inner one: the text was read, but held null.
    if (document->is_null()) return std::optional<GameQPUPDRes>();
    // The bounds of a 32-bit integer, so the narrowing casts at the end lose nothing.
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    auto qp = QPJson::Integer(*document, "qp", kLow, kHigh, error);
    if (!qp) return std::nullopt;
    // The two limit counters are not read by the game: a reply without them is still whole.
    const auto counter = [&](const char* name) {
        // Only absence counts as 0; a counter that is present still has to pass as an integer in
        // range.
        return document->contains(name) ? QPJson::Integer(*document, name, kLow, kHigh, error)
                                        : std::optional<std::int64_t>(0);
    };
    auto overUser = counter("overUserQP");
    if (!overUser) return std::nullopt;
    auto overGame = counter("overGameQP");
    if (!overGame) return std::nullopt;
    auto key = QPJson::Text(*document, "auk", error);
    if (!key) return std::nullopt;
    return std::optional<GameQPUPDRes>(
        GameQPUPDRes{std::int32_t(*qp), std::int32_t(*overUser), std::int32_t(*overGame), std::move(*key)});
}

std::string GameQPUPDRes::ToJson() const {
    nlohmann::ordered_json json;
    json["qp"] = qp;
    json["overUserQP"] = overUserQP;
    json["overGameQP"] = overGameQP;
    json["auk"] = QPJson::TextOrNull(auk);
    // Invalid UTF-8 is written as the replacement character, where the default handler would
    // throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rewards

/*
 * Reads the outer, unencrypted layer of a reply and leaves `data` as it came, for the caller to
 * decrypt.
 */
#include "rewards/PacketRes.h"

#include "rewards/QPJson.h"

#include <limits>

namespace rewards {

std::optional<PacketRes> PacketRes::FromJson(std::string_view text, std::string& error) {
    auto document = QPJson::Parse(text, error);
    if (!document) return std::nullopt;
    auto result = QPJson::Integer(*document, "result", std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max(), error);
    if (!result) return std::nullopt;
    // The member must be present even on a failure code, though its value may be null.
    auto data = QPJson::Text(*document, "data", error);
    if (!data) return std::nullopt;
    return PacketRes{std::int32_t(*result), std::move(*data)};
}

}  // namespace rewards

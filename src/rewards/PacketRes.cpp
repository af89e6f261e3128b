#include "rewards/PacketRes.h"

#include "rewards/QPJson.h"
#include "rewards/QPReaction.h"

#include <limits>

namespace rewards {

std::optional<PacketRes> PacketRes::FromJson(std::string_view text, std::string& error) {
    auto document = QPJson::Parse(text, error);
    if (!document) return std::nullopt;
    auto result = QPJson::Integer(*document, "result", std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max(), error);
    if (!result) return std::nullopt;
    // The result decides: a failure's data is only logged, so a failure without it is still a whole reply.
    if (*result != QPReaction::I_Linked && !document->contains("data"))
        return PacketRes{std::int32_t(*result), std::nullopt};
    auto data = QPJson::Text(*document, "data", error);
    if (!data) return std::nullopt;
    if (*result == QPReaction::I_Linked && !*data) {
        error = "the member \"data\" of a success is null";
        return std::nullopt;
    }
    return PacketRes{std::int32_t(*result), std::move(*data)};
}

}  // namespace rewards

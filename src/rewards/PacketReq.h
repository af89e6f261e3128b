#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rewards {

// The envelope of an encrypted request: whose request it is and the encrypted payload record.
struct PacketReq {
    // The game serial number for an account lookup, the account serial number for a point update.
    std::int64_t id = 0;
    // The encrypted payload; null when there is none.
    std::optional<std::string> data;

    // The envelope as one line of JSON: {"id":...,"data":...}.
    std::string ToJson() const;
};

}  // namespace rewards

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rewards {

// The account lookup's payload, and also the whole body of the daily login. It carries the envelope's two
// members as well, always 0 and null.
struct GameGetDAccountReq {
    std::int64_t cSN = 0;
    std::int64_t gSN = 0;
    std::uint8_t gameAccountType = 0;
    std::optional<std::string> gameAccountTypeID;
    std::int64_t id = 0;
    std::optional<std::string> data;

    // The record as one line of JSON with its six members.
    std::string ToJson() const;
};

}  // namespace rewards

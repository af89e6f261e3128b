#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rewards {

// The point update's payload. The account serial number travels in the envelope, so `dAccountSN` stays 0;
// the envelope's own two members are carried too, always 0 and null.
struct GameQPUPDReq {
    std::int64_t cSN = 0;
    std::int64_t gSN = 0;
    std::uint8_t gameAccountType = 0;
    std::optional<std::string> gameAccountTypeID;
    std::int32_t qp = 0;
    std::int64_t dAccountSN = 0;
    std::int64_t id = 0;
    std::optional<std::string> data;

    // The record as one line of JSON with its eight members.
    std::string ToJson() const;
};

}  // namespace rewards

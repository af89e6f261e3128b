#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rewards {

// The envelope of every encrypted reply: the result code and, on success, the encrypted reply record (on
// failure a text that is only logged, and may be null or missing).
struct PacketRes {
    // 1 on success, else one of the service's result codes.
    std::int32_t result = 0;
    std::optional<std::string> data;

    // Reads a reply; nothing, with the reason in `error`, when it is not JSON or not an envelope (a success
    // always holds its data as text).
    static std::optional<PacketRes> FromJson(std::string_view text, std::string& error);
};

}  // namespace rewards

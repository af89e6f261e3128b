#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rewards {

// The point update's reply: the points credited, the service's limit counters and the next key.
struct GameQPUPDRes {
    std::int32_t qp = 0;
    std::int32_t overUserQP = 0;
    std::int32_t overGameQP = 0;
    std::optional<std::string> auk;

    // Reads the decrypted reply. The outer nothing, with `error` set, is a text of the wrong shape; the inner
    // nothing is the JSON null.
    static std::optional<std::optional<GameQPUPDRes>> FromJson(std::string_view text, std::string& error);

    // The record as one line of JSON (what the service writes).
    std::string ToJson() const;
};

}  // namespace rewards

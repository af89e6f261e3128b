#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rewards {

// The account lookup's reply: the player's account serial number (linked when 0 or more) and the first key
// of the point updates.
struct GameGetDAccountRes {
    std::int64_t dAccountSN = -1;
    std::optional<std::string> auk;

    // Reads the decrypted reply. The outer nothing, with `error` set, is a text of the wrong shape; the inner
    // nothing is the JSON null, a reply that holds no account.
    static std::optional<std::optional<GameGetDAccountRes>> FromJson(std::string_view text, std::string& error);

    // The record as one line of JSON (what the service writes).
    std::string ToJson() const;
};

}  // namespace rewards

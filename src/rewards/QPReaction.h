#pragma once

#include <cstdint>
#include <string>

namespace rewards {

// What the client does when the service answers an exchange with a result code: whether the account serial
// number goes back to the unlinked state, and the message the player sees (empty: none).
struct QPReaction {
    // The two encrypted exchanges, whose tables differ.
    enum class Exchange { Lookup, Update };

    // Result codes of the service.
    static constexpr std::int32_t I_Linked = 1;
    static constexpr std::int32_t I_InvalidParam = 1001;
    static constexpr std::int32_t I_BlockUser = 1003;
    static constexpr std::int32_t I_ServerError = 10001;
    static constexpr std::int32_t I_NoAccount = 10200;
    static constexpr std::int32_t I_MaxRewardGame = 10201;
    static constexpr std::int32_t I_MaxRewardUser = 10202;
    static constexpr std::int32_t I_NoUser = 10300;

    bool serialReset = false;
    std::string message;
    // The game account id also goes to the log (a lookup refused as an invalid request).
    bool logAccountId = false;

    // The reaction to a failed exchange's `code` (any code but I_Linked).
    static QPReaction ForFailure(Exchange exchange, std::int32_t code);
};

}  // namespace rewards

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rewards {

// The reward service's addresses: the three paths appended to their hosts, and the account-link page's
// address with every value percent-encoded, so an account id can never change the address's shape.
class QPLinks {
public:
    QPLinks() = delete;

    static constexpr std::string_view GameGetDAccountLwcryUrl = "/GameGetDAccountLwcry";
    static constexpr std::string_view GameQPUPDcryUrl = "/GameQPUPDLwcry";
    static constexpr std::string_view GameLoginUrl = "/DailyLogin";
    static constexpr std::string_view GameLinkAccountUrl = "/LWLGame/";

    // The account-link page on `host` for the game's serial numbers, account type and id and market type.
    static std::string LinkAddress(const std::string& host, std::int64_t csn, std::int64_t gsn, int accountType,
                                   const std::string& accountId, int marketType);

    // `text` with every byte but the unreserved letters, digits and "-._~" written as %XX.
    static std::string Encode(std::string_view text);
};

}  // namespace rewards

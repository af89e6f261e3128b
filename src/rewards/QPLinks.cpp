/*
 * Builds the account-link address by joining host and path as they stand and encoding the five
 * query values.
 */
#include "rewards/QPLinks.h"

namespace rewards {

std::string QPLinks::LinkAddress(const std::string& host, std::int64_t csn, std::int64_t gsn, int accountType,
                                 const std::string& accountId, int marketType) {
    return host + std::string(GameLinkAccountUrl) + "?CSN=" + Encode(std::to_string(csn)) +
           "&GSN=" + Encode(std::to_string(gsn)) + "&GameAccountType=" + Encode(std::to_string(accountType)) +
           "&GameAccountTypeID=" + Encode(accountId) + "&GameMarketType=" + Encode(std::to_string(marketType));
}

std::string QPLinks::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or more would be negative and give a wrong index
        // into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded += c;
        } else {
            encoded += '%';
            // The high four bits come first: '&' is 0x26, so it becomes %26 and cannot start
            // another parameter.
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace rewards

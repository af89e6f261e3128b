#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rewards {

// Reads the members of the reward service's records by name, strictly: a member of the wrong kind or out of
// its type's range is an error naming the member, never a truncated or defaulted value.
class QPJson {
public:
    QPJson() = delete;

    // The JSON document of `text`, or nothing with the reason in `error` when it is not readable JSON.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

    // A whole number member within [low, high]; nothing with `error` set when missing or not that.
    static std::optional<std::int64_t> Integer(const nlohmann::json& object, const char* name, std::int64_t low,
                                               std::int64_t high, std::string& error);

    // A text member that may be null (nothing in the inner optional); the outer nothing is an error.
    static std::optional<std::optional<std::string>> Text(const nlohmann::json& object, const char* name,
                                                          std::string& error);

    // A text value as the records write it: the text, or null when there is none.
    static nlohmann::json TextOrNull(const std::optional<std::string>& text);
};

}  // namespace rewards

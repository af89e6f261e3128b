/*
 * Gives the record types one strict way to read JSON without exceptions: Parse comes first, then
 * Integer and Text pick members from its document. The first failure leaves its reason in `error`.
 */
#include "rewards/QPJson.h"

namespace rewards {

std::optional<nlohmann::json> QPJson::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off; a syntax error yields a discarded value instead.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "the reply is not JSON";
        return std::nullopt;
    }
    return document;
}

std::optional<std::int64_t> QPJson::Integer(const nlohmann::json& object, const char* name, std::int64_t low,
                                            std::int64_t high, std::string& error) {
    // A document that is not an object, such as [1], is reported as lacking the member.
    const auto found = object.is_object() ? object.find(name) : object.end();
    if (!object.is_object() || found == object.end()) {
        error = std::string("the member \"") + name + "\" is missing";
        return std::nullopt;
    }
    std::optional<std::int64_t> value;
    // The parser stores -5 as signed and 5 as unsigned, so both kinds need a branch; 5.0 is a
    // float and matches neither.
    if (found->is_number_integer() && !found->is_number_unsigned()) value = found->get<std::int64_t>();
    // Compared before the cast, since 9223372036854775808 would turn negative as a signed value.
    // `high` is cast too and must not be negative.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() <= std::uint64_t(high))
        value = std::int64_t(found->get<std::uint64_t>());
    if (!value || *value < low || *value > high) {
        error = std::string("the member \"") + name + "\" is not a whole number in its range";
        return std::nullopt;
    }
    return value;
}

std::optional<std::optional<std::string>> QPJson::Text(const nlohmann::json& object, const char* name,
                                                       std::string& error) {
    const auto found = object.is_object() ? object.find(name) : object.end();
    if (!object.is_object() || found == object.end()) {
        error = std::string("the member \"") + name + "\" is missing";
        return std::nullopt;
    }
    if (found->is_null()) return std::optional<std::string>();
    if (!found->is_string()) {
        error = std::string("the member \"") + name + "\" is not a text";
        return std::nullopt;
    }
    return std::optional<std::string>(found->get<std::string>());
}

nlohmann::json QPJson::TextOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace rewards

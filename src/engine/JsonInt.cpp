/*
 * Narrows a JSON integer to int after a range check, with one branch for each signedness the
 * library stores.
 */
#include "engine/JsonInt.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace engine {

std::optional<int> JsonInt::From(const nlohmann::json& value) {
    // Tested first because is_number_integer is true for unsigned values too; read as signed, 2^64
    // - 1 would turn into -1 and pass.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= std::uint64_t(std::numeric_limits<int>::max())) return int(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return int(number);
    }
    return std::nullopt;
}

}  // namespace engine

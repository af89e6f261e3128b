#include "ReferenceInt.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace fuzzing {

std::optional<int> ReferenceInt::Of(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    // Compared as wide signed and unsigned numbers apart, so no conversion can wrap around on the way.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= std::uint64_t(std::numeric_limits<int>::max()) ? std::optional(int(number)) : std::nullopt;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return int(number);
}

}  // namespace fuzzing

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace fuzzing {

// The slow, obvious reading of a JSON value as a game int, to check the loaders' own against.
class ReferenceInt {
public:
    // The value when it is a JSON integer (signed or not) within int's range, else nothing.
    static std::optional<int> Of(const nlohmann::json& value);
};

}  // namespace fuzzing

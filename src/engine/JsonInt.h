#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace engine {

// Reads a JSON number as the int the game keeps it in, never by truncation: loaders of outside text take a
// number they cannot hold exactly as a value of the wrong kind.
class JsonInt {
public:
    // The value when it is a whole number within int's range, else nothing (fractions, texts, 2^31 and up).
    static std::optional<int> From(const nlohmann::json& value);
};

}  // namespace engine

#pragma once

#include <optional>
#include <string>

namespace testing_support {

// An environment variable set for the guard's lifetime; what was there before comes back with it.
class ScopedEnvironment {
public:
    // Sets `name` to `value`.
    ScopedEnvironment(const char* name, const std::string& value);
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    // Restores the earlier value, or unsets the variable when it had none.
    ~ScopedEnvironment();

private:
    std::string variable;
    std::optional<std::string> previous;
};

}  // namespace testing_support

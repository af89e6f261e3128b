#pragma once

#include <string_view>

namespace fuzzing {

// The checks a fuzz entry makes of a loader's result beyond "no crash".
class FuzzCheck {
public:
    // Throws std::logic_error naming `promise` unless `held`: libFuzzer reports the escaping exception as
    // a crash with its input, the replay test as a failure.
    static void That(bool held, std::string_view promise);
};

}  // namespace fuzzing

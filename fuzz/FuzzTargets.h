#pragma once

#include "FuzzTarget.h"

#include <span>
#include <string_view>

namespace fuzzing {

// Every loader of outside input that has a fuzz entry: saves, preferences, settings, remote configuration,
// the reward service's replies, scripts.
class FuzzTargets {
public:
    // All targets, in a fixed order.
    static std::span<const FuzzTarget> All();
    // The target called `name`, or null.
    static const FuzzTarget* Find(std::string_view name);
};

}  // namespace fuzzing

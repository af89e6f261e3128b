#pragma once

#include <functional>
#include <string>

namespace platform {

// The region of the player's locale as the environment names it (LC_ALL, then LC_MESSAGES, then LANG, the
// first one set and not empty), read from the name alone so that it needs no installed locale.
class LocaleRegion {
public:
    LocaleRegion() = delete;

    // The region of the process's environment.
    static std::string Current();

    // The region that `variable` (an environment lookup, nullptr for unset) gives: "KR" for "ko_KR.UTF-8",
    // empty for "C", "POSIX" or a name without one.
    static std::string From(const std::function<const char*(const char*)>& variable);

    // The region part of one locale name: the letters after "_" and before "." or "@".
    static std::string OfName(const std::string& name);
};

}  // namespace platform

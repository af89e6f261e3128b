/*
 * Finds the region by taking the first locale variable that has a value and cutting the region out
 * of its text.
 */
#include "platform/LocaleRegion.h"

#include <cstdlib>

namespace platform {

std::string LocaleRegion::Current() {
    return From([](const char* name) { return std::getenv(name); });
}

std::string LocaleRegion::From(const std::function<const char*(const char*)>& variable) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        // The first non-empty value decides even without a region: LC_ALL "C" hides LANG
        // "ko_KR.UTF-8".
        if (value && *value) return OfName(value);
    }
    return {};
}

std::string LocaleRegion::OfName(const std::string& name) {
    const auto underscore = name.find('_');
    if (underscore == std::string::npos) return {};
    // For "sr_RS@latin" the marks are at 2 and 5, giving the two letters "RS".
    const auto end = name.find_first_of(".@", underscore);
    return name.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
}

}  // namespace platform

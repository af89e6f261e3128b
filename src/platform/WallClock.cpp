/*
 * Formats the system clock's current time for records, in UTC or in the machine's local time zone.
 * The functions share no state and read the clock anew on each call.
 */
#include "platform/WallClock.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace platform {

std::string WallClock::UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    // The remainder keeps the milliseconds within the second: 1500 ms since the epoch gives 500.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
}

std::string WallClock::LocalDate() {
    const std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return fmt::format("{:04}-{:02}-{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

int WallClock::LocalDateNumber() {
    const std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // tm counts years from 1900 and months from 0: 125, 0 and 31 give 20250131.
    return (parts.tm_year + 1900) * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday;
}

}  // namespace platform

#pragma once

#include <string>

namespace platform {

// The calendar time that services put on their records (never game logic, which has its own clock).
class WallClock {
public:
    WallClock() = delete;

    // Now in UTC as ISO 8601 with milliseconds, "2025-01-31T18:04:05.123Z".
    static std::string UtcTimestamp();

    // Today's date on the player's calendar (local time zone), "2025-01-31".
    static std::string LocalDate();

    // Today's date on the player's calendar as one number, year * 10000 + month * 100 + day (20250131).
    static int LocalDateNumber();
};

}  // namespace platform

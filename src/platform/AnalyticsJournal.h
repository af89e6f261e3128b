#pragma once

#include "platform/AnalyticsSink.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace platform {

// The last events that reached the analytics sinks, across all of them, in the order they arrived: what
// the script runner shows and tests read.
class AnalyticsJournal {
public:
    struct Entry {
        // Position among every event the journal saw, from 1.
        std::uint64_t order;
        // Which sink got it ("engine", "app", ...).
        std::string sink;
        std::string name;
        AnalyticsParams params;
    };

    // Keeps at most `capacity` entries; older ones are dropped.
    explicit AnalyticsJournal(std::size_t kept) : capacity(kept) {}

    // Notes that `sink` got the event.
    void Add(std::string sink, std::string name, AnalyticsParams params);

    // The kept entries, oldest first.
    const std::deque<Entry>& Entries() const { return entries; }

private:
    std::size_t capacity;
    std::uint64_t seen = 0;
    std::deque<Entry> entries;
};

}  // namespace platform

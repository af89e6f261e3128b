/*
 * Numbers each event before storing it and drops the oldest entries past the capacity, so a number
 * is not reused after its entry has gone.
 */
#include "platform/AnalyticsJournal.h"

namespace platform {

void AnalyticsJournal::Add(std::string sink, std::string name, AnalyticsParams params) {
    entries.push_back({++seen, std::move(sink), std::move(name), std::move(params)});
    while (entries.size() > capacity) entries.pop_front();
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A typed value of an analytics event: a whole number, a real number or a text.
using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

// One named value of an event; an event keeps its parameters in order, and a name may repeat.
struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParam&) const = default;
};

using AnalyticsParams = std::vector<AnalyticsParam>;

// An analytics back end: it takes named events with their parameters. What it does with them (and
// whether it could) is its own affair; the game never looks.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    // Sends the event `name` with `params`.
    virtual void Send(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace platform

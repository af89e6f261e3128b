#pragma once

#include "platform/AnalyticsJournal.h"
#include "platform/AnalyticsSink.h"

namespace platform {

// A sink that notes every event in a journal under its own label and passes it on to the sink behind it,
// if any: the recorder of tests, and the tap through which the script runner sees the real sinks.
class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    // Notes events as `label` in `journal`, then hands them to `next` (nullptr: nowhere).
    RecordingAnalyticsSink(std::string sinkLabel, AnalyticsJournal& notes, AnalyticsSink* forward = nullptr)
        : label(std::move(sinkLabel)), journal(notes), next(forward) {}

    void Send(const std::string& name, const AnalyticsParams& params) override {
        journal.Add(label, name, params);
        if (next) next->Send(name, params);
    }

private:
    std::string label;
    AnalyticsJournal& journal;
    AnalyticsSink* next;
};

}  // namespace platform

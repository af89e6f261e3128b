#pragma once

#include "platform/AnalyticsSink.h"

#include <filesystem>
#include <fstream>

namespace platform {

// The engine's analytics on the desktop: every event becomes one line of JSON appended to a file,
// {"name": ..., "params": {...}, "time": "<ISO 8601 UTC>"}; each line is written out whole at once. A file
// that cannot be opened is reported once and the events are lost.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    // "analytics.jsonl" in the data folder.
    static std::filesystem::path DefaultFile();

    // Appends to `file` (made, with its folder, when missing).
    explicit JsonLinesAnalyticsSink(const std::filesystem::path& file);

    void Send(const std::string& name, const AnalyticsParams& params) override;

private:
    std::ofstream out;
};

}  // namespace platform

#pragma once

#include "platform/AnalyticsSink.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace platform {

// The engine's analytics on the desktop: every event becomes one line of JSON appended to a file,
// {"name": ..., "params": {...}, "time": "<ISO 8601 UTC>"}; each line is written out whole at once. A file
// that cannot be opened is reported once and the events are lost. The file keeps to its cap: when an event
// would take it past, the oldest lines go first, down to half the cap, so that trimming is rare.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    // "analytics.jsonl" in the data folder.
    static std::filesystem::path DefaultFile();

    // The cap on the file's size.
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{1024} * 1024;

    // Appends to `file` (made, with its folder, when missing), keeping it at most `maxBytes` long.
    explicit JsonLinesAnalyticsSink(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxBytes);

    void Send(const std::string& name, const AnalyticsParams& params) override;

private:
    // Opens the file for appending, first dropping its oldest lines when it is `incoming` bytes short of the cap.
    void Open(std::size_t incoming);

    std::filesystem::path path;
    std::uintmax_t cap;
    std::uintmax_t size = 0;
    std::ofstream out;
};

}  // namespace platform

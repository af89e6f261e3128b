/*
 * Writes each event as one flushed line of JSON and counts the file's size in memory, so Send
 * needn't ask the file system each time. Open measures the file, trims it when the coming line
 * would pass the cap, and opens the stream if it is closed; the constructor calls it with 0, which
 * also trims a file already over the cap.
 */
#include "platform/JsonLinesAnalyticsSink.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/Paths.h"
#include "platform/WallClock.h"

#include <nlohmann/json.hpp>

namespace platform {

std::filesystem::path JsonLinesAnalyticsSink::DefaultFile() {
    return Paths::DataFolder() / "analytics.jsonl";
}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::filesystem::path& file, std::uintmax_t maxBytes)
    : path(file), cap(maxBytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    Open(0);
    if (!out) engine::Log::Warning("Analytics file {} cannot be opened; its events are lost", file.string());
}

void JsonLinesAnalyticsSink::Open(std::size_t incoming) {
    std::error_code error;
    size = std::filesystem::exists(path, error) ? std::filesystem::file_size(path, error) : 0;
    // On failure file_size returns the largest possible value, which would look like a full file.
    if (error) size = 0;
    if (size + incoming > cap) {
        const std::string text = engine::AtomicFile::Read(path).value_or("");
        // The newest whole lines that fit in half the cap; a line that alone is longer goes too.
        std::size_t from = text.size() > cap / 2 ? text.size() - cap / 2 : 0;
        if (from > 0) {
            // The search starts one byte early, so a cut that falls exactly on a line start keeps
            // that line. With a cap of 1000 and 1100 bytes of text, `from` is 600; a newline at
            // 599 leaves it at 600.
            const auto newline = text.find('\n', from - 1);
            from = newline == std::string::npos ? text.size() : newline + 1;
        }
        // Closed before the rewrite so that the open below attaches to the rewritten file.
        out.close();
        if (engine::AtomicFile::Write(path, std::string_view(text).substr(from))) size = text.size() - from;
    }
    if (!out.is_open()) out.open(path, std::ios::app | std::ios::binary);
}

void JsonLinesAnalyticsSink::Send(const std::string& name, const AnalyticsParams& params) {
    if (!out) return;
    nlohmann::json data = nlohmann::json::object();
    // A repeated name keeps its last value, as a JSON object holds one value per key: a=1 then a=2
    // is written as {"a":2}.
    for (const auto& param : params) std::visit([&](const auto& value) { data[param.name] = value; }, param.value);
    nlohmann::json line = {{"name", name}, {"params", std::move(data)}, {"time", WallClock::UtcTimestamp()}};
    // Texts from outside may hold any bytes: bad UTF-8 is replaced rather than thrown at.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    if (size + text.size() > cap) Open(text.size());
    // Checked again because Open may have closed the stream and failed to reopen it.
    if (!out) return;
    out << text;
    out.flush();
    size += text.size();
}

}  // namespace platform

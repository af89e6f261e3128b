#include "platform/JsonLinesAnalyticsSink.h"

#include "engine/Log.h"
#include "platform/Paths.h"
#include "platform/WallClock.h"

#include <nlohmann/json.hpp>

namespace platform {

std::filesystem::path JsonLinesAnalyticsSink::DefaultFile() {
    return Paths::DataFolder() / "analytics.jsonl";
}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    out.open(file, std::ios::app | std::ios::binary);
    if (!out) engine::Log::Warning("Analytics file {} cannot be opened; its events are lost", file.string());
}

void JsonLinesAnalyticsSink::Send(const std::string& name, const AnalyticsParams& params) {
    if (!out) return;
    nlohmann::json data = nlohmann::json::object();
    for (const auto& param : params) std::visit([&](const auto& value) { data[param.name] = value; }, param.value);
    nlohmann::json line = {{"name", name}, {"params", std::move(data)}, {"time", WallClock::UtcTimestamp()}};
    // Texts from outside may hold any bytes: bad UTF-8 is replaced rather than thrown at.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
}

}  // namespace platform

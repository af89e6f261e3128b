#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <chrono>
#include <mutex>

namespace engine {
namespace {

// Keeps formatted lines in memory while a capture is on.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    bool capturing = false;
    std::vector<std::string> lines;

    // The sink's own lock, which also guards the two fields above.
    std::mutex& Mutex() { return mutex_; }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!capturing) return;
        auto level = spdlog::level::to_string_view(msg.level);
        lines.push_back(fmt::format("{}: {}", std::string_view(level.data(), level.size()),
                                    std::string_view(msg.payload.data(), msg.payload.size())));
    }
    void flush_() override {}
};

struct LogState {
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::logger> logger;
    bool fileOpen = false;

    LogState() {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("sixfold", spdlog::sinks_init_list{console, capture});
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

spdlog::logger& Log::Get() { return *State().logger; }

void Log::OpenFile(const std::filesystem::path& folder) {
    auto& state = State();
    if (state.fileOpen) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    try {
        // Rotating at every start keeps the runs before this one as sixfold.1.log (the last) and on; the size
        // cap ends a run's log that goes on for ever the same way.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>((folder / "sixfold.log").string(),
                                                                           kMaxFileBytes, kKeptRuns, true);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        state.logger->sinks().push_back(file);
        state.fileOpen = true;
        // Lines below a warning reach the file within a few seconds, even if the game is killed.
        spdlog::register_logger(state.logger);
        spdlog::flush_every(std::chrono::seconds(kFlushSeconds));
    } catch (const spdlog::spdlog_ex& ex) {
        state.logger->warn("Cannot write the log file in {}: {}", folder.string(), ex.what());
    }
}

void Log::Flush() { State().logger->flush(); }

void Log::StartCapture() {
    auto& capture = *State().capture;
    std::lock_guard lock(capture.Mutex());
    capture.lines.clear();
    capture.capturing = true;
}

std::vector<std::string> Log::Captured() {
    auto& capture = *State().capture;
    std::lock_guard lock(capture.Mutex());
    return capture.lines;
}

void Log::StopCapture() {
    auto& capture = *State().capture;
    std::lock_guard lock(capture.Mutex());
    capture.capturing = false;
}

}  // namespace engine

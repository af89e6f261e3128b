#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// Writes a save file's text off the main thread: one text at a time, the newest handed over replacing one
// not yet begun, so a writer that falls behind writes only the latest state. The text and the flags are the
// only state shared with the worker.
class SaveWriter {
public:
    // Starts the worker, which writes each text with `write`.
    explicit SaveWriter(std::function<void(const std::string&)> write);
    // Writes what was handed over, then joins the worker.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands the text of the whole file to the worker.
    void Hand(std::string text);
    // Returns once every text handed over is written.
    void Wait();

private:
    void Run();

    std::function<void(const std::string&)> write;
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::string> waiting;
    bool writing = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace platform

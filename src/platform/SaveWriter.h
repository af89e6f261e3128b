#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Writes a save file off the main thread: one write at a time, the newest handed over replacing one not yet
// begun, so a writer that falls behind writes only the latest state. Each write carries the values it writes,
// so the waiting write and the flags are the only state shared with the worker.
class SaveWriter {
public:
    // Starts the worker.
    SaveWriter();
    // Runs the write handed over, then joins the worker.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands the worker `write`, which writes the whole file, in place of one not yet begun.
    void Hand(std::function<void()> write);
    // Returns once every write handed over has run.
    void Wait();

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::function<void()> waiting;
    bool writing = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace platform

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace platform {

// Makes a save file durable against power loss off the main thread: a worker flushes the file and its
// folder to disk a short while after a save, so a burst of saves costs one flush. The counters are the
// only state shared with the worker.
class SaveFlusher {
public:
    // How long the worker lets saves gather before it flushes them together.
    static constexpr std::chrono::milliseconds kGatherTime{250};

    // Starts the worker for `file`.
    explicit SaveFlusher(std::filesystem::path file);
    // Flushes what is still pending, then joins the worker.
    ~SaveFlusher();
    SaveFlusher(const SaveFlusher&) = delete;
    SaveFlusher& operator=(const SaveFlusher&) = delete;

    // Notes that the file was just replaced or removed; call it after the rename, so the flush sees it.
    void Request();
    // Flushes on the calling thread unless nothing is pending; on return every earlier request is durable.
    void Flush();
    // Requests not yet covered by a finished flush.
    std::uint64_t Pending() const;
    // Flushes finished so far, by the worker or by Flush.
    std::uint64_t Flushes() const;
    // For tests: while held the worker starts no flush, so requests made meanwhile meet in its next one
    // however slowly they come. Flush and the destructor still flush.
    void Hold(bool hold);

private:
    void Run();
    // Flushes with the lock released; then every request up to `target` counts as durable.
    void FlushUpTo(std::uint64_t target, std::unique_lock<std::mutex>& lock);

    const std::filesystem::path file;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::uint64_t requested = 0;
    std::uint64_t durable = 0;
    std::uint64_t flushes = 0;
    bool stopping = false;
    bool held = false;
    std::thread worker;
};

}  // namespace platform

/*
 * Counts requests and lets a worker thread sync the file once `requested` runs ahead of `durable`.
 * The mutex guards the counters and flags but is released during the disk work, so Request does
 * not wait for a sync. Each change of state is followed by a wake-up, because the worker's waits
 * depend on those fields.
 */
#include "platform/SaveFlusher.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace platform {

SaveFlusher::SaveFlusher(std::filesystem::path savedFile) : file(std::move(savedFile)), worker([this] { Run(); }) {}

SaveFlusher::~SaveFlusher() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void SaveFlusher::Request() {
    {
        std::lock_guard lock(mutex);
        ++requested;
    }
    wake.notify_all();
}

void SaveFlusher::Flush() {
    std::unique_lock lock(mutex);
    if (requested == durable) return;
    FlushUpTo(requested, lock);
    lock.unlock();
    wake.notify_all();
}

std::uint64_t SaveFlusher::Pending() const {
    std::lock_guard lock(mutex);
    return requested - durable;
}

std::uint64_t SaveFlusher::Flushes() const {
    std::lock_guard lock(mutex);
    return flushes;
}

void SaveFlusher::Hold(bool hold) {
    {
        std::lock_guard lock(mutex);
        held = hold;
    }
    wake.notify_all();
}

void SaveFlusher::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || (!held && requested > durable); });
        // Gives more requests time to join this flush; stopping, a hold or a Flush that leaves
        // nothing pending ends the wait early. The state is then checked again, as any of these
        // may have changed it.
        wake.wait_for(lock, kGatherTime, [this] { return stopping || held || requested == durable; });
        if (requested > durable && (stopping || !held)) FlushUpTo(requested, lock);
        if (stopping) return;
    }
}

void SaveFlusher::FlushUpTo(std::uint64_t target, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    // This runs on the worker too, which nothing may leave: an escaping exception would end the game.
    try {
        bool ok = engine::AtomicFile::Sync(file);
        std::error_code error;
        // A removed file cannot be flushed, only its folder; that is what a deletion needs.
        if (!ok && std::filesystem::exists(file, error))
            engine::Log::Warning("Cannot flush the save file {} to disk", file.string());
    } catch (const std::exception& e) {
        engine::Log::Warning("Cannot flush the save file to disk: {}", e.what());
    }
    lock.lock();
    // Requests made during the sync lie above `target` and stay pending. With two flushes
    // overlapping, one for 5 may finish before one for 3, and the maximum keeps `durable` from
    // falling back to 3.
    durable = std::max(durable, target);
    ++flushes;
}

}  // namespace platform

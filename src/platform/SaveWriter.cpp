/*
 * One worker thread runs the writes handed over, and one condition variable serves both
 * directions: new work or stopping wakes the worker, a finished write wakes Wait.
 */
#include "platform/SaveWriter.h"

#include <utility>

namespace platform {

SaveWriter::SaveWriter() : worker([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void SaveWriter::Hand(std::function<void()> write) {
    {
        std::lock_guard lock(mutex);
        waiting = std::move(write);
    }
    wake.notify_all();
}

void SaveWriter::Wait() {
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return !waiting && !writing; });
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || waiting; });
        // Stopping alone ends the loop; a write still waiting runs first.
        if (!waiting) return;
        std::function<void()> write = std::move(waiting);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        waiting = nullptr;
        writing = true;
        lock.unlock();
        write();
        lock.lock();
        writing = false;
        wake.notify_all();
    }
}

}  // namespace platform

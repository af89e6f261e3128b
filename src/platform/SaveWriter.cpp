#include "platform/SaveWriter.h"

#include <utility>

namespace platform {

SaveWriter::SaveWriter(std::function<void(const std::string&)> writeText)
    : write(std::move(writeText)), worker([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void SaveWriter::Hand(std::string text) {
    {
        std::lock_guard lock(mutex);
        waiting = std::move(text);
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
        if (!waiting) return;
        std::string text = std::move(*waiting);
        waiting.reset();
        writing = true;
        lock.unlock();
        write(text);
        lock.lock();
        writing = false;
        wake.notify_all();
    }
}

}  // namespace platform

/*
 * One worker thread drains a locked queue, and a single condition variable signals both new work
 * to the worker and idleness to Wait, so every notification goes to all waiters.
 */
#include "platform/BackgroundJobs.h"

#include <utility>

namespace platform {

BackgroundJobs::BackgroundJobs() : worker([this] { Run(); }) {}

BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void BackgroundJobs::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_all();
}

void BackgroundJobs::Wait() {
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return jobs.empty() && !running; });
}

void BackgroundJobs::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        // Stopping alone does not end the loop; jobs still queued run first.
        if (jobs.empty()) return;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        running = true;
        // The job runs unlocked so Post need not wait for it; running keeps Wait blocked although
        // the queue may already be empty.
        lock.unlock();
        job();
        lock.lock();
        running = false;
        wake.notify_all();
    }
}

}  // namespace platform

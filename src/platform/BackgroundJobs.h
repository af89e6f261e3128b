#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Runs jobs off the main thread, one after another in the order they were posted, so that work whose
// result the game does not wait for (a database write) costs the frame nothing. The queue and the flags
// are the only state shared with the worker.
class BackgroundJobs {
public:
    // Starts the worker.
    BackgroundJobs();
    // Runs every job posted so far, then joins the worker.
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Queues `job` behind those posted before it.
    void Post(std::function<void()> job);
    // Returns once every job posted so far has run; what they wrote is then visible to the caller.
    void Wait();

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool running = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace platform

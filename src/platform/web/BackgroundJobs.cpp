// The page's BackgroundJobs: a page has no threads to spare, so a posted job runs at once, inside the call.
#include "platform/BackgroundJobs.h"

#include <utility>

namespace platform {

BackgroundJobs::BackgroundJobs() = default;

BackgroundJobs::~BackgroundJobs() = default;

void BackgroundJobs::Post(std::function<void()> job) { job(); }

void BackgroundJobs::Wait() {}

void BackgroundJobs::Run() {}

}  // namespace platform

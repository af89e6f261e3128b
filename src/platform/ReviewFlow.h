#pragma once

#include <functional>

namespace platform {

// The store's in-app review prompt, in its two steps: asking whether a prompt may be shown now, then
// showing it. Both answer on the main thread; what the player chose is never reported.
class ReviewFlow {
public:
    virtual ~ReviewFlow() = default;

    // Asks for the right to show a prompt now; `done` learns whether the request succeeded.
    virtual void RequestReview(std::function<void(bool ok)> done) = 0;
    // Shows the prompt after a successful request; `finished` runs once it is gone.
    virtual void LaunchReview(std::function<void()> finished) = 0;
};

}  // namespace platform

#pragma once

#include "platform/HttpsReply.h"

#include <functional>
#include <string>

namespace platform {

// Sends POST requests and hands each reply to its completion on the main thread, in the order the
// requests were posted. The game's is HTTPS; a fuzz run answers from its input instead.
class Poster {
public:
    using Completion = std::function<void(const HttpsReply&)>;

    virtual ~Poster() = default;

    // Sends `body` to `url` with `contentType` once; `done` runs in a later Deliver. A `timeoutSeconds`
    // above 0 shortens this request's time-outs to it.
    virtual void Post(const std::string& url, std::string body, const std::string& contentType, Completion done,
                      double timeoutSeconds = 0.0) = 0;

    // Runs, on the calling (main) thread, the completions of the answered requests that no earlier request
    // still waiting holds back.
    virtual void Deliver() = 0;

    // Requests posted whose completions have not run yet.
    virtual int Pending() const = 0;
};

}  // namespace platform

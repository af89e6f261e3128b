#pragma once

#include "platform/Poster.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

namespace platform {

// POSTs to HTTPS servers off the main thread with libcurl: certificate checks always on, a connect and a
// total time-out, a cap on the reply's size, no redirects and no other scheme. Each exchange's completion
// runs on the main thread in Deliver, in the order the exchanges were posted, so a caller sees its replies
// in the order it asked and never waits on the network.
class HttpsPoster final : public Poster {
public:
    // Largest reply body taken; a longer one ends the exchange as a failure.
    static constexpr std::size_t kMaxReplyBytes = std::size_t{1024} * 1024;

    struct Options {
        double connectTimeoutSeconds = 5.0;
        double timeoutSeconds = 10.0;
        // A PEM file of certificates trusted besides the system's (empty: the system's alone).
        std::string caFile;
    };

    explicit HttpsPoster(Options options);
    // Cuts the exchanges still running short and waits for their workers; their completions never run.
    ~HttpsPoster() override;
    HttpsPoster(const HttpsPoster&) = delete;
    HttpsPoster& operator=(const HttpsPoster&) = delete;

    // Starts POSTing `body` to `url` with `contentType` on a worker; `done` runs in a later Deliver. The
    // request is sent at most once: nothing is retried. A `timeoutSeconds` above 0 shortens this exchange's
    // connect and total time-outs to it.
    void Post(const std::string& url, std::string body, const std::string& contentType, Completion done,
              double timeoutSeconds = 0.0) override;

    // Runs, on the calling (main) thread, the completions of the finished exchanges that no earlier exchange
    // still running holds back.
    void Deliver() override;

    // Exchanges posted whose completions have not run yet.
    int Pending() const override;

    // Whether the oldest pending exchange has finished, so that the next Deliver runs its completion.
    bool Finished() const;

private:
    // One blocking POST on the calling thread with these options (the workers' own transfer).
    static HttpsReply Transfer(const Options& options, const std::string& url, const std::string& body,
                               const std::string& contentType, const std::atomic<bool>& cancelled);

    struct Exchange {
        Options options;
        std::string url;
        std::string body;
        std::string contentType;
        Completion done;
        HttpsReply reply;
        std::atomic<bool> finished = false;
        std::thread worker;
    };

    const Options options;
    std::list<std::unique_ptr<Exchange>> exchanges;
    std::atomic<bool> cancelled = false;
};

}  // namespace platform

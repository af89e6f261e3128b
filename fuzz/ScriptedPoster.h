#pragma once

#include "platform/Poster.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace fuzzing {

// A poster whose replies come from a fuzz input instead of the network: each request waits until the input
// answers it, and completions run in Deliver in the order the requests were posted, as over HTTPS.
class ScriptedPoster final : public platform::Poster {
public:
    // One request as the client sent it, and the reply the input gave it.
    struct Request {
        std::size_t index = 0;
        std::string url;
        std::string body;
        std::optional<platform::HttpsReply> reply;
        Completion done;
    };

    // Sees each request as it is posted.
    std::function<void(const Request&)> onPost;
    // Sees each answered request just before its completion runs, and again just after.
    std::function<void(const Request&)> beforeDelivery;
    std::function<void(const Request&)> afterDelivery;

    void Post(const std::string& url, std::string body, const std::string& contentType, Completion done,
              double timeoutSeconds = 0.0) override;
    void Deliver() override;
    int Pending() const override;

    // The oldest request still without a reply, or null.
    Request* Unanswered();

private:
    std::deque<Request> requests;
    std::size_t posted = 0;
};

}  // namespace fuzzing

#pragma once

#include "rewards/QPAnswer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
class Poster;
struct HttpsReply;
}  // namespace platform

namespace rewards {

// One sealed exchange with the reward service's account host: the request record is sealed under a key and
// wrapped in its envelope, posted once, and the reply is opened under the same key and read as its record,
// or ends as the service's refusal or as a failure with its reason. A new request is its two records, its
// path and one call of Send.
class QPExchange {
public:
    // The content type of every request the game sends the service.
    static constexpr const char* kContentType = "application/json";

    // Exchanges through `poster` with `host` ("https://host:port"; empty: nothing can be sent).
    QPExchange(platform::Poster& poster, std::string host);

    // Sends `request` sealed under `key` to `path`, in an envelope whose id is `id`; `done` later gets the reply
    // opened under that same key and read as a `Reply`. Returns why nothing was sent (no host, an unusable key),
    // and then `done` never runs; nothing once the request is on its way.
    template <typename Reply, typename Request>
    std::optional<std::string> Send(std::string_view path, std::int64_t id, const Request& request,
                                    const std::string& key, std::function<void(const QPAnswer<Reply>&)> done) const {
        return Post(path, id, request.ToJson(), key,
                    [done = std::move(done)](QPAnswer<std::string> opened) { done(Read<Reply>(std::move(opened))); });
    }

    // A reply opened under `key`; on success the record is the reply record's plain text.
    static QPAnswer<std::string> Open(const platform::HttpsReply& reply, const std::string& key);

    // `opened` with its plain text read as a `Reply`; a text of the wrong shape makes it a failure.
    template <typename Reply>
    static QPAnswer<Reply> Read(QPAnswer<std::string> opened) {
        switch (opened.end) {
        case QPEnd::Failed: return QPAnswer<Reply>::Failed(std::move(opened.error));
        case QPEnd::Refused: return QPAnswer<Reply>::Refused(opened.result, std::move(opened.data));
        case QPEnd::Answered: break;
        }
        std::string error;
        auto record = Reply::FromJson(*opened.record, error);
        if (!record) return QPAnswer<Reply>::Failed("the reply's record cannot be read: " + error);
        return QPAnswer<Reply>::Answered(std::move(*record));
    }

private:
    // Seals `record`, wraps and posts it; `opened` gets the reply opened under `key`.
    std::optional<std::string> Post(std::string_view path, std::int64_t id, const std::string& record,
                                    const std::string& key, std::function<void(QPAnswer<std::string>)> opened) const;

    platform::Poster& poster;
    std::string host;
};

}  // namespace rewards

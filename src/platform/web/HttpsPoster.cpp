// The page's HttpsPoster: the browser's fetch instead of libcurl on workers. The browser checks the
// certificate against its own trust (a PEM file of the options has no say there); the answer arrives in a
// later step of the main loop, and Deliver hands the completions over in the order the exchanges started.
#include "platform/HttpsPoster.h"

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace platform {
namespace {

// The fetches still running, by their exchange: a poster that goes first closes them, and their answers
// are never looked at.
std::map<const void*, emscripten_fetch_t*>& Running() {
    static std::map<const void*, emscripten_fetch_t*> running;
    return running;
}

}  // namespace

HttpsPoster::HttpsPoster(Options settings) : options(std::move(settings)) {}

HttpsPoster::~HttpsPoster() {
    cancelled = true;
    for (auto& exchange : exchanges) {
        auto running = Running().find(exchange.get());
        if (running == Running().end()) continue;
        if (running->second != nullptr) emscripten_fetch_close(running->second);
        Running().erase(running);
    }
}

void HttpsPoster::Post(const std::string& url, std::string body, const std::string& contentType, Completion done,
                       double timeoutSeconds) {
    auto exchange = std::make_unique<Exchange>();
    exchange->options = options;
    if (timeoutSeconds > 0.0) exchange->options.timeoutSeconds = std::min(options.timeoutSeconds, timeoutSeconds);
    exchange->url = url;
    exchange->body = std::move(body);
    exchange->contentType = contentType;
    exchange->done = std::move(done);
    Exchange& started = *exchange;
    exchanges.push_back(std::move(exchange));
    if (!url.starts_with("https://")) {
        started.reply = HttpsReply{0, {}, fmt::format("{} is not an https address", url)};
        started.finished = true;
        return;
    }

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "POST");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has one time-out for the whole exchange; the connection's own is part of it.
    attributes.timeoutMSecs = static_cast<unsigned long>(started.options.timeoutSeconds * 1000.0);
    static const char* const kHeaderName = "Content-Type";
    const char* headers[] = {kHeaderName, started.contentType.c_str(), nullptr};
    attributes.requestHeaders = headers;
    attributes.requestData = started.body.data();
    attributes.requestDataSize = started.body.size();
    attributes.userData = &started;
    const auto finish = [](emscripten_fetch_t* fetch) {
        auto* exchange = static_cast<Exchange*>(fetch->userData);
        if (Running().erase(exchange) == 0) return;
        HttpsReply reply;
        reply.status = fetch->status;
        if (fetch->numBytes > kMaxReplyBytes) {
            reply.status = 0;
            reply.error = fmt::format("the reply is larger than {} bytes", kMaxReplyBytes);
        } else {
            reply.body.assign(fetch->data != nullptr ? fetch->data : "", std::size_t(fetch->numBytes));
            if (fetch->status == 0)
                reply.error = "no reply (refused, timed out or an untrusted certificate)";
            else if (fetch->status < 200 || fetch->status > 299)
                reply.error = fmt::format("HTTP status {}", fetch->status);
        }
        exchange->reply = std::move(reply);
        exchange->finished = true;
        emscripten_fetch_close(fetch);
    };
    attributes.onsuccess = finish;
    attributes.onerror = finish;
    // Listed before it starts, in case the browser fails it at once.
    Running()[&started] = nullptr;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
    if (auto running = Running().find(&started); running != Running().end()) running->second = fetch;
}

void HttpsPoster::Deliver() {
    while (!exchanges.empty() && exchanges.front()->finished) {
        std::unique_ptr<Exchange> exchange = std::move(exchanges.front());
        exchanges.pop_front();
        // A completion may post the next exchange; it is queued behind the ones still running.
        exchange->done(exchange->reply);
    }
}

int HttpsPoster::Pending() const { return static_cast<int>(exchanges.size()); }

bool HttpsPoster::Finished() const { return !exchanges.empty() && exchanges.front()->finished; }

}  // namespace platform

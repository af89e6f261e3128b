/*
 * Queues posted requests and completes them strictly in posting order, so an answered request
 * waits behind an older unanswered one.
 */
#include "ScriptedPoster.h"

#include <utility>

namespace fuzzing {

void ScriptedPoster::Post(const std::string& url, std::string body, const std::string&, Completion done, double) {
    requests.push_back(Request{posted++, url, std::move(body), std::nullopt, std::move(done)});
    if (onPost) onPost(requests.back());
}

void ScriptedPoster::Deliver() {
    while (!requests.empty() && requests.front().reply) {
        // Taken off the queue before its completion runs, so a post from inside it can't disturb
        // this request, and Pending no longer counts it.
        Request request = std::move(requests.front());
        requests.pop_front();
        if (beforeDelivery) beforeDelivery(request);
        // A completion may post the next request; it queues behind the ones still waiting.
        request.done(*request.reply);
        if (afterDelivery) afterDelivery(request);
    }
}

int ScriptedPoster::Pending() const { return static_cast<int>(requests.size()); }

ScriptedPoster::Request* ScriptedPoster::Unanswered() {
    for (auto& request : requests)
        if (!request.reply) return &request;
    return nullptr;
}

}  // namespace fuzzing

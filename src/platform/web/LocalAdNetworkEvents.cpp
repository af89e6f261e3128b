// The page's advert network has no thread to raise its events on: an event goes straight into the queue
// that the next DeliverEvents empties on the main loop, so the game sees it at the same frame as on the
// desktop.
#include "platform/LocalAdNetwork.h"

#include <utility>

namespace platform {

void LocalAdNetwork::StartEvents() {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Submit(std::function<void()> event) {
    Post(std::move(event));
    ++submitted;
    ++posted;
}

void LocalAdNetwork::WaitForPosts() {}

void LocalAdNetwork::RunEventThread() {}

}  // namespace platform

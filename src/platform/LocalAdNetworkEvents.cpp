// The advert network's event thread: events go to it and it posts them into the queue DeliverEvents
// empties, as a phone SDK raises its events off the main thread.
#include "platform/LocalAdNetwork.h"

#include <utility>

namespace platform {

void LocalAdNetwork::StartEvents() {
    eventThread = std::thread([this] { RunEventThread(); });
}

LocalAdNetwork::~LocalAdNetwork() {
    {
        std::lock_guard lock(handOffMutex);
        stopping = true;
    }
    handedOff.notify_all();
    eventThread.join();
}

void LocalAdNetwork::Submit(std::function<void()> event) {
    {
        std::lock_guard lock(handOffMutex);
        handOff.push_back(std::move(event));
        ++submitted;
    }
    handedOff.notify_one();
}

void LocalAdNetwork::RunEventThread() {
    std::unique_lock lock(handOffMutex);
    for (;;) {
        handedOff.wait(lock, [this] { return stopping || !handOff.empty(); });
        if (handOff.empty()) return;
        std::function<void()> event = std::move(handOff.front());
        handOff.pop_front();
        lock.unlock();
        Post(std::move(event));
        lock.lock();
        ++posted;
        allPosted.notify_all();
    }
}

void LocalAdNetwork::WaitForPosts() {
    std::unique_lock lock(handOffMutex);
    allPosted.wait(lock, [this] { return posted == submitted; });
}

}  // namespace platform

// Fetching the remote configuration in the page: the browser's fetch, whose answer arrives in a later step
// of the main loop, so that the game never waits on the network.
#include "platform/RemoteConfig.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include <emscripten/fetch.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <set>

namespace platform {
namespace {

constexpr unsigned long kTimeoutMilliseconds = 10000;

// The configurations alive: an answer for one that went before it arrived is dropped.
std::set<const RemoteConfig*>& Live() {
    static std::set<const RemoteConfig*> live;
    return live;
}

}  // namespace

RemoteConfig::~RemoteConfig() { Live().erase(this); }

void RemoteConfig::Fetch() {
    if (url.empty() || fetching) return;
    Live().insert(this);
    fetching = true;
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = kTimeoutMilliseconds;
    attributes.userData = this;
    attributes.onsuccess = [](emscripten_fetch_t* fetch) {
        auto* config = static_cast<RemoteConfig*>(fetch->userData);
        if (Live().count(config) != 0) {
            std::string error;
            std::optional<Values> fetched;
            if (fetch->numBytes > kMaxResponseBytes)
                engine::Log::Warning("Remote configuration not fetched: the answer is larger than {} bytes",
                                     kMaxResponseBytes);
            else if (!(fetched = Parse(std::string_view(fetch->data, std::size_t(fetch->numBytes)), error)))
                engine::Log::Warning("Remote configuration not fetched: {}", error);
            else
                engine::AtomicFile::Write(config->cacheFile, nlohmann::json(*fetched).dump());
            config->fetching = false;
        }
        emscripten_fetch_close(fetch);
    };
    attributes.onerror = [](emscripten_fetch_t* fetch) {
        auto* config = static_cast<RemoteConfig*>(fetch->userData);
        if (Live().count(config) != 0) {
            engine::Log::Warning("Remote configuration not fetched: HTTP status {}", fetch->status);
            config->fetching = false;
        }
        emscripten_fetch_close(fetch);
    };
    emscripten_fetch(&attributes, url.c_str());
}

bool RemoteConfig::Fetching() const { return fetching; }

// A page cannot block on the network; the answer lands in a later step of the main loop.
void RemoteConfig::WaitForFetch() {}

void RemoteConfig::Run() {}

}  // namespace platform

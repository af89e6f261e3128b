// Fetching the remote configuration: libcurl on a worker thread, so that the game never waits on the network.
#include "platform/RemoteConfig.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/CurlLibrary.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <exception>
#include <utility>

namespace platform {
namespace {

// Appends a chunk of the response; refusing a chunk past the size cap makes curl stop with a write error.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<std::string*>(user);
    std::size_t bytes = size * count;
    if (body.size() + bytes > RemoteConfig::kMaxResponseBytes) return 0;
    body.append(data, bytes);
    return bytes;
}

// Stops the transfer once the client is going away; libcurl asks at least once a second, stalled or not.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Downloads `url` into `body` unless `stopping` is set meanwhile; false, with the reason in `error`, on any failure.
bool Download(const std::string& url, std::string& body, std::string& error, const std::atomic<bool>& stopping) {
    const CurlLibrary::Calls* curl = CurlLibrary::Open();
    CURL* handle = curl ? curl->easyInit() : nullptr;
    if (!handle) {
        error = "libcurl could not start a transfer";
        return false;
    }
    const std::unique_ptr<CURL, void (*)(CURL*)> transfer(handle, curl->easyCleanup);
    char message[CURL_ERROR_SIZE] = {};
    curl->setText(handle, CURLOPT_URL, url.c_str());
    // Only HTTPS reaches the network; file:// lets the tests serve a response from disk.
    curl->setText(handle, CURLOPT_PROTOCOLS_STR, "https,file");
    curl->setLong(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->setLong(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->setLong(handle, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl->setLong(handle, CURLOPT_TIMEOUT_MS, 10000L);
    // Signals cannot interrupt name lookups on a worker thread; the time-outs still hold without them.
    curl->setLong(handle, CURLOPT_NOSIGNAL, 1L);
    curl->setLong(handle, CURLOPT_FAILONERROR, 1L);
    curl->setOffset(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(RemoteConfig::kMaxResponseBytes));
    curl->setWriteFunction(handle, &Append);
    curl->setPointer(handle, CURLOPT_WRITEDATA, &body);
    curl->setPointer(handle, CURLOPT_ERRORBUFFER, message);
    curl->setLong(handle, CURLOPT_NOPROGRESS, 0L);
    curl->setProgressFunction(handle, &Progress);
    curl->setPointer(handle, CURLOPT_XFERINFODATA, &stopping);
    CURLcode result = curl->easyPerform(handle);
    if (result == CURLE_OK) return true;
    if (result == CURLE_WRITE_ERROR || result == CURLE_FILESIZE_EXCEEDED)
        error = fmt::format("the response is larger than {} bytes", RemoteConfig::kMaxResponseBytes);
    else
        error = message[0] != '\0' ? message : curl->easyStrerror(result);
    return false;
}

}  // namespace

RemoteConfig::~RemoteConfig() {
    stopping = true;
    WaitForFetch();
}

void RemoteConfig::Fetch() {
    if (url.empty() || fetching) return;
    // Reaps the finished worker of an earlier fetch before its handle is reused.
    WaitForFetch();
    fetching = true;
    worker = std::thread(&RemoteConfig::Run, this);
}

bool RemoteConfig::Fetching() const { return fetching; }

void RemoteConfig::WaitForFetch() {
    if (worker.joinable()) worker.join();
}

void RemoteConfig::Run() {
    // Nothing may leave a worker thread: an escaping exception would end the whole game.
    try {
        std::string body;
        std::string error;
        std::optional<Values> fetched;
        if (!Download(url, body, error, stopping) || !(fetched = Parse(body, error))) {
            if (!stopping) engine::Log::Warning("Remote configuration not fetched: {}", error);
        } else {
            engine::AtomicFile::Write(cacheFile, nlohmann::json(*fetched).dump());
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("Remote configuration not fetched: {}", e.what());
    }
    fetching = false;
}

}  // namespace platform

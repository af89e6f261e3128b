#include "platform/RemoteConfig.h"

#include "engine/AtomicFile.h"
#include "engine/JsonInt.h"
#include "engine/Log.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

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
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        error = "libcurl could not start a transfer";
        return false;
    }
    char message[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Only HTTPS reaches the network; file:// lets the tests serve a response from disk.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https,file");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 10000L);
    // Signals cannot interrupt name lookups on a worker thread; the time-outs still hold without them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(RemoteConfig::kMaxResponseBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stopping);
    CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_OK) return true;
    if (result == CURLE_WRITE_ERROR || result == CURLE_FILESIZE_EXCEEDED)
        error = fmt::format("the response is larger than {} bytes", RemoteConfig::kMaxResponseBytes);
    else
        error = message[0] != '\0' ? message : curl_easy_strerror(result);
    return false;
}

// Moves the cache that earlier versions kept in the data folder to `cache`, unless a newer one is there;
// a cache that cannot be moved is dropped, since the next fetch makes it again.
void MoveOldCache(const std::filesystem::path& old, const std::filesystem::path& cache) {
    std::error_code error;
    if (old == cache || !std::filesystem::exists(old, error)) return;
    if (!std::filesystem::exists(cache, error)) {
        std::filesystem::create_directories(cache.parent_path(), error);
        std::filesystem::rename(old, cache, error);
        // Another file system: copy, then drop the old one below.
        if (error) std::filesystem::copy_file(old, cache, error);
    }
    std::filesystem::remove(old, error);
}

}  // namespace

std::unique_ptr<RemoteConfig> RemoteConfig::FromSettings() {
    const auto cache = Paths::CacheFolder() / "remote-config.json";
    MoveOldCache(Paths::DataFolder() / "remote-config.json", cache);
    return std::make_unique<RemoteConfig>(cache, Settings::GetString("remoteConfig.url"));
}

RemoteConfig::RemoteConfig(std::filesystem::path cachePath, std::string address)
    : cacheFile(std::move(cachePath)), url(std::move(address)), values(url.empty() ? Values{} : ReadCache(cacheFile)) {}

RemoteConfig::~RemoteConfig() {
    stopping = true;
    WaitForFetch();
}

std::optional<RemoteConfig::Values> RemoteConfig::Parse(std::string_view text, std::string& error) {
    // Without exceptions the parser reports every failure (bad syntax, numbers out of range, invalid UTF-8)
    // as a discarded document.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "parse error: not readable JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Values read;
    for (const auto& [key, value] : document.items())
        if (auto number = engine::JsonInt::From(value)) read[key] = *number;
    return read;
}

RemoteConfig::Values RemoteConfig::ReadCache(const std::filesystem::path& path) {
    auto text = engine::AtomicFile::Read(path);
    if (!text) return {};
    std::string error;
    auto read = Parse(*text, error);
    if (!read) {
        engine::Log::Warning("Remote configuration cache {} is damaged ({}); using defaults", path.string(), error);
        return {};
    }
    return std::move(*read);
}

void RemoteConfig::Fetch() {
    if (url.empty() || fetching) return;
    // Reaps the finished worker of an earlier fetch before its handle is reused.
    WaitForFetch();
    // libcurl's global setup, once and on the main thread, before any worker starts a transfer.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        engine::Log::Warning("Remote configuration not fetched: {}", curl_easy_strerror(initialised));
        return;
    }
    fetching = true;
    worker = std::thread(&RemoteConfig::Run, this);
}

int RemoteConfig::GetInt(const std::string& key, int fallback) const {
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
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

#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// Integer settings the studio changes without a release. The values held by a run are the ones cached by
// an earlier run's fetch and never change while it runs, because the game reads them once at start; a
// fetch only refreshes the cache for the next start. No URL means no values at all. A background fetch
// touches only the cache file, so every method but the destructor is for the main thread alone.
class RemoteConfig {
public:
    // Largest response accepted; a remote configuration is a handful of keys.
    static constexpr std::size_t kMaxResponseBytes = std::size_t{64} * 1024;

    using Values = std::map<std::string, int, std::less<>>;

    // The client for the "remoteConfig.url" setting, cached in the cache folder (a cache that earlier
    // versions kept in the data folder is moved there first).
    static std::unique_ptr<RemoteConfig> FromSettings();

    // The integer members of a configuration's text (members of other kinds, or out of int's range, are
    // skipped); nothing, with the reason in `error`, when the text is not a JSON object.
    static std::optional<Values> Parse(std::string_view text, std::string& error);

    // Reads the values cached at `cachePath` (a JSON object; members that are not integers are skipped);
    // a damaged cache is reported once and gives no values. With an empty `address` nothing is read.
    RemoteConfig(std::filesystem::path cachePath, std::string address);
    // Cancels a fetch still running and waits for it (within about a second, however stalled the
    // connection), so it never outlives the object nor holds up quitting.
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Starts downloading the configuration in the background unless there is no URL or a fetch is
    // already running; a good response replaces the cache file, any failure is reported once and leaves it.
    void Fetch();

    // The value held for `key`, or `fallback`.
    int GetInt(const std::string& key, int fallback) const;

    // Whether a fetch started by Fetch has not finished yet.
    bool Fetching() const;

    // Returns once no fetch is running (tests and shutdown).
    void WaitForFetch();

private:
    static Values ReadCache(const std::filesystem::path& path);
    // The worker: downloads, checks and caches one response.
    void Run();

    const std::filesystem::path cacheFile;
    const std::string url;
    const Values values;
    std::atomic<bool> fetching = false;
    // Set when the object goes away: a running download stops at libcurl's next progress call.
    std::atomic<bool> stopping = false;
    std::thread worker;
};

}  // namespace platform

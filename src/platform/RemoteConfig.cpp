#include "platform/RemoteConfig.h"

#include "engine/AtomicFile.h"
#include "engine/JsonInt.h"
#include "engine/Log.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform {
namespace {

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

int RemoteConfig::GetInt(const std::string& key, int fallback) const {
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

}  // namespace platform

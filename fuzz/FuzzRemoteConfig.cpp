#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "ReferenceInt.h"
#include "ScratchFolder.h"

#include "platform/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace fuzzing {
namespace {

constexpr int kFallbacks[2] = {-7, 7};

// What the configuration holds for each key, with two fallbacks so a missing value shows as a difference.
std::vector<std::pair<int, int>> ReadAll(const platform::RemoteConfig& config, const std::vector<std::string>& keys) {
    std::vector<std::pair<int, int>> reads;
    for (const auto& key : keys)
        reads.emplace_back(config.GetInt(key, kFallbacks[0]), config.GetInt(key, kFallbacks[1]));
    return reads;
}

}  // namespace

int FuzzRemoteConfig(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = FuzzInput::Text(data, size);
    const auto keys = FuzzInput::TopLevelKeys(bytes);
    const auto& folder = ScratchFolder::Fresh();
    const auto cache = folder / "remote-config.json";
    const auto response = folder / "response.json";
    FuzzInput::Write(cache, bytes);
    FuzzInput::Write(response, bytes);
    const std::string url = "file://" + response.string();

    // The reader keeps exactly the members a reference reading of the same text finds to be ints.
    std::string error;
    const auto parsed = platform::RemoteConfig::Parse(bytes, error);
    const auto document = nlohmann::json::parse(bytes, nullptr, false);
    FuzzCheck::That(parsed.has_value() == document.is_object(), "the reader takes exactly the JSON objects");
    if (parsed) {
        platform::RemoteConfig::Values expected;
        for (const auto& [key, value] : document.items())
            if (auto number = ReferenceInt::Of(value)) expected[key] = *number;
        FuzzCheck::That(*parsed == expected, "the reader keeps exactly the members that are integers in int's range");
    }

    platform::RemoteConfig cached(cache, url);
    const auto read = ReadAll(cached, keys);
    const auto held = parsed.value_or(platform::RemoteConfig::Values{});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto found = held.find(keys[i]);
        const auto want =
            found == held.end() ? std::pair{kFallbacks[0], kFallbacks[1]} : std::pair{found->second, found->second};
        FuzzCheck::That(read[i] == want, "the cache gives what the reader reads from its text");
    }

    // A fetch of the same text either caches what it read or leaves the cache: the next start reads the same.
    cached.Fetch();
    cached.WaitForFetch();
    const platform::RemoteConfig next(cache, url);
    FuzzCheck::That(ReadAll(next, keys) == read, "a fetched configuration reads as the same text cached");
    return 0;
}

}  // namespace fuzzing

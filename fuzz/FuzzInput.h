#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// What the fuzz entries make of their input bytes: the bytes as a file, and the keys to ask the loaded
// store for. The keys come from reading the bytes as JSON independently of the loader, so that the values
// a loader kept can be looked up without a way to list them.
class FuzzInput {
public:
    // Most keys taken from one input; enough for any store the game writes, and a bound on the work.
    static constexpr std::size_t kMaxKeys = 64;
    // Deepest group a dotted settings key is taken from.
    static constexpr int kMaxDepth = 8;

    // The bytes as text, unchanged.
    static std::string_view Text(const std::uint8_t* data, std::size_t size);

    // Writes `bytes` as the whole of `file`.
    static void Write(const std::filesystem::path& file, std::string_view bytes);

    // The member names of `text` read as a JSON object (none when it is not one), without `except`.
    static std::vector<std::string> TopLevelKeys(std::string_view text, std::string_view except = {});

    // The dotted paths ("store.page") to every member of `text` read as a JSON object whose path is made of
    // names of letters, digits, '_' and '-' only, like the keys the game asks settings for.
    static std::vector<std::string> DottedKeys(std::string_view text);
};

}  // namespace fuzzing

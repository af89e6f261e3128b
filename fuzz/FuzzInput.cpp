/*
 * Turns raw fuzz bytes into what the entries work with: a text view, a file on disk, and key names
 * found by reading the bytes as JSON. Text that does not parse yields no keys rather than an
 * exception.
 */
#include "FuzzInput.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace fuzzing {
namespace {

nlohmann::json ReadJson(std::string_view text) {
    // No callback, no exceptions, comments ignored: malformed text comes back as a discarded
    // value, which is_object() refuses.
    return nlohmann::json::parse(text, nullptr, false, true);
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void CollectDotted(const nlohmann::json& group, const std::string& prefix, int depth, std::vector<std::string>& keys) {
    for (const auto& [name, value] : group.items()) {
        // The list is shared by the whole recursion, so the limit holds for all groups together.
        if (keys.size() >= FuzzInput::kMaxKeys) return;
        // A skipped name takes its whole group with it, since a dot inside a name would make the
        // joined path ambiguous.
        if (!IsPlainName(name)) continue;
        std::string key = prefix.empty() ? name : prefix + "." + name;
        keys.push_back(key);
        // Top-level names have depth 1, so the longest path holds eight names.
        if (value.is_object() && depth < FuzzInput::kMaxDepth) CollectDotted(value, key, depth + 1, keys);
    }
}

}  // namespace

std::string_view FuzzInput::Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void FuzzInput::Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A file that did not open leaves the stream failed too, so this covers it.
    if (!out) throw std::runtime_error("Cannot write the fuzz input to " + file.string());
}

std::vector<std::string> FuzzInput::TopLevelKeys(std::string_view text, std::string_view except) {
    std::vector<std::string> keys;
    const auto document = ReadJson(text);
    if (!document.is_object()) return keys;
    for (const auto& [name, value] : document.items()) {
        if (keys.size() >= kMaxKeys) break;
        if (name != except) keys.push_back(name);
    }
    return keys;
}

std::vector<std::string> FuzzInput::DottedKeys(std::string_view text) {
    std::vector<std::string> keys;
    const auto document = ReadJson(text);
    if (document.is_object()) CollectDotted(document, "", 1, keys);
    return keys;
}

}  // namespace fuzzing

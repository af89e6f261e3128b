#include "platform/Settings.h"

#include "Version.h"
#include "engine/AtomicFile.h"
#include "engine/JsonInt.h"
#include "engine/Log.h"

#include <algorithm>

namespace platform {
namespace {

// Whether `value` may replace `current`: a layer changes values, never their kind, so code reading a
// setting as a number, a text or a group always finds one. A whole number stands for a fraction, a whole
// number replacing one must fit an int (as it is read), and a missing or null value takes anything.
bool SameKind(const nlohmann::json& current, const nlohmann::json& value) {
    if (current.is_null()) return true;
    if (current.is_number_integer()) return engine::JsonInt::From(value).has_value();
    if (current.is_number_float()) return value.is_number();
    return current.type() == value.type();
}

// Moves the members of `layer` into `base`, a group into the group it replaces; the dotted names of the
// members refused for their kind go to `refused`. The depth is bounded by the parse, as is this recursion.
void Overlay(nlohmann::json& base, nlohmann::json& layer, const std::string& prefix,
             std::vector<std::string>& refused) {
    for (auto& [key, value] : layer.items()) {
        std::string name = prefix.empty() ? key : prefix + "." + key;
        auto found = base.find(key);
        if (found == base.end()) {
            base[key] = std::move(value);
        } else if (!SameKind(*found, value)) {
            refused.push_back(std::move(name));
        } else if (value.is_object()) {
            Overlay(*found, value, name, refused);
        } else {
            *found = std::move(value);
        }
    }
}

nlohmann::json::json_pointer Pointer(const std::string& key) {
    std::string path;
    for (char c : key) path += c == '.' ? '/' : c;
    return nlohmann::json::json_pointer("/" + path);
}

}  // namespace

void Settings::Load(const std::vector<std::filesystem::path>& layers) {
    values = nlohmann::json::object();
    for (const auto& file : layers)
        if (auto text = engine::AtomicFile::Read(file)) AddLayer(*text, file.string());
}

bool Settings::AddLayer(std::string_view text, const std::string& source) {
    int depth = 0;
    auto deepest = [&depth](int at, nlohmann::json::parse_event_t, nlohmann::json&) {
        depth = std::max(depth, at);
        return true;
    };
    // Without exceptions the parser reports every failure (bad syntax, numbers out of range, invalid UTF-8)
    // as a discarded document.
    auto parsed = nlohmann::json::parse(text, deepest, false, true);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning("Settings file {} is not a JSON object; it is ignored", source);
        return false;
    }
    if (depth > kMaxDepth) {
        engine::Log::Warning("Settings file {} is nested more than {} levels deep; it is ignored", source, kMaxDepth);
        return false;
    }
    std::vector<std::string> refused;
    Overlay(values, parsed, "", refused);
    if (!refused.empty())
        engine::Log::Warning("Settings file {}: {} ignored, being of another kind than the value they would replace",
                             source, fmt::join(refused, ", "));
    return true;
}

std::filesystem::path Settings::DefaultFile() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return DefaultFileFor(error ? std::filesystem::path() : exe);
}

std::filesystem::path Settings::DefaultFileFor(const std::filesystem::path& program) {
    const std::filesystem::path relative = std::filesystem::path("share") / "sixfold" / "default.json";
    std::error_code error;
    if (!program.empty()) {
        for (const auto& folder : {program.parent_path(), program.parent_path().parent_path()}) {
            auto candidate = folder / relative;
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return std::filesystem::path(sixfold::kDataDir) / "default.json";
}

const nlohmann::json* Settings::Find(const std::string& key) {
    auto pointer = Pointer(key);
    return values.contains(pointer) ? &values.at(pointer) : nullptr;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    const auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
    const auto* v = Find(key);
    return v ? engine::JsonInt::From(*v).value_or(fallback) : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) {
    const auto* v = Find(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    const auto* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void Settings::Set(const std::string& key, nlohmann::json value) { values[Pointer(key)] = std::move(value); }

}  // namespace platform

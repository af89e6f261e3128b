#include "platform/Settings.h"

#include "Version.h"
#include "engine/AtomicFile.h"
#include "engine/JsonInt.h"
#include "engine/Log.h"
#include "platform/SettingsTable.h"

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
// members refused for their kind go to `refused`. The depth is bounded by the depth check, as is this recursion.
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

// What a layer's check found, each part a list of dotted keys (with values where they help).
struct Findings {
    std::vector<std::string> unknown;
    std::vector<std::string> refused;
    std::vector<std::string> clamped;
};

// Checks every value of `layer` against the table of settings: unknown keys are noted and kept (a typo shows in
// the warning), values of the wrong kind are noted and dropped, numbers outside their range are brought to its
// nearest end, and a serial given as a whole number becomes the decimal text the game reads. Each member is
// visited once, so a file of any breadth is checked in one pass.
void CheckLayer(nlohmann::json& layer, const std::string& prefix, Findings& findings) {
    std::vector<std::string> dropped;
    for (auto& [key, value] : layer.items()) {
        const std::string name = prefix.empty() ? key : prefix + "." + key;
        const SettingsTable::Entry* entry = SettingsTable::Find(name);
        const bool group = !entry && SettingsTable::IsGroup(name);
        if (!entry && value.is_object()) {
            CheckLayer(value, name, findings);
            continue;
        }
        if (group) {
            findings.refused.push_back(fmt::format("{} (a group is wanted)", name));
            dropped.push_back(key);
            continue;
        }
        if (!entry) {
            findings.unknown.push_back(name);
            continue;
        }
        if (!SettingsTable::Fits(*entry, value)) {
            findings.refused.push_back(fmt::format("{} (a {} is wanted)", name, SettingsTable::KindName(entry->kind)));
            dropped.push_back(key);
            continue;
        }
        if (entry->kind == SettingsTable::Kind::Serial && value.is_number_integer()) {
            value = value.dump();
            continue;
        }
        if (entry->kind != SettingsTable::Kind::Integer && entry->kind != SettingsTable::Kind::Number) continue;
        const double number = value.get<double>();
        const double kept = std::clamp(number, entry->low, entry->high);
        if (kept == number) continue;
        findings.clamped.push_back(fmt::format("{} {:g} to {:g}", name, number, kept));
        if (entry->kind == SettingsTable::Kind::Integer)
            value = int(kept);
        else
            value = kept;
    }
    for (const std::string& key : dropped) layer.erase(key);
}

// The keys of a finding for a warning: a file of thousands of typos gets a line, not a page.
std::string Listed(const std::vector<std::string>& keys) {
    constexpr std::size_t kShown = 10;
    if (keys.size() <= kShown) return fmt::format("{}", fmt::join(keys, ", "));
    return fmt::format("{} and {} more", fmt::join(keys.begin(), keys.begin() + kShown, ", "), keys.size() - kShown);
}

// Measures how many groups each value of a text lies inside while reading it, and stops the reading at the
// first value inside more than the limit, before anything is built of it.
class DepthCheck : public nlohmann::json::json_sax_t {
public:
    explicit DepthCheck(int deepest) : limit(deepest) {}
    bool TooDeep() const { return tooDeep; }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Value() {
        tooDeep = depth > limit;
        return !tooDeep;
    }
    bool Enter() {
        const bool fits = Value();
        ++depth;
        return fits;
    }
    bool Leave() {
        --depth;
        return true;
    }
    const int limit;
    // The groups open around the value being read.
    int depth = 0;
    bool tooDeep = false;
};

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
    // The depth is checked first, in a pass that builds nothing, so a deep text never becomes a deep tree.
    DepthCheck depth(kMaxDepth);
    nlohmann::json::sax_parse(text, &depth, nlohmann::json::input_format_t::json, true, true);
    if (depth.TooDeep()) {
        engine::Log::Warning("Settings file {} is nested more than {} levels deep; it is ignored", source, kMaxDepth);
        return false;
    }
    // Without exceptions the parser reports every failure (bad syntax, numbers out of range, invalid UTF-8)
    // as a discarded document.
    auto parsed = nlohmann::json::parse(text, nullptr, false, true);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning("Settings file {} is not a JSON object; it is ignored", source);
        return false;
    }
    Findings findings;
    CheckLayer(parsed, "", findings);
    if (!findings.unknown.empty())
        engine::Log::Warning("Settings file {}: unknown {} kept but never read (see sixfold --settings-help)", source,
                             Listed(findings.unknown));
    if (!findings.refused.empty())
        engine::Log::Warning("Settings file {}: {} ignored, being of the wrong kind", source,
                             Listed(findings.refused));
    if (!findings.clamped.empty())
        engine::Log::Warning("Settings file {}: out of range, brought within it: {}", source,
                             Listed(findings.clamped));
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

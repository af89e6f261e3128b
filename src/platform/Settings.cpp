#include "platform/Settings.h"

#include "Version.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"


namespace platform {
namespace {

void Overlay(nlohmann::json& base, const nlohmann::json& layer) {
    for (auto& [key, value] : layer.items()) {
        if (value.is_object() && base.contains(key) && base[key].is_object())
            Overlay(base[key], value);
        else
            base[key] = value;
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
    for (const auto& file : layers) {
        auto text = engine::AtomicFile::Read(file);
        if (!text) continue;
        auto parsed = nlohmann::json::parse(*text, nullptr, false, true);
        if (parsed.is_discarded() || !parsed.is_object()) {
            engine::Log::Warning("Settings file {} is not a JSON object; it is ignored", file.string());
            continue;
        }
        Overlay(values, parsed);
    }
}

std::filesystem::path Settings::DefaultFile() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto installed = exe.parent_path().parent_path() / "share" / "sixfold" / "default.json";
        if (std::filesystem::exists(installed, error)) return installed;
    }
    return std::filesystem::path(sixfold::kSourceDir) / "settings" / "default.json";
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
    return v && v->is_number_integer() ? v->get<int>() : fallback;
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

#include "engine/Prefs.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

struct Prefs::Store {
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
};

Prefs::Store& Prefs::Get() {
    static Store store;
    return store;
}

void Prefs::Open(const std::filesystem::path& file) {
    Store& store = Get();
    store.file = file;
    store.values = nlohmann::json::object();
    auto text = AtomicFile::Read(file);
    if (!text) return;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        auto aside = AtomicFile::MoveAside(file);
        Log::Warning("Preferences file {} is damaged; kept as {}, starting with defaults", file.string(),
                     aside.string());
        return;
    }
    // Keep only values of the kinds the store knows; anything else in the file is ignored.
    for (auto& [key, value] : parsed.items())
        if (value.is_number() || value.is_string()) store.values[key] = value;
}

void Prefs::Close() {
    Store& store = Get();
    store.file.clear();
    store.values = nlohmann::json::object();
}

bool Prefs::HasKey(const std::string& key) { return Get().values.contains(key); }

int Prefs::GetInt(const std::string& key, int fallback) {
    const auto& values = Get().values;
    auto it = values.find(key);
    return it != values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    const auto& values = Get().values;
    auto it = values.find(key);
    return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    const auto& values = Get().values;
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Prefs::SetInt(const std::string& key, int value) { Get().values[key] = value; }

void Prefs::SetFloat(const std::string& key, float value) { Get().values[key] = double(value); }

void Prefs::SetString(const std::string& key, const std::string& value) { Get().values[key] = value; }

void Prefs::DeleteKey(const std::string& key) { Get().values.erase(key); }

void Prefs::DeleteAll() { Get().values = nlohmann::json::object(); }

bool Prefs::Save() {
    Store& store = Get();
    if (store.file.empty()) {
        Log::Warning("Preferences not saved: no file was opened");
        return false;
    }
    return AtomicFile::Write(store.file, store.values.dump(2), true);
}

}  // namespace engine

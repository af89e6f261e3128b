/*
 * Keeps one process-wide set of preferences in memory as a JSON object and exchanges it with a
 * file. Open reads the text and hands it to Load, which fills the store; the getters and setters
 * then work on memory alone, and changes reach the disk when Save runs. Every method goes through
 * the store behind Get, so opening another file replaces the values for all callers.
 */
#include "engine/Prefs.h"

#include "engine/AtomicFile.h"
#include "engine/JsonInt.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

struct Prefs::Store {
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
    // True from a failed save until the next one that succeeds; only the first failure is reported.
    bool failing = false;
};

Prefs::Store& Prefs::Get() {
    static Store store;
    return store;
}

void Prefs::Open(const std::filesystem::path& file) {
    Store& store = Get();
    store.file = file;
    store.failing = false;
    store.values = nlohmann::json::object();
    // When Read yields no text, the store stays empty and no warning is given. Text that Load
    // rejects is moved aside, so the next Save writes a new file in its place instead of
    // overwriting it.
    auto text = AtomicFile::Read(file);
    if (!text || Load(*text, file.string())) return;
    auto aside = AtomicFile::MoveAside(file);
    Log::Warning("Preferences file {} is damaged; kept as {}, starting with defaults", file.string(), aside.string());
}

bool Prefs::Load(std::string_view text, const std::string& source) {
    Store& store = Get();
    store.values = nlohmann::json::object();
    // Without exceptions the parser reports every failure (bad syntax, numbers out of range, invalid UTF-8)
    // as a discarded document.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    int ignored = 0;
    for (auto& [key, value] : parsed.items()) {
        // Booleans, nulls, arrays and nested objects are counted, not stored. Moving the value out
        // is fine because the parsed document is discarded at the end of this method.
        if (value.is_number() || value.is_string())
            store.values[key] = std::move(value);
        else
            ++ignored;
    }
    if (ignored > 0)
        Log::Warning("Preferences file {}: {} values that are neither numbers nor texts are ignored", source, ignored);
    return true;
}

void Prefs::Close() {
    Store& store = Get();
    // With the path cleared, a later Save returns false instead of writing the emptied store over
    // the old file.
    store.file.clear();
    store.failing = false;
    store.values = nlohmann::json::object();
}

bool Prefs::HasKey(const std::string& key) { return Get().values.contains(key); }

int Prefs::GetInt(const std::string& key, int fallback) {
    const auto& values = Get().values;
    auto it = values.find(key);
    return it != values.end() ? JsonInt::From(*it).value_or(fallback) : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    const auto& values = Get().values;
    auto it = values.find(key);
    if (it == values.end() || !it->is_number()) return fallback;
    double number = it->get<double>();
    // The range is checked before narrowing, since converting a double beyond float's range is
    // undefined. A stored 1e39 therefore gives the fallback.
    return std::abs(number) <= double(std::numeric_limits<float>::max()) ? float(number) : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    const auto& values = Get().values;
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Prefs::SetInt(const std::string& key, int value) { Get().values[key] = value; }

// Widening to double is exact, so GetFloat returns the same finite float.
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
    // Texts may come from outside (a service's reply) with bytes that are not UTF-8, which JSON cannot hold;
    // they are written as U+FFFD instead of failing every later save.
    std::string text = store.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    if (!AtomicFile::Write(store.file, text, true, error)) {
        // With three failed saves in a row only the first one warns; a success clears the flag, so
        // the next failure warns again.
        if (!store.failing)
            Log::Warning("Preferences are not saved until {} can be written again: {}", store.file.string(), error);
        store.failing = true;
        return false;
    }
    store.failing = false;
    return true;
}

}  // namespace engine

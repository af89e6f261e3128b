#include "platform/SaveStore.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/Paths.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace platform {
namespace {

// The "type" of each entry in the file, in the order of SaveStore::Value's alternatives.
constexpr std::array<std::string_view, 5> kTypeNames = {"int", "float", "bool", "bools", "ints"};

std::optional<int> ParseInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= std::uint64_t(std::numeric_limits<int>::max())) return int(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return int(number);
    }
    return std::nullopt;
}

std::optional<SaveStore::Value> ParseValue(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string())
        return std::nullopt;
    const std::string& type = entry["type"].get_ref<const std::string&>();
    const nlohmann::json& value = entry["value"];
    if (type == kTypeNames[0]) return ParseInt(value);
    if (type == kTypeNames[1]) {
        if (!value.is_number()) return std::nullopt;
        double number = value.get<double>();
        if (!std::isfinite(number) || std::abs(number) > double(std::numeric_limits<float>::max()))
            return std::nullopt;
        return float(number);
    }
    if (type == kTypeNames[2]) {
        if (!value.is_boolean()) return std::nullopt;
        return value.get<bool>();
    }
    if (!value.is_array()) return std::nullopt;
    if (type == kTypeNames[3]) {
        std::vector<bool> flags;
        for (const auto& element : value) {
            if (!element.is_boolean()) return std::nullopt;
            flags.push_back(element.get<bool>());
        }
        return flags;
    }
    if (type == kTypeNames[4]) {
        std::vector<int> numbers;
        for (const auto& element : value) {
            auto number = ParseInt(element);
            if (!number) return std::nullopt;
            numbers.push_back(*number);
        }
        return numbers;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path SaveStore::DefaultFile() { return Paths::DataFolder() / "save.dat"; }

std::unique_ptr<SaveStore> SaveStore::OpenEncrypted(const std::filesystem::path& file, const std::string& password) {
    std::unique_ptr<SaveStore> store(new SaveStore(file));
    store->ReadFile(&password);
    return store;
}

std::unique_ptr<SaveStore> SaveStore::OpenPlain(const std::filesystem::path& file) {
    std::unique_ptr<SaveStore> store(new SaveStore(file));
    store->ReadFile(nullptr);
    return store;
}

SaveStore::SaveStore(std::filesystem::path savedFile) : file(savedFile), flusher(std::move(savedFile)) {}

void SaveStore::ReadFile(const std::string* password) {
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) {
        if (password) cipher = SaveCipher::ForNewFile(*password);
        return;
    }
    std::string reason = "it cannot be read";
    if (auto bytes = engine::AtomicFile::Read(file)) {
        if (!password) {
            if (Parse(*bytes, reason)) return;
        } else if (auto opened = SaveCipher::OpenFile(*password, *bytes, reason)) {
            if (Parse(opened->second, reason)) {
                cipher = opened->first;
                return;
            }
        }
    }
    values.clear();
    if (password) cipher = SaveCipher::ForNewFile(*password);
    auto aside = engine::AtomicFile::MoveAside(file);
    if (aside.empty()) {
        writable = false;
        engine::Log::Warning("Save file {} is unusable ({}) and cannot be kept aside; nothing is saved this run",
                             file.string(), reason);
        return;
    }
    engine::Log::Warning("Save file {} is unusable ({}); kept as {}, starting with defaults", file.string(), reason,
                         aside.string());
}

bool SaveStore::Parse(std::string_view text, std::string& error) {
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a save file";
        return false;
    }
    for (const auto& [key, entry] : document.items()) {
        auto value = ParseValue(entry);
        if (!value) {
            error = "an entry is not a typed value";
            return false;
        }
        values.insert_or_assign(key, std::move(*value));
    }
    return true;
}

std::string SaveStore::Serialize() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        document[key] = {{"type", kTypeNames[value.index()]},
                         {"value", std::visit([](const auto& v) { return nlohmann::json(v); }, value)}};
    }
    return document.dump();
}

bool SaveStore::KeyExists(std::string_view key) const { return values.find(key) != values.end(); }

template <typename T> T SaveStore::Find(std::string_view key, const T& fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

int SaveStore::LoadInt(std::string_view key, int fallback) const { return Find(key, fallback); }

float SaveStore::LoadFloat(std::string_view key, float fallback) const { return Find(key, fallback); }

bool SaveStore::LoadBool(std::string_view key, bool fallback) const { return Find(key, fallback); }

std::vector<bool> SaveStore::LoadBools(std::string_view key, const std::vector<bool>& fallback) const {
    return Find(key, fallback);
}

std::vector<int> SaveStore::LoadInts(std::string_view key, const std::vector<int>& fallback) const {
    return Find(key, fallback);
}

bool SaveStore::Save(std::string_view key, int value) { return Put(key, value); }

bool SaveStore::Save(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        engine::Log::Warning("Not saved: the value of {} is not a finite number", key);
        return false;
    }
    return Put(key, value);
}

bool SaveStore::Save(std::string_view key, bool value) { return Put(key, value); }

bool SaveStore::Save(std::string_view key, std::vector<bool> value) { return Put(key, std::move(value)); }

bool SaveStore::Save(std::string_view key, std::vector<int> value) { return Put(key, std::move(value)); }

bool SaveStore::Put(std::string_view key, Value value) {
    values.insert_or_assign(std::string(key), std::move(value));
    if (!writable) return false;
    std::string text = Serialize();
    std::optional<std::string> bytes = cipher ? cipher->Seal(text) : std::optional(std::move(text));
    if (!bytes) {
        engine::Log::Warning("Cannot seal the save file {}; the crypto library failed", file.string());
        return false;
    }
    if (!engine::AtomicFile::Write(file, *bytes)) return false;
    flusher.Request();
    return true;
}

void SaveStore::DeleteFile() {
    values.clear();
    if (!writable) return;
    std::error_code error;
    if (std::filesystem::remove(file, error)) flusher.Request();
    if (error) engine::Log::Warning("Cannot delete the save file {}: {}", file.string(), error.message());
}

void SaveStore::Flush() { flusher.Flush(); }

std::uint64_t SaveStore::UnflushedChanges() const { return flusher.Pending(); }

}  // namespace platform

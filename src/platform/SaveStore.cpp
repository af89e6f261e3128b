#include "platform/SaveStore.h"

#include "engine/AtomicFile.h"
#include "engine/JsonInt.h"
#include "engine/Log.h"
#include "platform/Paths.h"
#include "platform/SavingProblems.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

namespace platform {
namespace {

// The "type" of each entry in the file, in the order of SaveStore::Value's alternatives.
constexpr std::array<std::string_view, 5> kTypeNames = {"int", "float", "bool", "bools", "ints"};

// Turns one {"type", "value"} object into the matching alternative. Nothing comes back for an
// unknown type or a value that does not fit it, and ParseEntries then refuses the whole file.
std::optional<SaveStore::Value> ParseValue(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string())
        return std::nullopt;
    const std::string& type = entry["type"].get_ref<const std::string&>();
    const nlohmann::json& value = entry["value"];
    if (type == kTypeNames[0]) return engine::JsonInt::From(value);
    if (type == kTypeNames[1]) {
        if (!value.is_number()) return std::nullopt;
        double number = value.get<double>();
        // Checked while still a double, because converting a number beyond float's range is
        // undefined: 1e39 is refused, as the largest float is about 3.4e38.
        if (!std::isfinite(number) || std::abs(number) > double(std::numeric_limits<float>::max()))
            return std::nullopt;
        return float(number);
    }
    if (type == kTypeNames[2]) {
        if (!value.is_boolean()) return std::nullopt;
        return value.get<bool>();
    }
    // The two types left are both lists, so one check serves them.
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
            auto number = engine::JsonInt::From(element);
            // A single bad element rejects the list, since skipping it would shift the positions
            // of those after it.
            if (!number) return std::nullopt;
            numbers.push_back(*number);
        }
        return numbers;
    }
    return std::nullopt;
}

// The save files whose last write failed. Shared by the stores of one file (the one-time move opens two),
// so that a lasting failure is reported once, not by each store and never at every save.
// Guarded by FailingFilesMutex: a gathering store writes on its own thread.
std::set<std::filesystem::path>& FailingFiles() {
    static std::set<std::filesystem::path> files;
    return files;
}

std::mutex& FailingFilesMutex() {
    static std::mutex mutex;
    return mutex;
}

// The file a chain of symbolic links starting at `file` ends at, followed link by link so that a link to a
// file not made yet still leads there; `file` itself when it is no link, or when the chain is a loop (whose
// saves then fail and are reported).
std::filesystem::path EndOfLinks(const std::filesystem::path& file) {
    // The system's own limit on links followed while resolving one path (Linux's MAXSYMLINKS).
    constexpr int kMaxLinks = 40;
    std::filesystem::path at = file;
    for (int followed = 0; followed < kMaxLinks; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(at, error)) return at;
        std::filesystem::path next = std::filesystem::read_symlink(at, error);
        if (error) return file;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return file;
}

}  // namespace

std::filesystem::path SaveStore::DefaultFile() { return Paths::DataFolder() / "save.dat"; }

std::unique_ptr<SaveStore> SaveStore::OpenEncrypted(const std::filesystem::path& file, const std::string& password) {
    std::unique_ptr<SaveStore> store(new SaveStore(file));
    store->ReadFile(&password);
    return store;
}

void SaveStore::PrepareKey(const std::filesystem::path& file, const std::string& password) {
    std::error_code error;
    const bool present = std::filesystem::exists(file, error) && !error;
    // A file that is missing or cannot be read is passed on as an empty start, which prepares the
    // key for a new file.
    const auto bytes = present ? engine::AtomicFile::Read(file) : std::nullopt;
    SaveCipher::PrepareKey(password, bytes ? std::string_view(*bytes) : std::string_view());
}

std::unique_ptr<SaveStore> SaveStore::OpenPlain(const std::filesystem::path& file) {
    std::unique_ptr<SaveStore> store(new SaveStore(file));
    store->ReadFile(nullptr);
    return store;
}

SaveStore::SaveStore(const std::filesystem::path& savedFile)
    : file(savedFile), target(EndOfLinks(savedFile)), flusher(EndOfLinks(savedFile)) {}

void SaveStore::ReadFile(const std::string* password) {
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) {
        if (password) cipher = SaveCipher::ForNewFile(*password);
        return;
    }
    std::string reason;
    auto bytes = engine::AtomicFile::Read(file, reason);
    if (!bytes) {
        // Refused by the system, not damaged: moving it aside would lose the progress it holds for good.
        if (password) cipher = SaveCipher::ForNewFile(*password);
        writable = false;
        if (SavingProblems::Report(file, reason))
            engine::Log::Warning("Save file {} cannot be read ({}); it is left as it is and nothing is saved this run",
                                 file.string(), reason);
        return;
    }
    if (!password) {
        if (auto entries = ParseEntries(*bytes, reason)) {
            values = std::move(*entries);
            return;
        }
    } else if (auto opened = SaveCipher::OpenFile(*password, *bytes, reason)) {
        if (auto entries = ParseEntries(opened->second, reason)) {
            values = std::move(*entries);
            cipher = opened->first;
            return;
        }
    }
    if (password) cipher = SaveCipher::ForNewFile(*password);
    // The damaged bytes are the link's target: the link stays and leads to the next save.
    auto aside = engine::AtomicFile::MoveAside(target);
    if (aside.empty()) {
        writable = false;
        engine::Log::Warning("Save file {} is unusable ({}) and cannot be kept aside; nothing is saved this run",
                             file.string(), reason);
        SavingProblems::Report(file, "damaged and cannot be kept aside");
        return;
    }
    engine::Log::Warning("Save file {} is unusable ({}); kept as {}, starting with defaults", file.string(), reason,
                         aside.string());
}

bool SaveStore::HoldsSealedFile(const std::filesystem::path& file) {
    auto bytes = engine::AtomicFile::Read(file);
    return bytes && SaveCipher::IsSealed(*bytes);
}

std::optional<SaveStore::Entries> SaveStore::ParseEntries(std::string_view text, std::string& error) {
    // Without exceptions the parser reports every failure (bad syntax, numbers out of range, invalid
    // UTF-8) as a discarded document.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a save file";
        return std::nullopt;
    }
    Entries entries;
    for (const auto& [key, entry] : document.items()) {
        auto value = ParseValue(entry);
        if (!value) {
            // One bad entry discards all of them, so the caller gets either the complete set or
            // nothing.
            error = "an entry is not a typed value";
            return std::nullopt;
        }
        entries.insert_or_assign(key, std::move(*value));
    }
    return entries;
}

std::string SaveStore::Serialize(const Entries& entries) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        document[key] = {{"type", kTypeNames[value.index()]},
                         {"value", std::visit([](const auto& v) { return nlohmann::json(v); }, value)}};
    }
    return document.dump();
}

bool SaveStore::KeyExists(std::string_view key) const { return values.find(key) != values.end(); }

template <typename T> T SaveStore::Find(std::string_view key, const T& fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // A value stored under another type counts as missing: asking for an int where a float was
    // saved gives the fallback, with no conversion.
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
    // JSON has no form for NaN or infinity and the library would write null, which ParseValue
    // refuses; the next start would then reject the whole file.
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
    if (writer) {
        gathered = true;
        return true;
    }
    return Write(Serialize(values));
}

bool SaveStore::Write(std::string text) {
    std::optional<std::string> bytes = cipher ? cipher->Seal(text) : std::optional(std::move(text));
    std::string error = "the crypto library failed to seal it";
    const bool written = bytes && engine::AtomicFile::Write(target, *bytes, false, error);
    {
        std::lock_guard lock(FailingFilesMutex());
        if (!written && FailingFiles().insert(file).second)
            engine::Log::Warning("Progress is not saved until {} can be written again: {}", file.string(), error);
        if (written && FailingFiles().erase(file) > 0) engine::Log::Info("Saving to {} works again", file.string());
    }
    if (!written) return false;
    ++writes;
    flusher.Request();
    return true;
}

SaveStore::~SaveStore() { Commit(); }

void SaveStore::GatherSaves(bool on) {
    if (on == writer.has_value()) return;
    // The worker is the only sealer while it lives, so the cipher's nonces are never drawn from two threads.
    if (on) {
        writer.emplace();
        return;
    }
    Commit();
    writer.reset();
}

void SaveStore::Commit() {
    if (!writer || !gathered) return;
    gathered = false;
    if (!writable) return;
    writer->Hand([this, entries = values] {
        // Nothing may leave the worker: an escaping exception would end the game.
        try {
            Write(Serialize(entries));
        } catch (const std::exception& e) {
            engine::Log::Warning("Progress is not saved: {}", e.what());
        }
    });
}

void SaveStore::WaitForWrites() {
    if (writer) writer->Wait();
}

void SaveStore::DeleteFile() {
    // A write still in flight would bring the file back.
    gathered = false;
    WaitForWrites();
    values.clear();
    if (!writable) return;
    std::error_code error;
    if (std::filesystem::remove(target, error)) flusher.Request();
    // A path below something that is not a folder holds no file to delete either.
    if (error && error != std::errc::not_a_directory)
        engine::Log::Warning("Cannot delete the save file {}: {}", file.string(), error.message());
}

void SaveStore::Flush() {
    Commit();
    WaitForWrites();
    flusher.Flush();
}

std::uint64_t SaveStore::UnflushedChanges() const { return flusher.Pending(); }

}  // namespace platform

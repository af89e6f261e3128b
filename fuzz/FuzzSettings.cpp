#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "ReferenceInt.h"
#include "ScratchFolder.h"

#include "engine/AtomicFile.h"
#include "platform/Settings.h"
#include "platform/SettingsTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fuzzing {
namespace {

constexpr const char* kText = "fallback";
constexpr int kInt = 7;
constexpr double kNumber = 7.5;

// The member of `document` at a dotted key whose names hold no dots, or null.
const nlohmann::json* At(const nlohmann::json& document, const std::string& key) {
    const nlohmann::json* at = &document;
    for (std::size_t from = 0; at;) {
        const std::size_t dot = std::min(key.find('.', from), key.size());
        const auto found = at->is_object() ? at->find(key.substr(from, dot - from)) : at->end();
        at = at->is_object() && found != at->end() ? &*found : nullptr;
        if (dot == key.size()) break;
        from = dot + 1;
    }
    return at;
}

// Whether the table of settings decides `key` or a group above it: the loader brings such values to their
// kind and range instead of keeping them as they are.
bool Governed(const std::string& key) {
    for (std::size_t end = key.find('.');; end = key.find('.', end + 1)) {
        const std::string prefix = key.substr(0, end);
        if (platform::SettingsTable::Find(prefix) || platform::SettingsTable::IsGroup(prefix)) return true;
        if (end == std::string::npos) return false;
    }
}

// A setting the game reads holds a value of its kind within its range, whatever the file said.
void CheckGoverned(const std::string& key) {
    const platform::SettingsTable::Entry* entry = platform::SettingsTable::Find(key);
    if (!entry) return;
    using Kind = platform::SettingsTable::Kind;
    if (entry->kind == Kind::Integer || entry->kind == Kind::Number) {
        const double number = platform::Settings::GetNumber(key, kNumber);
        FuzzCheck::That(number == kNumber || (number >= entry->low && number <= entry->high),
                        "a number setting lies within its range");
    }
    if (entry->kind == Kind::Serial || entry->kind == Kind::Text)
        FuzzCheck::That(platform::Settings::GetInt(key, kInt) == kInt, "a text setting holds text");
}

// Asks for every key with every getter: what a layer laid over nothing holds must read back as it is, unless
// the game reads it, when it must read as its kind and range allow.
void CheckReads(const nlohmann::json* document, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        if (Governed(key)) {
            CheckGoverned(key);
            continue;
        }
        const nlohmann::json* value = document ? At(*document, key) : nullptr;
        FuzzCheck::That(platform::Settings::GetString(key, kText) ==
                            (value && value->is_string() ? value->get<std::string>() : kText),
                        "a text setting reads as its text");
        FuzzCheck::That(
            platform::Settings::GetInt(key, kInt) == (value ? ReferenceInt::Of(*value).value_or(kInt) : kInt),
            "an integer setting reads as its int");
        FuzzCheck::That(platform::Settings::GetNumber(key, kNumber) ==
                            (value && value->is_number() ? value->get<double>() : kNumber),
                        "a number setting reads as its number");
        FuzzCheck::That(
            platform::Settings::GetBool(key, true) == (value && value->is_boolean() ? value->get<bool>() : true),
            "a true/false setting reads as its value");
    }
}

}  // namespace

int FuzzSettings(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = FuzzInput::Text(data, size);
    const auto keys = FuzzInput::DottedKeys(bytes);

    platform::Settings::Load({});
    const bool taken = platform::Settings::AddLayer(bytes, "fuzz input");
    const auto document = nlohmann::json::parse(bytes, nullptr, false, true);
    FuzzCheck::That(!taken || document.is_object(), "only a JSON object is taken as settings");
    CheckReads(taken ? &document : nullptr, keys);

    // Over the shipped defaults as the player's file, then over itself too, so that groups meet groups and
    // values meet values of every kind; any answer will do, as long as one comes.
    const auto defaults = platform::Settings::DefaultFile();
    auto allKeys = keys;
    for (auto& key : FuzzInput::DottedKeys(engine::AtomicFile::Read(defaults).value_or(""))) allKeys.push_back(key);
    const auto file = ScratchFolder::Fresh() / "settings.json";
    FuzzInput::Write(file, bytes);
    for (const auto& layers : {std::vector{defaults, file}, std::vector{defaults, file, file}}) {
        platform::Settings::Load(layers);
        for (const auto& key : allKeys) {
            platform::Settings::GetString(key, kText);
            platform::Settings::GetInt(key, kInt);
            platform::Settings::GetNumber(key, kNumber);
            platform::Settings::GetBool(key, true);
        }
    }
    return 0;
}

}  // namespace fuzzing

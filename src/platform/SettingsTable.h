#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every setting the game reads: its dotted key, kind, shipped default, allowed range and meaning. The loader
// checks each file against it and the settings reference (--settings-help, the README) is printed from it, so
// the two cannot tell different stories.
class SettingsTable {
public:
    // What a setting holds. A serial number is decimal text, or a whole number, so that every 64-bit value
    // stays exact in the text.
    enum class Kind { Text, Integer, Number, Serial };

    struct Entry {
        // The dotted key; one ending in ".*" stands for every member of that group.
        std::string_view key;
        Kind kind;
        // The shipped value, as settings/default.json holds it.
        nlohmann::json shipped;
        // The range of a number (both ends allowed); unused for other kinds.
        double low = 0.0;
        double high = 0.0;
        std::string_view meaning;
        // A secret's default is not printed in the reference.
        bool secret = false;
    };

    // The whole table, in the order of the reference.
    static const std::vector<Entry>& Entries();

    // The entry of a dotted key (a member of a group matches the group's entry), or nullptr for a key the game
    // does not know.
    static const Entry* Find(std::string_view key);

    // Whether `key` names a group of settings ("ads", "ads.units"), whose value must be an object.
    static bool IsGroup(std::string_view key);

    // The kind's name as the reference shows it.
    static std::string_view KindName(Kind kind);

    // Whether `value` is of the entry's kind (a serial's whole number included); ranges are not checked here.
    static bool Fits(const Entry& entry, const nlohmann::json& value);

    // The reference: a Markdown table of key, kind, default, range and meaning, one line a setting.
    static std::string Reference();
};

}  // namespace platform

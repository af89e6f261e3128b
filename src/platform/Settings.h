#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The build's settings (service ids, hosts, store addresses, the save password, ...): the defaults
// shipped with the game, overlaid by the player's settings file and then by a file named on the command
// line. Keys are dotted paths ("store.page"). Values are never logged: some are secrets.
class Settings {
public:
    // No value of a settings file lies inside more groups than this (objects or arrays, the file's own object
    // included); a deeper file is not one.
    static constexpr int kMaxDepth = 16;

    // Reads the layers in order; a missing layer is skipped, a damaged one is reported and skipped.
    static void Load(const std::vector<std::filesystem::path>& layers);

    // Lays one layer's text over the values held so far, as Load does with each file: text that is not a
    // JSON object nested at most kMaxDepth deep is reported (naming `source`) and ignored, returning false.
    // Each value is checked against SettingsTable: keys the game does not know are reported and kept, values
    // of the wrong kind (or of another kind than the ones they would replace) are reported and ignored, and
    // numbers outside their range are brought within it with a warning naming the key.
    static bool AddLayer(std::string_view text, const std::string& source);

    // The shipped defaults, as DefaultFileFor finds them for the running program.
    static std::filesystem::path DefaultFile();

    // The shipped defaults of `program`: share/sixfold/default.json in its own folder or the one above it
    // (a build folder, or an installed prefix moved elsewhere), else in the data folder it was built to be
    // installed in. Never the source tree, which an installed program must not depend on.
    static std::filesystem::path DefaultFileFor(const std::filesystem::path& program);

    // A text value, or `fallback` when missing or not a text.
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    // An integer value, or `fallback`.
    static int GetInt(const std::string& key, int fallback = 0);
    // A number, or `fallback`.
    static double GetNumber(const std::string& key, double fallback = 0.0);
    // A true/false value, or `fallback`.
    static bool GetBool(const std::string& key, bool fallback = false);

    // Replaces one value in memory (tests and developer commands).
    static void Set(const std::string& key, nlohmann::json value);

private:
    static const nlohmann::json* Find(const std::string& key);
    static inline nlohmann::json values = nlohmann::json::object();
};

}  // namespace platform

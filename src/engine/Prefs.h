#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The engine's plain stored preferences: int, float and text values under string keys, kept in one JSON
// file. Changes live in memory until Save(). A file that cannot be read is moved aside with a warning
// and the store starts empty. A getter gives its fallback for a value of another kind or out of the range
// of the kind it reads.
class Prefs {
public:
    // Opens (or creates, on the first Save) the store kept at `file`.
    static void Open(const std::filesystem::path& file);
    // Replaces the values in memory with those of a preferences file's `text`, keeping the file opened; false,
    // with the store empty, when the text is not a JSON object. Members that are neither numbers nor texts
    // are dropped with one warning naming `source`.
    static bool Load(std::string_view text, const std::string& source);
    // Closes the store without saving; values read as missing afterwards.
    static void Close();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store to its file at once (atomic replace); returns false when that failed, with a warning
    // only when saving starts to fail.
    static bool Save();

private:
    struct Store;
    static Store& Get();
};

}  // namespace engine

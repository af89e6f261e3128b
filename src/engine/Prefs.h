#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The engine's plain stored preferences: int, float and text values under string keys, kept in one JSON
// file. Changes live in memory until Save(). A file that cannot be read is moved aside with a warning
// and the store starts empty.
class Prefs {
public:
    // Opens (or creates, on the first Save) the store kept at `file`.
    static void Open(const std::filesystem::path& file);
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

    // Writes the store to its file at once (atomic replace); returns false when that failed.
    static bool Save();

private:
    struct Store;
    static Store& Get();
};

}  // namespace engine

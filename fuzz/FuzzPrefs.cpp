/*
 * Loads the input as a preferences file, saves it, loads it again and demands the same answers for
 * the same keys both times. The store is reached through static calls, so each run opens its own
 * file and closes it at the end.
 */
#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "ScratchFolder.h"

#include "engine/Prefs.h"

#include <tuple>
#include <vector>

namespace fuzzing {
namespace {

using Reads = std::tuple<bool, int, int, float, float, std::string, std::string>;

// What the store answers for each key, with two fallbacks per getter so a fallback shows as a difference.
std::vector<Reads> ReadAll(const std::vector<std::string>& keys) {
    std::vector<Reads> reads;
    for (const auto& key : keys)
        reads.emplace_back(engine::Prefs::HasKey(key), engine::Prefs::GetInt(key, -7), engine::Prefs::GetInt(key, 7),
                           engine::Prefs::GetFloat(key, -7.5f), engine::Prefs::GetFloat(key, 7.5f),
                           engine::Prefs::GetString(key, "a"), engine::Prefs::GetString(key, "b"));
    return reads;
}

}  // namespace

int FuzzPrefs(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = FuzzInput::Text(data, size);
    const auto keys = FuzzInput::TopLevelKeys(bytes);
    const auto file = ScratchFolder::Fresh() / "prefs.json";
    FuzzInput::Write(file, bytes);

    engine::Prefs::Open(file);
    // Taken before the save, so the second reading is compared with what the input file gave.
    const auto loaded = ReadAll(keys);
    // The save also has to succeed for the comparison below to mean anything, as the file would
    // otherwise still hold the input.
    FuzzCheck::That(engine::Prefs::Save(), "preferences opened from any file can be saved");
    engine::Prefs::Open(file);
    FuzzCheck::That(ReadAll(keys) == loaded, "saved preferences read back as they were loaded");
    engine::Prefs::Close();
    return 0;
}

}  // namespace fuzzing

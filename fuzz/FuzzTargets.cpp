/*
 * Ties each target's name to its entry function in one constant table, which both lookups read
 * without copying, so their results stay valid for the whole run.
 */
#include "FuzzTargets.h"

#include "FuzzEntries.h"

#include <algorithm>
#include <array>

namespace fuzzing {
namespace {

// The size is written out: a ninth entry needs it raised, and a removed one lowered, or an empty
// name with a null entry remains.
constexpr std::array<FuzzTarget, 8> kTargets = {{
    {"save_raw", &FuzzSaveRaw},
    {"save_sealed", &FuzzSaveSealed},
    {"prefs", &FuzzPrefs},
    {"settings", &FuzzSettings},
    {"remote_config", &FuzzRemoteConfig},
    {"reward_reply", &FuzzRewardReply},
    {"reward_client", &FuzzRewardClient},
    {"script", &FuzzScript},
}};

}  // namespace

std::span<const FuzzTarget> FuzzTargets::All() {
    return kTargets;
}

const FuzzTarget* FuzzTargets::Find(std::string_view name) {
    auto found = std::find_if(kTargets.begin(), kTargets.end(), [name](const FuzzTarget& t) { return t.name == name; });
    return found == kTargets.end() ? nullptr : &*found;
}

}  // namespace fuzzing

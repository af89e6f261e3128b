#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SaveStore;
}

namespace fuzzing {

// The promises of the save store that both save entries check.
class SaveChecks {
public:
    // The password the entries seal and open with; the seed corpus's sealed files use it too.
    static constexpr const char* kPassword = "fuzz-password";
    // The key the round trip saves; never one of the keys compared.
    static constexpr const char* kProbeKey = "fuzz.probe";

    // Opens a store with `open`, saves one more value, and opens the file again: the second store must
    // answer for `keys` as the first did (saving rewrites the whole file from what was loaded) and hold
    // the value saved.
    static void ReadsBackAfterSaving(const std::function<std::unique_ptr<platform::SaveStore>()>& open,
                                     const std::vector<std::string>& keys);
};

}  // namespace fuzzing

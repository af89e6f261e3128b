#include "SaveChecks.h"

#include "FuzzCheck.h"
#include "SaveSnapshot.h"

#include "platform/SaveStore.h"

namespace fuzzing {

void SaveChecks::ReadsBackAfterSaving(const std::function<std::unique_ptr<platform::SaveStore>()>& open,
                                      const std::vector<std::string>& keys) {
    auto first = open();
    const SaveSnapshot loaded(*first, keys);
    FuzzCheck::That(first->Save(kProbeKey, 1), "a store opened from any file can save");
    // The game keeps one store per file: the first one closes (and flushes) before the file is read again.
    first.reset();
    auto second = open();
    FuzzCheck::That(SaveSnapshot(*second, keys) == loaded, "a saved store reads back every value it loaded");
    FuzzCheck::That(second->LoadInt(kProbeKey, 0) == 1, "a saved store reads back the value saved");
}

}  // namespace fuzzing

/*
 * Puts the same bytes through the save round trip twice, once for each way of opening a store.
 */
#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "SaveChecks.h"
#include "ScratchFolder.h"

#include "platform/SaveStore.h"

namespace fuzzing {

int FuzzSaveRaw(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = FuzzInput::Text(data, size);
    const auto keys = FuzzInput::TopLevelKeys(bytes, SaveChecks::kProbeKey);

    auto file = ScratchFolder::Fresh() / "save.dat";
    FuzzInput::Write(file, bytes);
    SaveChecks::ReadsBackAfterSaving([&] { return platform::SaveStore::OpenEncrypted(file, SaveChecks::kPassword); },
                                     keys);

    // The first round trip saved over the file, so the second starts from an emptied folder and
    // the input bytes again.
    file = ScratchFolder::Fresh() / "save.dat";
    FuzzInput::Write(file, bytes);
    SaveChecks::ReadsBackAfterSaving([&] { return platform::SaveStore::OpenPlain(file); }, keys);
    return 0;
}

}  // namespace fuzzing

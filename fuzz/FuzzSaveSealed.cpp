/*
 * Seals the input with the save cipher and checks that the store opened from it answers like a
 * plain store holding the same text. The sealed bytes then go through the save round trip on their
 * own.
 */
#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "SaveChecks.h"
#include "SaveSnapshot.h"
#include "ScratchFolder.h"

#include "platform/SaveCipher.h"
#include "platform/SaveStore.h"

namespace fuzzing {

int FuzzSaveSealed(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzInput::Text(data, size);
    const auto keys = FuzzInput::TopLevelKeys(text, SaveChecks::kProbeKey);
    const auto sealed = platform::SaveCipher::ForNewFile(SaveChecks::kPassword).Seal(text);
    // Throws when sealing failed, so the dereferences of sealed below have a value.
    FuzzCheck::That(sealed.has_value(), "the cipher seals any text");

    const auto plainFile = ScratchFolder::Fresh() / "plain.dat";
    // Shares the plain file's folder, because a second call to Fresh would delete that file.
    const auto sealedFile = plainFile.parent_path() / "sealed.dat";
    FuzzInput::Write(plainFile, text);
    FuzzInput::Write(sealedFile, *sealed);
    // The sealed store is the plain one's JSON under the cipher: both must read the same text alike.
    FuzzCheck::That(SaveSnapshot(*platform::SaveStore::OpenEncrypted(sealedFile, SaveChecks::kPassword), keys) ==
                        SaveSnapshot(*platform::SaveStore::OpenPlain(plainFile), keys),
                    "a sealed save reads as the same save unsealed");

    // The two stores compared above were temporaries and are closed by now, so the folder can be
    // emptied.
    const auto file = ScratchFolder::Fresh() / "save.dat";
    FuzzInput::Write(file, *sealed);
    SaveChecks::ReadsBackAfterSaving([&] { return platform::SaveStore::OpenEncrypted(file, SaveChecks::kPassword); },
                                     keys);
    return 0;
}

}  // namespace fuzzing

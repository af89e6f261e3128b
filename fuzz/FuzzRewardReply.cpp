#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "platform/AES.h"
#include "rewards/GameGetDAccountRes.h"
#include "rewards/GameQPUPDRes.h"
#include "rewards/PacketRes.h"

#include <string>

namespace fuzzing {
namespace {

constexpr const char* kKey = "3F9A07C2B1D64E58A0C7E19B24D3F6A8";

// A payload text that opened: it is UTF-8, and read as either reply record it is one or an error, never both.
void CheckOpened(const std::string& plain) {
    FuzzCheck::That(platform::AES::IsUtf8(plain), "an opened payload is UTF-8");
    std::string error;
    const auto account = rewards::GameGetDAccountRes::FromJson(plain, error);
    FuzzCheck::That(account.has_value() == error.empty(), "an account reply is read or refused with a reason");
    error.clear();
    const auto points = rewards::GameQPUPDRes::FromJson(plain, error);
    FuzzCheck::That(points.has_value() == error.empty(), "a points reply is read or refused with a reason");
}

}  // namespace

int FuzzRewardReply(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = FuzzInput::Text(data, size);
    std::string error;
    // The bytes as a reply envelope, and its data (or the bytes themselves) as a cipher text.
    const auto envelope = rewards::PacketRes::FromJson(bytes, error);
    FuzzCheck::That(envelope.has_value() == error.empty(), "an envelope is read or refused with a reason");
    for (const std::string& sealed : {std::string(bytes), envelope ? envelope->data.value_or("") : std::string()}) {
        error.clear();
        const auto plain = platform::AES::AESDecrypt256(sealed, kKey, error);
        FuzzCheck::That(plain.has_value() == error.empty(), "a cipher text opens or is refused with a reason");
        if (plain) CheckOpened(*plain);
    }
    // The bytes as a payload: whatever the service sends back under the key opens to the same text.
    if (platform::AES::IsUtf8(bytes)) {
        error.clear();
        const auto sealed = platform::AES::AESEncrypt256(bytes, kKey, error);
        FuzzCheck::That(sealed.has_value(), "any text encrypts under a good key");
        const auto opened = platform::AES::AESDecrypt256(*sealed, kKey, error);
        FuzzCheck::That(opened && *opened == bytes, "a sealed text opens to itself");
        CheckOpened(*opened);
    }
    return 0;
}

}  // namespace fuzzing

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The reward service's payload cipher: AES in CBC mode with PKCS#7 padding and a zero initialisation vector,
// keyed by the UTF-8 bytes of a key text (16, 24 or 32 bytes), its cipher bytes written as standard Base64
// with every "+" turned into "@". The zero vector and the "@" alphabet are what the service speaks.
class AES {
public:
    AES() = delete;

    // The cipher text of `input` under `key`, or nothing, with the reason in `error`, when the key is not 16,
    // 24 or 32 bytes long.
    static std::optional<std::string> AESEncrypt256(std::string_view input, std::string_view key, std::string& error);

    // The plain text of the cipher text `input` under `key`, or nothing, with the reason in `error`, when the
    // key has a bad length or the text is not Base64, not whole blocks, badly padded or not UTF-8 once opened.
    static std::optional<std::string> AESDecrypt256(std::string_view input, std::string_view key, std::string& error);

    // Standard Base64 (with "=" padding, no line breaks) of `bytes`.
    static std::string Base64Encode(std::string_view bytes);

    // The bytes of strict standard Base64 `text`, or nothing when it is not that.
    static std::optional<std::string> Base64Decode(std::string_view text);

    // Whether `bytes` are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsUtf8(std::string_view bytes);
};

}  // namespace platform

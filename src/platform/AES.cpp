/*
 * Encrypts text with AES-CBC through OpenSSL's EVP interface and writes it as Base64 with "@" in
 * place of "+", and opens such text again. Encryption picks the cipher by key length, runs it,
 * encodes the bytes and swaps the letter. Decryption undoes these steps in reverse order, checking
 * the form of the data between them. Both directions share one cipher routine and keep no state
 * between calls.
 */
#include "platform/AES.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>

namespace platform {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// The AES variant whose key is `key`'s bytes, or nullptr for a length AES has no variant of.
const EVP_CIPHER* CipherFor(std::string_view key, std::string& error) {
    // The key length alone picks the variant, so a 16-byte key means AES-128 even in the methods
    // with 256 in their names. EVP_CipherInit_ex is given no key length and reads as many bytes as
    // the cipher needs, so no other length may get past here.
    switch (key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default:
        error = "the key is " + std::to_string(key.size()) + " bytes long, not 16, 24 or 32";
        return nullptr;
    }
}

// Runs the cipher over `input` in one pass and flushes the padded block; nothing when OpenSSL refuses,
// which on decryption means damaged padding.
std::optional<std::string> Run(const EVP_CIPHER* cipher, std::string_view key, std::string_view input, bool encrypt) {
    static constexpr std::array<unsigned char, 16> kZeroVector{};
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, Bytes(key), kZeroVector.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding always adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32. One
    // extra block is therefore enough room.
    std::string output(input.size() + 16, '\0');
    int written = 0;
    int flushed = 0;
    // The final call must write behind what the update wrote. When decrypting, the update holds
    // back the last block, because its padding can only be checked and removed at the end.
    if (EVP_CipherUpdate(context.get(), Bytes(output), &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Bytes(output) + written, &flushed) != 1)
        return std::nullopt;
    // Opening one block that holds 5 bytes of text gives `written` 0 and `flushed` 5, so the
    // 32-byte buffer shrinks to 5.
    output.resize(static_cast<std::size_t>(written + flushed));
    return output;
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> AES::AESEncrypt256(std::string_view input, std::string_view key, std::string& error) {
    const EVP_CIPHER* cipher = CipherFor(key, error);
    if (!cipher) return std::nullopt;
    auto sealed = Run(cipher, key, input, true);
    if (!sealed) {
        error = "the crypto library failed";
        return std::nullopt;
    }
    std::string text = Base64Encode(*sealed);
    // "@" is not a Base64 letter, so the swap can be undone without ambiguity.
    std::replace(text.begin(), text.end(), '+', '@');
    return text;
}

std::optional<std::string> AES::AESDecrypt256(std::string_view input, std::string_view key, std::string& error) {
    const EVP_CIPHER* cipher = CipherFor(key, error);
    if (!cipher) return std::nullopt;
    std::string text(input);
    std::replace(text.begin(), text.end(), '@', '+');
    auto sealed = Base64Decode(text);
    if (!sealed) {
        error = "the cipher text is not Base64";
        return std::nullopt;
    }
    // Empty text decodes successfully to zero bytes, so it needs its own test; even an empty input
    // encrypts to one full block.
    if (sealed->empty() || sealed->size() % 16 != 0) {
        error = "the cipher text is " + std::to_string(sealed->size()) + " bytes, not whole 16-byte blocks";
        return std::nullopt;
    }
    auto plain = Run(cipher, key, *sealed, false);
    if (!plain) {
        error = "the cipher text does not open under this key (bad padding)";
        return std::nullopt;
    }
    // A wrong key can leave valid padding by chance, and this check catches many such results.
    // Encryption has no matching check, so bytes that are not UTF-8 can be sealed but not opened
    // here.
    if (!IsUtf8(*plain)) {
        error = "the opened text is not UTF-8";
        return std::nullopt;
    }
    return plain;
}

std::string AES::Base64Encode(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock writes the whole padded text and a terminating zero, which the string's own end holds.
    const int length = EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::string> AES::Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips blanks and counts padding as zero bytes, so the strict form is checked here first.
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two "=" count as padding; a third, or one further forward, fails the letter check
    // below.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), IsBase64Letter))
        return std::nullopt;
    if (text.empty()) return std::string();
    std::string bytes(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // "QUI=" decodes to 3 bytes with `padding` 1, which leaves the 2 bytes "AB".
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

bool AES::IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        char32_t value = 0;
        // The lowest value that needs this many bytes; anything below it is an overlong form, such
        // as C0 80 for zero.
        char32_t smallest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, value = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, value = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, value = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
            value = (value << 6) | (next & 0x3F);
        }
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace platform

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Seals save files with AES-256-GCM under a key derived from the password and the file's salt by
// PBKDF2-HMAC-SHA256. A sealed file is magic, format version, salt, nonce, ciphertext and tag; the
// header is authenticated with the data, so any damaged or altered byte makes the file unreadable.
// Keys are derived once per run for each password and salt, on a worker when asked for early; the cache
// itself is used by one thread at a time, the game's, which may hand it to the thread that builds the scene
// and take it back afterwards (the deriving worker only fills its future).
class SaveCipher {
public:
    static constexpr std::string_view kMagic = "SIXFSAVE";
    static constexpr unsigned char kVersion = 1;
    static constexpr std::size_t kSaltSize = 16;
    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;
    static constexpr std::size_t kHeaderSize = kMagic.size() + 1 + kSaltSize + kNonceSize;
    // Some tens of milliseconds once per run; every guess at a stolen file's password costs as much.
    static constexpr int kIterations = 100000;

    using Salt = std::array<unsigned char, kSaltSize>;
    using Key = std::array<unsigned char, 32>;

    // A cipher for a file that does not exist yet; all new files of one password share one random salt
    // per run, so that making the file again (after it was deleted) costs no second derivation.
    static SaveCipher ForNewFile(const std::string& password);

    // Whether `bytes` begin the way every sealed file does, damaged or whole, under any password.
    static bool IsSealed(std::string_view bytes) { return bytes.starts_with(kMagic); }

    // Opens a sealed file: the plain text and a cipher that keeps the file's salt for later seals, or
    // nothing with the reason in `error` when the file is not ours, damaged, or sealed with another password.
    static std::optional<std::pair<SaveCipher, std::string>> OpenFile(const std::string& password,
                                                                      std::string_view sealed, std::string& error);

    // Starts deriving, on a worker, the key a save file beginning with `fileStart` (empty when there is none)
    // will need, so that the window opens meanwhile; opening or making that file waits for it only then.
    static void PrepareKey(const std::string& password, std::string_view fileStart);

    // PBKDF2-HMAC-SHA256 of the password and salt, never cached (the start-up cost).
    static Key DeriveKey(const std::string& password, const Salt& salt);

    // The sealed form of `plain` under a fresh random nonce, or nothing when the crypto library failed.
    std::optional<std::string> Seal(std::string_view plain) const;

private:
    SaveCipher(const Salt& fileSalt, const Key& fileKey) : salt(fileSalt), key(fileKey) {}

    static const Key& CachedKey(const std::string& password, const Salt& salt);
    // The salt all new files of this password share this run.
    static const Salt& RunSalt(const std::string& password);

    Salt salt;
    Key key;
};

}  // namespace platform

/*
 * Seals save files with AES-256-GCM under a key derived from a password and a salt, and opens them
 * again. A sealed file is the magic, a version byte, the salt, the nonce, the encrypted body and
 * the tag, so it carries all but the password. Derivation is slow by design, so keys are kept as
 * futures: PrepareKey may start one early, and CachedKey waits for it or derives it on the spot.
 * The maps of keys and salts have no lock, so calls that reach them must not overlap; the worker
 * runs DeriveKey alone, which touches neither.
 */
#include "platform/SaveCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// How PrepareKey derives a key ahead of its use: on a worker, except in a web page, which has no thread to
// start; there it is derived when it is first needed.
#ifdef __EMSCRIPTEN__
constexpr std::launch kPrefetch = std::launch::deferred;
#else
constexpr std::launch kPrefetch = std::launch::async;
#endif

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// May hold null when OpenSSL cannot allocate; both users test it first in their chain of calls.
CipherContext NewContext() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// OpenSSL takes lengths as int, so a size passed here has to fit int's range.
int Length(std::size_t size) { return static_cast<int>(size); }

// Keys of this run by password and salt; a key being derived on a worker is a future that is not ready yet.
std::map<std::pair<std::string, SaveCipher::Salt>, std::shared_future<SaveCipher::Key>>& Keys() {
    static std::map<std::pair<std::string, SaveCipher::Salt>, std::shared_future<SaveCipher::Key>> keys;
    return keys;
}

}  // namespace

// One random salt per password serves the whole run, so new files share a single key derivation.
// The reference stays valid as entries are added, because std::map does not move its nodes.
const SaveCipher::Salt& SaveCipher::RunSalt(const std::string& password) {
    static std::map<std::string, Salt> runSalts;
    auto [it, added] = runSalts.try_emplace(password);
    if (added && RAND_bytes(it->second.data(), Length(kSaltSize)) != 1) {
        // Without this a later call would find the entry, skip the random fill and use a salt that
        // was never drawn.
        runSalts.erase(it);
        throw std::runtime_error("The system's random source failed");
    }
    return it->second;
}

SaveCipher SaveCipher::ForNewFile(const std::string& password) {
    const Salt& salt = RunSalt(password);
    return SaveCipher(salt, CachedKey(password, salt));
}

void SaveCipher::PrepareKey(const std::string& password, std::string_view fileStart) {
    // The length is tested before the version byte is read. A file that is short, unsealed or of
    // another version gets the key for new files prepared instead.
    const bool sealedHere = IsSealed(fileStart) && fileStart.size() >= kMagic.size() + 1 + kSaltSize &&
                            static_cast<unsigned char>(fileStart[kMagic.size()]) == kVersion;
    Salt salt;
    if (sealedHere)
        std::copy_n(Bytes(fileStart.substr(kMagic.size() + 1)), kSaltSize, salt.begin());
    else
        salt = RunSalt(password);
    // std::async copies the password and the salt into the job, so it does not depend on the
    // caller's strings.
    Keys().try_emplace({password, salt}, std::async(kPrefetch, DeriveKey, password, salt).share());
}

std::optional<std::pair<SaveCipher, std::string>> SaveCipher::OpenFile(const std::string& password,
                                                                         std::string_view sealed, std::string& error) {
    if (!IsSealed(sealed)) {
        error = "not a sealed save file";
        return std::nullopt;
    }
    // Past this check the fixed offsets below stay inside the file, and the body size cannot wrap
    // below zero; at exactly this length the body is empty.
    if (sealed.size() < kHeaderSize + kTagSize) {
        error = "cut short";
        return std::nullopt;
    }
    if (static_cast<unsigned char>(sealed[kMagic.size()]) != kVersion) {
        error = "made by another version of the game";
        return std::nullopt;
    }
    Salt salt;
    std::copy_n(Bytes(sealed.substr(kMagic.size() + 1)), kSaltSize, salt.begin());
    const unsigned char* nonce = Bytes(sealed.substr(kMagic.size() + 1 + kSaltSize));
    std::string_view body = sealed.substr(kHeaderSize, sealed.size() - kHeaderSize - kTagSize);
    // A copy, because OpenSSL's control call takes the tag through a non-const pointer.
    std::string tag(sealed.substr(sealed.size() - kTagSize));
    const Key& key = CachedKey(password, salt);

    std::string plain(body.size(), '\0');
    int length = 0;
    auto context = NewContext();
    // The order matters: cipher, nonce length, then key and nonce. The update without an output
    // buffer feeds the header in as authenticated data, so a changed version, salt or nonce byte
    // fails the tag check too.
    bool ok = context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, Length(kNonceSize), nullptr) == 1 &&
              EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_DecryptUpdate(context.get(), nullptr, &length, Bytes(sealed), Length(kHeaderSize)) == 1 &&
              EVP_DecryptUpdate(context.get(), Bytes(plain), &length, Bytes(body), Length(body.size())) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, Length(kTagSize), Bytes(tag)) == 1;
    int finalLength = 0;
    // Only this final call compares the tag, so the decrypted bytes are not to be used before it
    // succeeds.
    if (!ok || EVP_DecryptFinal_ex(context.get(), Bytes(plain) + length, &finalLength) != 1) {
        error = "damaged, or sealed with another password";
        return std::nullopt;
    }
    plain.resize(std::size_t(length + finalLength));
    return std::pair{SaveCipher(salt, key), std::move(plain)};
}

// An exception thrown here is stored in the future and comes out of the get in CachedKey.
SaveCipher::Key SaveCipher::DeriveKey(const std::string& password, const Salt& salt) {
    Key key;
    if (PKCS5_PBKDF2_HMAC(password.data(), Length(password.size()), salt.data(), Length(salt.size()), kIterations,
                          EVP_sha256(), Length(key.size()), key.data()) != 1)
        throw std::runtime_error("Key derivation failed");
    return key;
}

const SaveCipher::Key& SaveCipher::CachedKey(const std::string& password, const Salt& salt) {
    auto& keys = Keys();
    auto it = keys.find({password, salt});
    // Not prepared: derived here, on first use, by the thread that asks.
    if (it == keys.end())
        it = keys.emplace(std::pair{password, salt}, std::async(std::launch::deferred, DeriveKey, password, salt).share())
                 .first;
    // Blocks while a worker is still deriving, or runs a deferred derivation now. The key lives in
    // the future's shared state, which the map keeps, so the reference outlasts this call.
    return it->second.get();
}

std::optional<std::string> SaveCipher::Seal(std::string_view plain) const {
    std::string sealed(kHeaderSize + plain.size() + kTagSize, '\0');
    unsigned char* out = Bytes(sealed);
    std::copy(kMagic.begin(), kMagic.end(), sealed.begin());
    out[kMagic.size()] = kVersion;
    std::copy(salt.begin(), salt.end(), out + kMagic.size() + 1);
    unsigned char* nonce = out + kMagic.size() + 1 + kSaltSize;
    // Each call draws a new nonce because the key is reused, and GCM loses its protection when a
    // nonce repeats under one key.
    if (RAND_bytes(nonce, Length(kNonceSize)) != 1) return std::nullopt;

    int length = 0;
    int finalLength = 0;
    auto context = NewContext();
    // GCM adds no padding: 100 plain bytes give 100 encrypted ones, and the tag goes at
    // kHeaderSize + 100. The header must be complete before this, since it is authenticated as it
    // stands.
    bool ok = context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, Length(kNonceSize), nullptr) == 1 &&
              EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_EncryptUpdate(context.get(), nullptr, &length, out, Length(kHeaderSize)) == 1 &&
              EVP_EncryptUpdate(context.get(), out + kHeaderSize, &length, Bytes(plain), Length(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(context.get(), out + kHeaderSize + length, &finalLength) == 1 &&
              std::size_t(length + finalLength) == plain.size() &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, Length(kTagSize),
                                  out + kHeaderSize + plain.size()) == 1;
    if (!ok) return std::nullopt;
    return sealed;
}

}  // namespace platform

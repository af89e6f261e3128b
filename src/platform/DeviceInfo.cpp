#include "platform/DeviceInfo.h"

#include "Version.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/Paths.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/utsname.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>

namespace platform {
namespace {

// This game's fixed key for the machine id's hash (a random 128-bit value chosen once, like an application id of
// sd_id128_get_machine_app_specific(3)); it is no secret, and changing it changes every device's id.
constexpr std::string_view kApplicationKey = "2647ed8656564088814942bb1e506810";

// The first line of a small system file, without surrounding blanks; empty when it cannot be read.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// PRETTY_NAME of an os-release file, unquoted; empty when missing.
std::string PrettyName(const std::filesystem::path& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("PRETTY_NAME=")) continue;
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string Hex(const unsigned char* bytes, std::size_t length) {
    std::string hex;
    for (std::size_t i = 0; i < length; ++i) hex += fmt::format("{:02x}", bytes[i]);
    return hex;
}

// A raw id of the form machine-id(5) gives: 32 lower-case hex digits.
bool IsRawId(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

// The random raw id kept in `folder`, made and kept there the first time. One that cannot be kept serves
// the rest of this run (so every reader in the run agrees) and is made anew by the next one.
std::string OwnRawId(const std::filesystem::path& folder) {
    static std::mutex guard;
    static std::map<std::filesystem::path, std::string> unkept;
    const std::lock_guard lock(guard);
    const std::filesystem::path file = folder / DeviceInfo::kOwnIdFile;
    if (std::string kept = FirstLine(file); IsRawId(kept)) return kept;
    if (auto made = unkept.find(folder); made != unkept.end()) return made->second;
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), int(bytes.size())) != 1) {
        engine::Log::Warning("No random device id could be made; this machine has no id for the game this run");
        return {};
    }
    std::string raw = Hex(bytes.data(), bytes.size());
    std::string error;
    if (!engine::AtomicFile::Write(file, raw + "\n", true, error)) {
        engine::Log::Warning("The device id made for this machine is not kept: {}", error);
        unkept.emplace(folder, raw);
    }
    return raw;
}

}  // namespace

DeviceInfo DeviceInfo::Read(const std::filesystem::path& root, const std::filesystem::path& dataFolder) {
    DeviceInfo info;
    info.model = FirstLine(root / "sys/class/dmi/id/product_name");
    if (info.model.empty()) info.model = "desktop";

    std::string distribution = PrettyName(root / "etc/os-release");
    if (distribution.empty()) distribution = PrettyName(root / "usr/lib/os-release");
    utsname system{};
    std::string kernel = uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";
    info.operatingSystem = distribution.empty() ? kernel : distribution + " / " + kernel;

    std::string rawId = FirstLine(root / "etc/machine-id");
    if (rawId.empty()) rawId = FirstLine(root / "var/lib/dbus/machine-id");
    if (rawId.empty()) rawId = OwnRawId(dataFolder.empty() ? Paths::DataFolder() : dataFolder);
    if (!rawId.empty()) info.machineId = HashMachineId(rawId);

    info.appVersion = sixfold::kVersion;
    return info;
}

std::string DeviceInfo::HashMachineId(std::string_view rawId) {
    // machine-id(5) asks every program that passes the id on for a keyed hash with a fixed key of its own,
    // so that the value cannot be turned back into the machine id nor matched with another program's.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), kApplicationKey.data(), int(kApplicationKey.size()),
             reinterpret_cast<const unsigned char*>(rawId.data()), rawId.size(), digest.data(), &length) == nullptr)
        return {};
    return Hex(digest.data(), length);
}

}  // namespace platform

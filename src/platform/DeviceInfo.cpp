#include "platform/DeviceInfo.h"

#include "Version.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/utsname.h>

#include <fmt/format.h>

#include <array>
#include <fstream>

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

}  // namespace

DeviceInfo DeviceInfo::Read(const std::filesystem::path& root) {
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
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

}  // namespace platform

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Facts about the machine the game runs on, as analytics and services report them.
struct DeviceInfo {
    // The machine's model (its firmware's product name), or "desktop" when it has none.
    std::string model;
    // The operating system: its distribution's name and the kernel, "Debian GNU/Linux 12 (bookworm) / Linux 6.1.0".
    std::string operatingSystem;
    // A stable identifier of this machine for this game: the HMAC-SHA256 of the system's machine id keyed by
    // the game's own fixed key, in hex, so that it cannot be matched with other programs' ids nor turned back
    // into the machine id; empty when the system has no machine id.
    std::string machineId;
    // The game's version.
    std::string appVersion;

    // Reads the facts from the system files below `root` ("/" on a real machine).
    static DeviceInfo Read(const std::filesystem::path& root = "/");

    // The game's identifier for the raw machine id `rawId`.
    static std::string HashMachineId(std::string_view rawId);
};

}  // namespace platform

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
    // into the machine id. A system without a machine id gets the same hash of a random id made once and kept
    // in the data folder, so that no two such installations share one id (the reward account hangs on it).
    std::string machineId;
    // The game's version.
    std::string appVersion;

    // The file in a data folder that keeps the random id of a system without a machine id.
    static constexpr const char* kOwnIdFile = "device-id";

    // Reads the facts from the system files below `root` ("/" on a real machine); the random id, when one is
    // needed, lives in `dataFolder` (the game's data folder when empty).
    static DeviceInfo Read(const std::filesystem::path& root = "/", const std::filesystem::path& dataFolder = {});

    // The game's identifier for the raw machine id `rawId`.
    static std::string HashMachineId(std::string_view rawId);
};

}  // namespace platform

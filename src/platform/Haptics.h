#pragma once

namespace platform {

// One-shot vibrations. The desktop has none until a game controller with rumble is connected; until then
// the game's calls go to a device that does nothing.
class Haptics {
public:
    virtual ~Haptics() = default;

    // Vibrates once for `milliseconds` at `amplitude` (1 to 255).
    virtual void Vibrate(int milliseconds, int amplitude) = 0;

    // The device the game vibrates; never null.
    static Haptics& Current();

    // Makes `device` the one the game vibrates (nullptr: none).
    static void Use(Haptics* device);
};

}  // namespace platform

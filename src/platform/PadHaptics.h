#pragma once

#include "platform/Haptics.h"

#include <optional>

namespace platform {

// The desktop's vibrations: a rumble of the connected game controller, of the same length and strength as
// the vibration asked for; with no controller connected nothing happens.
class PadHaptics final : public Haptics {
public:
    // One rumble: its length in milliseconds and its strength (the amplitude, 1 to 255).
    struct Rumble {
        int milliseconds;
        int strength;
    };

    // Rumbles the controller through the running engine's backend when one is connected.
    void Vibrate(int milliseconds, int amplitude) override;

    // The last rumble sent to a controller, or nothing.
    std::optional<Rumble> Last() const { return last; }

private:
    std::optional<Rumble> last;
};

}  // namespace platform

/*
 * Passes vibration requests to the engine backend as gamepad rumble and remembers the last one.
 */
#include "platform/PadHaptics.h"

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Input.h"

#include <algorithm>

namespace platform {

void PadHaptics::Vibrate(int milliseconds, int amplitude) {
    if (!engine::Input::PadConnected() || !engine::Engine::HasCurrent() || milliseconds <= 0) return;
    // An amplitude of 0 becomes 1 and 300 becomes 255. Requests turned away above leave `last`
    // unchanged.
    const int strength = std::clamp(amplitude, 1, 255);
    last = Rumble{milliseconds, strength};
    engine::Engine::Current().GetBackend().Rumble(milliseconds, strength);
}

}  // namespace platform

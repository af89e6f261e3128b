#pragma once

#include "engine/Input.h"

#include <string>
#include <vector>

namespace engine {

class AudioOutput;
class Engine;

// What the frame loop needs from the machine: events, time, drawing, sound and the outside world.
// The desktop backend uses SDL and OpenGL; the headless one a fixed clock and nothing else.
class Backend {
public:
    virtual ~Backend() = default;

    // Seconds the coming frame lasts (desktop: real time, capped; headless: exactly 1/60).
    virtual float NextFrameDelta() = 0;

    // Frame step 1: turns platform events into input state (Input, Screen) and pointer changes.
    virtual void PollEvents(Engine& engine, std::vector<PointerChange>& pointerChanges) = 0;

    // Frame step 8: draws the scene's cameras and then the interface.
    virtual void Draw(Engine& engine) = 0;

    // Where sounds go.
    virtual AudioOutput& Audio() = 0;

    // Opens an address in the browser; returns false when nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;

    // Rumbles the connected game controllers once for `milliseconds` at `amplitude` (1 to 255); a machine
    // with none has nothing to rumble.
    virtual void Rumble(int milliseconds, int amplitude) = 0;
};

}  // namespace engine

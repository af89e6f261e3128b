#include "platform/Haptics.h"

namespace platform {
namespace {

// No vibration motor: the request is dropped.
class NoHaptics final : public Haptics {
public:
    void Vibrate(int, int) override {}
};

NoHaptics none;
Haptics* current = &none;

}  // namespace

Haptics& Haptics::Current() { return *current; }

void Haptics::Use(Haptics* device) { current = device ? device : &none; }

}  // namespace platform

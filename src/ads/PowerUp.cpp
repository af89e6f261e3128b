#include "ads/PowerUp.h"

#include "state/GameState.h"

namespace ads {

using state::GameState;

namespace {

// Seconds a power-up granted by an advert keeps its button disabled.
constexpr int kCooldownSeconds = 30;

}  // namespace

PowerUp::PowerUp(PowerUpRule powerUpRule, int (*acquiredValue)(), void (*setAcquiredValue)(int),
                 int (*cooldownValue)(), void (*setCooldownValue)(int))
    : rule(powerUpRule),
      acquired(acquiredValue),
      setAcquired(setAcquiredValue),
      cooldownLeft(cooldownValue),
      setCooldownLeft(setCooldownValue) {}

PowerUp& PowerUp::Hammer() {
    static PowerUp hammer({GameState::acquiredHammerMax, kCooldownSeconds}, &GameState::AcquiredHammer,
                          &GameState::SetAcquiredHammer, &GameState::AcquiredHammerTime, &GameState::SetAcquiredHammerTime);
    return hammer;
}

PowerUp& PowerUp::Refresh() {
    static PowerUp refresh({GameState::acquiredResetMax, kCooldownSeconds}, &GameState::AcquiredReset,
                           &GameState::SetAcquiredReset, &GameState::AcquiredResetTime, &GameState::SetAcquiredResetTime);
    return refresh;
}

PowerUpRule::Held PowerUp::Held() const { return {acquired(), cooldownLeft()}; }

void PowerUp::Hold(PowerUpRule::Held held) {
    // Only what differs is written, so that a tick of the cooldown leaves the count's save alone.
    if (held.acquired != acquired()) setAcquired(held.acquired);
    if (held.cooldownLeft != cooldownLeft()) setCooldownLeft(held.cooldownLeft);
    changed.Emit();
}

}  // namespace ads

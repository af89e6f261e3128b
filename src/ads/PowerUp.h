#pragma once

#include "ads/PowerUpRule.h"
#include "engine/Signal.h"

#include <string>

namespace ads {

// One of the game's two power-ups as the game state holds it, under its rule: the one place that reads and
// writes what a game took of it and the cooldown left, and tells the counters each time that changes.
class PowerUp {
public:
    // The hammer: two a game, 30 seconds apart.
    static PowerUp& Hammer();
    // The refresh: two a game, 30 seconds apart.
    static PowerUp& Refresh();

    // The power-up's rule.
    const PowerUpRule& Rule() const { return rule; }
    // What the game holds of it now.
    PowerUpRule::Held Held() const;
    // True when another may be asked for now.
    bool Usable() const { return rule.Usable(Held()); }
    // What is left of the game's limit, as "1/2".
    std::string Left() const { return rule.Left(Held()); }

    // A grant from an advert: one more taken, the whole cooldown to wait.
    void Grant() { Hold(rule.Granted(Held())); }
    // One given free, with no cooldown (the tutorial's hammer).
    void Give() { Hold(PowerUpRule::Given(Held())); }
    // One second off the cooldown.
    void Tick() { Hold(PowerUpRule::Tick(Held())); }
    // The cooldown is over at once (one left by an earlier run of the game).
    void Rest() { Hold(PowerUpRule::Rested(Held())); }
    // A new game's: none taken, nothing to wait.
    void Reset() { Hold(PowerUpRule::Reset()); }
    // Takes `held` as what the game holds (a stored round laid out again).
    void Hold(PowerUpRule::Held held);

    // Raised after every change made here to what the game holds.
    engine::Signal<void()>& Changed() { return changed; }

private:
    PowerUp(PowerUpRule powerUpRule, int (*acquired)(), void (*setAcquired)(int), int (*cooldownLeft)(),
            void (*setCooldownLeft)(int));

    PowerUpRule rule;
    int (*acquired)();
    void (*setAcquired)(int);
    int (*cooldownLeft)();
    void (*setCooldownLeft)(int);
    engine::Signal<void()> changed;
};

}  // namespace ads

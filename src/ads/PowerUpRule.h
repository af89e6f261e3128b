#pragma once

#include <string>

namespace ads {

// The rule of one power-up within a game: at most `limit` taken, and after each grant from an advert
// `cooldownSeconds` during which no other may be asked for. A plain value rule: the game state holds the counts.
class PowerUpRule {
public:
    // What a game holds of the power-up: how many were taken and the whole seconds of cooldown left.
    struct Held {
        int acquired = 0;
        int cooldownLeft = 0;
        bool operator==(const Held&) const = default;
    };

    constexpr PowerUpRule(int limit, int cooldownSeconds) : most(limit), cooldown(cooldownSeconds) {}

    // The most a game may take.
    constexpr int Limit() const { return most; }
    // The seconds a grant from an advert keeps the next one waiting.
    constexpr int CooldownSeconds() const { return cooldown; }

    // True when another may be asked for: fewer than the limit taken and no cooldown left.
    bool Usable(Held held) const;
    // What is held after a grant from an advert: one more taken and the whole cooldown to wait.
    Held Granted(Held held) const;
    // What is held after one given free (the tutorial's): one more taken, the cooldown left as it was.
    static Held Given(Held held);
    // What is held a second later: one second less of cooldown, never below none.
    static Held Tick(Held held);
    // What is held once a cooldown no longer counts (one left by an earlier run of the game): the same taken, none
    // to wait.
    static Held Rested(Held held);
    // What a new game holds: none taken, nothing to wait.
    static Held Reset();
    // What is left of the limit, as "left/limit" ("2/2", "1/2", "0/2").
    std::string Left(Held held) const;

private:
    int most;
    int cooldown;
};

}  // namespace ads

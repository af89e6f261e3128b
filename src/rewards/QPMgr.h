#pragma once

namespace rewards {

// The reward-point service's client, reached through its class-wide entry point. The client itself comes
// with the reward service; until then there is never a client in a run, so requests are ignored.
class QPMgr {
public:
    // Asks the client to credit `points` to the player's linked account; nothing when there is no client.
    static void SGetQPPoint(int points);
};

}  // namespace rewards

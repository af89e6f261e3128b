#pragma once

#include "engine/Component.h"

namespace services {

// Sign-in, leaderboard and achievements of the game service, which come with the game services; until
// then these calls do nothing (best scores are already reported by the game state).
class PlayServiceController : public engine::Component {
public:
    // Signs in once per run when the player is not signed in.
    void DoAutoLogin();
    // Unlocks the milestones of faces cleared over all games.
    void GetDeletedSide();
    // Reports the best score.
    void GetTopScore();
    // Opens the leaderboard screen.
    void DoLeaderBoardShow();
    // Opens the achievements screen.
    void DoAchieveBoardShow();
};

}  // namespace services

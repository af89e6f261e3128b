/*
 * Fills and switches the leaderboard and achievements screens. Present reads fresh data from the
 * service and the game state into the rows, then shows one screen and hides the other. Update
 * closes an open screen on Escape and notes the frame, which Showing uses to answer for the rest
 * of that frame.
 */
#include "scene/ServiceBoard.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/LocalGameService.h"
#include "services/PlayServiceController.h"
#include "state/GameState.h"

#include <fmt/format.h>

#include <string>

namespace scene {

using services::PlayServiceController;

void ServiceBoard::Present(Screen screen) {
    const bool leaderboard = screen == Screen::Leaderboard;
    if (leaderboard)
        FillLeaderboard();
    else
        FillAchievements();
    // The rows are filled first so that the screen appears with current values. The two switches
    // take opposite values, so opening one screen closes the other.
    if (leaderboardScreen) leaderboardScreen->SetActive(leaderboard);
    if (achievementsScreen) achievementsScreen->SetActive(!leaderboard);
}

// Stays true for the rest of the frame in which Escape closed a screen, so that code asking later
// in that frame does not take the same key press for itself. Zero means that no key has closed a
// screen yet.
bool ServiceBoard::Showing() const {
    return (leaderboardScreen && leaderboardScreen->ActiveSelf()) ||
           (achievementsScreen && achievementsScreen->ActiveSelf()) ||
           (closedByKeyInFrame != 0 && closedByKeyInFrame == engine::Time::FrameCount());
}

void ServiceBoard::Close() {
    if (leaderboardScreen) leaderboardScreen->SetActive(false);
    if (achievementsScreen) achievementsScreen->SetActive(false);
}

void ServiceBoard::Update() {
    // An Escape press with no screen open is left alone and does not change the noted frame.
    if (!engine::Input::GetKeyDown(engine::Key::Escape) || !Showing()) return;
    Close();
    closedByKeyInFrame = engine::Time::FrameCount();
}

void ServiceBoard::FillLeaderboard() {
    if (!service) return;
    const auto best = service->TopScores(PlayServiceController::LeaderboardId(), int(scoreRows.size()));
    for (std::size_t i = 0; i < scoreRows.size(); ++i) {
        const ScoreRow& row = scoreRows[i];
        if (!row.row) continue;
        // With 3 scores and 10 rows, rows 0 to 2 are shown and the others hidden, which also
        // removes lines left from an earlier, longer list.
        row.row->SetActive(i < best.size());
        if (i >= best.size()) continue;
        // Only the row pointer is checked, so a row that is set must have its rank, score and date
        // texts set too.
        row.rank->SetString(std::to_string(i + 1));
        row.score->SetString(std::to_string(best[i].score));
        row.date->SetString(best[i].date);
    }
    if (emptyNote) emptyNote->GetGameObject().SetActive(best.empty());
    if (playerLine)
        playerLine->SetString(service->IsSignedIn() ? "Best days of " + service->PlayerName()
                                                    : "Best days on this computer");
}

void ServiceBoard::FillAchievements() {
    if (!service) return;
    const int cleared = state::GameState::AccumulatedSide();
    for (std::size_t i = 0; i < achievementRows.size(); ++i) {
        const AchievementRow& row = achievementRows[i];
        // The milestones are read by row index, so there must be one for each row.
        const int faces = PlayServiceController::kMilestones[i].faces;
        const auto known = service->FindAchievement(PlayServiceController::AchievementId(faces));
        // An entry the service knows but that has an empty unlockedOn still counts as locked.
        const bool unlocked = known && !known->unlockedOn.empty();
        if (row.badge) row.badge->SetColor(unlocked ? unlockedColor : lockedColor);
        if (row.icon) row.icon->SetSprite(unlocked ? tickIcon : lockIcon);
        // With 40 of 100 faces cleared the line reads "Locked  40 / 100". When the count has
        // reached the target but the service reports no unlock, it reads just "Locked", without a
        // figure such as 120 / 100.
        if (row.status)
            row.status->SetString(unlocked          ? "Unlocked " + known->unlockedOn
                                  : cleared < faces ? fmt::format("Locked  {} / {}", cleared, faces)
                                                    : std::string("Locked"));
    }
}

}  // namespace scene
